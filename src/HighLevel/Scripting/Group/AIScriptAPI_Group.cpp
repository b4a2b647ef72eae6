/*
 * Lets scripts walk the children of a group object. Each binding resolves its first argument to
 * the group's attributes and answers from them, with 0 or nil when that fails. The function table
 * ties script names to the bindings, and the package methods expose it by count and index.
 */
#include "HighLevel/Scripting/Group/AIScriptAPI_Group.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

AIScriptAPI_Group AIScriptAPI_Group::oThePackage;

namespace {

using B = ScriptBinding;

ObjectGroupAttributes* ReadGroup(lua_State* L) {
  // The kind check of the handle comes before the cast, and the type check before the group
  // attributes are asked for.
  auto* pObject = static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject));
  return pObject && pObject->IsKindOf(Object::kTypeGroup) ? pObject->GetGroupAttributes() : nullptr;
}

int GetSubObjectCount(lua_State* L) {
  ObjectGroupAttributes const* pGroup = ReadGroup(L);
  B::PushUnsigned(L, pGroup ? pGroup->GetSubObjectCount() : 0u);
  return 1;
}

// A negative position reads as a large one and is out of range.
int GetSubObjectAt(lua_State* L) {
  ObjectGroupAttributes const* pGroup = ReadGroup(L);
  unsigned int const iIndex = B::ReadUnsigned(L, 2);
  // Positions start at 0: a group of 3 accepts 0, 1 and 2.
  bool const bInside = pGroup && iIndex < pGroup->GetSubObjectCount();
  B::PushHandle(L, Handle::kKindObject, bInside ? pGroup->GetSubObjectAt(iIndex) : nullptr);
  return 1;
}

ScriptAPIFunction const kFunctions[] = {
    {"getSubObjectCount", &GetSubObjectCount, "nCount", "hObject", "", 0},
    {"getSubObjectAt", &GetSubObjectAt, "hObject", "hObject, nIndex", "", 0},
};

}  // namespace

unsigned int AIScriptAPI_Group::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index is not checked; callers must stay below GetFunctionCount().
ScriptAPIFunction const* AIScriptAPI_Group::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
