#include "HighLevel/Scripting/Log/AIScriptAPI_Log.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Log/AIScriptAPI_Log_Operations.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

AIScriptAPI_Log AIScriptAPI_Log::oThePackage;

namespace {

using B = ScriptBinding;

// Objects by their editor name in editor mode, by their ID otherwise; other handles, and values that
// name no entry, by the item's address.
void AppendHandle(lua_State* L, int i, LogOperations::Line& oLine) {
  unsigned int iKind;
  void* pItem;
  if (B::ReadAnyHandle(L, i, iKind, pItem) && iKind == Handle::kKindObject && pItem) {
    oLine.AppendObject(*static_cast<Object*>(pItem));
  } else {
    oLine.AppendItem(pItem);
  }
}

// The line of the call: a single text as it is, otherwise every value formatted into the line.
char const* Format(lua_State* L) {
  int const iCount = lua_gettop(L);
  if (iCount == 1 && B::GetArgumentType_Lua(L, 1) == B::kArgumentString) return lua_tostring(L, 1);
  LogOperations::Line oLine;
  for (int i = 1; i <= iCount; ++i) {
    switch (B::GetArgumentType_Lua(L, i)) {
      case B::kArgumentNil: oLine.AppendNil(); break;
      case B::kArgumentBoolean: oLine.AppendBoolean(B::ReadBoolean(L, i)); break;
      case B::kArgumentNumber: oLine.AppendNumber(B::ReadNumber(L, i)); break;
      // The log sees the characters up to the first zero byte.
      case B::kArgumentString: oLine.AppendString(lua_tostring(L, i)); break;
      case B::kArgumentHandle: AppendHandle(L, i, oLine); break;
      default: break;  // tables, functions, full user values and threads add nothing
    }
  }
  return oLine.GetText();
}

int Message(lua_State* L) {
  Log::Message(kLogCategoryScripting, Format(L));
  return 0;
}

int Warning(lua_State* L) {
  Log::Warning(kLogCategoryScripting, Format(L));
  return 0;
}

int Error(lua_State* L) {
  Log::Error(kLogCategoryScripting, Format(L));
  return 0;
}

constexpr ScriptAPIFunction kFunctions[] = {
    {"message", &Message, "", "...", "", 0},
    {"warning", &Warning, "", "...", "", 0},
    {"error", &Error, "", "...", "", 0},
};

}  // namespace

unsigned int AIScriptAPI_Log::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

ScriptAPIFunction const* AIScriptAPI_Log::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
