#include "HighLevel/Scripting/AIScriptAPI_AI.h"

#include <lauxlib.h>
#include <lua.h>

#include <cmath>
#include <cstdint>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/VoxXSDK.h"
#include "Kernel/Kernel.h"

namespace Veldra::EngineCore {

AIScriptAPI_AI AIScriptAPI_AI::oThePackage;

namespace {

// A plug-in function takes at most this many arguments and gives at most this many results.
constexpr int kNativeValueCount = 32;

// Without a running AI instance: nil.
int PushNil(lua_State* L) {
  lua_pushnil(L);
  return 1;
}

// Without a running AI instance: nothing is sent.
int SendNothing(lua_State*) { return 0; }

// A script number as an index: truncated toward zero; what is no index (NaN, negative, too large)
// matches no entry.
unsigned int ToIndex(lua_Number fValue) {
  if (!(fValue >= 0.0) || fValue >= 4294967296.0) return 0xFFFFFFFFu;
  return static_cast<unsigned int>(fValue);
}

VoxX::AIVariable ToNative(lua_State* L, int iIndex) {
  VoxX::AIVariable oValue{};
  switch (lua_type(L, iIndex)) {
    case LUA_TBOOLEAN:
      oValue.iType = VoxX::AIVariable::kTypeBoolean;
      oValue.oValue.bBoolean = lua_toboolean(L, iIndex) ? 1 : 0;
      break;
    case LUA_TNUMBER:
      oValue.iType = VoxX::AIVariable::kTypeNumber;
      oValue.oValue.fNumber = static_cast<float>(lua_tonumber(L, iIndex));
      break;
    case LUA_TSTRING:
      oValue.iType = VoxX::AIVariable::kTypeString;
      oValue.oValue.pString = lua_tostring(L, iIndex);
      break;
    case LUA_TLIGHTUSERDATA:
      oValue.iType = VoxX::AIVariable::kTypeHandle;
      oValue.oValue.iHandle = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(lua_touserdata(L, iIndex)));
      break;
    default:  // nil, and what a plug-in cannot take
      break;
  }
  return oValue;
}

// Pushes the value; false for a type that ends the results.
bool PushNative(lua_State* L, VoxX::AIVariable const& oValue) {
  switch (oValue.iType) {
    case VoxX::AIVariable::kTypeNil: lua_pushnil(L); return true;
    case VoxX::AIVariable::kTypeNumber: lua_pushnumber(L, oValue.oValue.fNumber); return true;
    case VoxX::AIVariable::kTypeString: lua_pushstring(L, oValue.oValue.pString ? oValue.oValue.pString : ""); return true;
    case VoxX::AIVariable::kTypeBoolean: lua_pushboolean(L, oValue.oValue.bBoolean); return true;
    case VoxX::AIVariable::kTypeHandle:
      lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(oValue.oValue.iHandle)));
      return true;
    default: return false;
  }
}

// ai.callNativePluginFunction (nFunction, then up to 32 arguments): the plug-in function of that
// number in the running game's AI stack, with its results.
int CallNativePluginFunction(lua_State* L) {
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  AIStack* pStack = pGame ? pGame->GetAIStack() : nullptr;
  if (!pStack) return 0;
  VoxX::AIFunction const* pFunction = pStack->GetNativePluginFunction(ToIndex(lua_tonumber(L, 1)));
  if (!pFunction || !pFunction->pCallback) return 0;
  VoxX::AIVariable aArguments[kNativeValueCount] = {};
  VoxX::AIVariable aResults[kNativeValueCount] = {};
  int iConsidered = lua_gettop(L) < kNativeValueCount + 1 ? lua_gettop(L) : kNativeValueCount + 1;
  for (int i = 2; i <= iConsidered; ++i) aArguments[i - 2] = ToNative(L, i);
  int iCount = pFunction->pCallback(iConsidered > 1 ? iConsidered - 1 : 0, aArguments, aResults);
  // The results array holds 32: a plug-in that reports more gives 32.
  if (iCount > kNativeValueCount) iCount = kNativeValueCount;
  luaL_checkstack(L, kNativeValueCount, "too many results");
  int iPushed = 0;
  while (iPushed < iCount && PushNative(L, aResults[iPushed])) ++iPushed;
  return iPushed;
}

ScriptAPIFunction const kFunctions[] = {
    {"set", &PushNil, "", "", "", 1},
    {"setBaseVariable", &PushNil, "", "", "", 1},
    {"getLinkedObject", &PushNil, "", "", "", 1},
    {"getLinkedUser", &PushNil, "", "", "", 1},
    {"changeState", &SendNothing, "", "", "", 1},
    {"sendStateChange", &SendNothing, "", "", "", 1},
    {"postStateChange", &SendNothing, "", "", "", 1},
    {"sendEvent", &SendNothing, "", "", "", 1},
    {"postEvent", &SendNothing, "", "", "", 1},
    {"callNativePluginFunction", &CallNativePluginFunction, "", "", "", 1},
};

}  // namespace

unsigned int AIScriptAPI_AI::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

ScriptAPIFunction const* AIScriptAPI_AI::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
