/*
 * Converts script arguments to AI variable elements and back through ScriptBinding's reads and
 * pushes, keeping no state of its own. Read switches on the argument's type, Push and ReadsAsNil
 * on the element's. Those two must agree case by case, so a type added to one has to be added to
 * the other.
 */
#include "HighLevel/Scripting/ScriptElement.h"

#include <lua.h>


#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

using B = ScriptBinding;

bool ScriptElement::Read(lua_State* L, int i, AIVariable& oElement) {
  switch (B::GetArgumentType_Lua(L, i)) {
    case B::kArgumentBoolean: oElement.Set(B::ReadBoolean(L, i)); return true;
    case B::kArgumentNumber: oElement.Set(B::ReadNumber(L, i)); return true;
    case B::kArgumentString: {
      char const* pText = lua_tostring(L, i);
      oElement.SetStringValue(String(pText));
      return true;
    }
    case B::kArgumentHandle: {
      unsigned int iKind = 0;
      void* pItem = nullptr;
      // ReadAnyHandle fills iKind, so it has to run first. The cast below holds only for the
      // object kind.
      if (!B::ReadAnyHandle(L, i, iKind, pItem) || iKind != Handle::kKindObject) return false;
      oElement.Set(static_cast<Object*>(pItem));
      return true;
    }
    default: oElement.SetObjectValue(nullptr); return true;
  }
}

bool ScriptElement::ReadsAsNil(AIVariable const& oElement) {
  switch (oElement.GetType()) {
    case AIVariable::kTypeNumber:
    case AIVariable::kTypeString:
    case AIVariable::kTypeBoolean: return false;
    // Matches PushHandle, which pushes nil for a null item.
    case AIVariable::kTypeObject: return oElement.GetObjectValue() == nullptr;
    default: return true;
  }
}

void ScriptElement::Push(lua_State* L, AIVariable const& oElement) {
  switch (oElement.GetType()) {
    case AIVariable::kTypeNumber: B::PushNumber(L, oElement.GetNumberValue()); break;
    case AIVariable::kTypeString: B::PushText(L, oElement.GetStringValue()); break;
    case AIVariable::kTypeBoolean: B::PushBoolean(L, oElement.GetBooleanValue()); break;
    case AIVariable::kTypeObject: B::PushHandle(L, Handle::kKindObject, oElement.GetObjectValue()); break;
    default: B::PushNil(L); break;
  }
}

}  // namespace Veldra::EngineCore
