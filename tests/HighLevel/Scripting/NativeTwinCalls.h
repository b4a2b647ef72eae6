#pragma once
// One table of calls run twice in a running game: through the script bindings of a package, as a
// script calls them, and through the slots of the kernel's engine-function table, as a plug-in
// does. Each side works on its own set of items, set up alike by the test, so that setters change
// each side once; every row's results must be the same on both sides.

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore::NativeTesting {

// In the arguments of a twin row: the test's n-th item (from 1), a handle made on each side's own.
inline Value Item(unsigned int n) { return HandleValue(0x80000000u | n); }

struct TwinItem {
  unsigned int iKind;
  void* pScriptSide;
  void* pNativeSide;
};

struct TwinRow {
  char const* pFunction;  // the name in the package, "setMass"
  Values aArguments;
};

// The rows whose results differ, one line each ("" when all agree).
inline std::string TwinDifferences(ScriptAPIPackage const& oPackage, std::vector<TwinItem> const& aItems,
                                   std::vector<TwinRow> const& aRows, float fTolerance = 0.0f) {
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  if (!pGame) return "no game runs";
  // A handle argument is a temporary handle on that side's item; handle numbers of the row's own
  // making go through unchanged.
  auto Resolve = [&](Value const& o, bool bScriptSide) {
    if (o.iType != Value::kTypeHandle || !(o.oValue.iHandle & 0x80000000u)) return o;
    TwinItem const& oItem = aItems.at((o.oValue.iHandle & 0x7FFFFFFFu) - 1);
    return HandleValue(pGame->GetAIStack()->CreateTemporaryHandle(oItem.iKind, bScriptSide ? oItem.pScriptSide : oItem.pNativeSide));
  };
  std::string sReport;
  lua_State* L = luaL_newstate();
  std::deque<std::string> aTexts;  // the script side's texts, kept for the comparison
  for (TwinRow const& oRow : aRows) {
    std::string const sName = std::string(oPackage.GetName()) + "." + oRow.pFunction;
    lua_CFunction pBinding = nullptr;
    for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) {
      if (std::strcmp(oPackage.GetFunctionAt(i)->pName, oRow.pFunction) == 0) pBinding = oPackage.GetFunctionAt(i)->pFunction;
    }
    unsigned int iSlot = VoxX::kEngineFunctionCount;
    for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
      if (sName == VoxX::kEngineFunctionNames[i]) iSlot = i;
    }
    if (!pBinding || iSlot == VoxX::kEngineFunctionCount) {
      sReport += sName + ": no binding or no slot\n";
      continue;
    }
    // The script side.
    lua_settop(L, 0);
    lua_pushcfunction(L, pBinding);
    for (Value const& oGiven : oRow.aArguments) {
      Value const o = Resolve(oGiven, true);
      switch (o.iType) {
        case Value::kTypeBoolean: lua_pushboolean(L, o.oValue.bBoolean); break;
        case Value::kTypeNumber: lua_pushnumber(L, o.oValue.fNumber); break;
        case Value::kTypeString: lua_pushstring(L, o.oValue.pString); break;
        case Value::kTypeHandle: lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(o.oValue.iHandle))); break;
        default: lua_pushnil(L); break;
      }
    }
    if (lua_pcall(L, static_cast<int>(oRow.aArguments.size()), LUA_MULTRET, 0) != 0) {
      sReport += sName + ": the binding raised " + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "an error") + "\n";
      continue;
    }
    Values aScript;
    for (int i = 1; i <= lua_gettop(L); ++i) {
      switch (lua_type(L, i)) {
        case LUA_TBOOLEAN: aScript.push_back(Boolean(lua_toboolean(L, i) != 0)); break;
        case LUA_TNUMBER: aScript.push_back(Number(static_cast<float>(lua_tonumber(L, i)))); break;
        case LUA_TSTRING: aScript.push_back(Text(aTexts.emplace_back(lua_tostring(L, i)).c_str())); break;
        case LUA_TLIGHTUSERDATA: aScript.push_back(HandleValue(kAnyHandle)); break;
        default: aScript.push_back(Nil()); break;
      }
    }
    // The native side.
    Values aArguments;
    for (Value const& oGiven : oRow.aArguments) aArguments.push_back(Resolve(oGiven, false));
    Values const aNative = Call(iSlot, aArguments);
    if (!Same(aNative, aScript, fTolerance)) {
      std::string sArguments;
      for (Value const& o : oRow.aArguments) {
        bool const bItem = o.iType == Value::kTypeHandle && (o.oValue.iHandle & 0x80000000u);
        sArguments += (sArguments.empty() ? "" : ", ") + (bItem ? "item " + std::to_string(o.oValue.iHandle & 0x7FFFFFFFu) : Describe(o));
      }
      sReport += sName + " (" + sArguments + "): script " + Describe(aScript) + ", native " + Describe(aNative) + "\n";
    }
  }
  lua_close(L);
  return sReport;
}

}  // namespace Veldra::EngineCore::NativeTesting
