// object.translate called from Lua, as a script calls it (the handle looked up in the running game's
// temporary handles and its kind checked, four numbers read by the binding rules), against a bare C
// function that finds the object by the same light user value in a plain array and translates it by
// lua_tonumber's arguments: the same work without the binding layer. Both run the same Lua loop in
// one state, side by side; the figure to watch is "time engine/baseline" (goal: at most 1.25, that
// is at least 0.8 of the bare speed; about 1.22 here: the type test of each number, which the
// locale-free text rule needs, is most of what remains).

#include <benchmark/benchmark.h>

#include <lauxlib.h>
#include <cstdint>
#include <cstring>
#include <lua.h>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Transform.h"
#include "BenchGame.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kCalls = 1000;

// The baseline: what object.translate does, less the binding layer's rules: the object is found by
// the light user value's number in a plain array, and the numbers are taken as they come (the space
// read by the same rule, which any translation must apply).
Object* aBareObjects[1] = {nullptr};

int BareTranslate(lua_State* L) {
  Object* pObject = aBareObjects[reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 1)) - 1];
  Vector3 const v(static_cast<float>(lua_tonumber(L, 2)), static_cast<float>(lua_tonumber(L, 3)),
                  static_cast<float>(lua_tonumber(L, 4)));
  // The space rule every caller of Transform needs: truncated toward zero, any other value local.
  float const fSpace = static_cast<float>(lua_tonumber(L, 5));
  Transform::Space const eSpace =
      fSpace > -1.0f && fSpace < 3.0f ? static_cast<Transform::Space>(static_cast<int>(fSpace)) : Transform::kSpaceLocal;
  pObject->GetTransform().Translate(v, eSpace);
  return 0;
}

void TranslateFromLuaAgainstABareFunction(benchmark::State& oState) {
  LuaMemoryPools::Create();
  Game* pGame = nullptr;
  Object* pObject = nullptr;
  if (!NewObject(pGame) || !NewObject(pObject)) {
    oState.SkipWithError("no game or object");
    return;
  }
  Kernel::GetInstance()->SetCurrentGame(pGame);
  aBareObjects[0] = pObject;
  unsigned int const iHandle = pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pObject);

  lua_State* L = luaL_newstate();
  lua_cpcall(L, &Lua50BaseLibrary::Open, nullptr);
  lua_newtable(L);
  lua_pushcfunction(L, Veldra::Bench::FindBinding(AIScriptAPI_Object::oThePackage, "translate"));
  lua_setfield(L, -2, "translate");
  lua_setglobal(L, "object");
  // In a table too, so that the Lua side of both loops is the same.
  lua_newtable(L);
  lua_pushcfunction(L, &BareTranslate);
  lua_setfield(L, -2, "translate");
  lua_setglobal(L, "bare");
  lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iHandle)));
  lua_setglobal(L, "h");
  luaL_dostring(L,
                "function engine ( n ) for i = 1, n do object.translate ( h, 1, 0, 0, 0 ) end end\n"
                "function baseline ( n ) for i = 1, n do bare.translate ( h, 1, 0, 0, 0 ) end end\n");
  auto Run = [L](char const* pFunction) {
    lua_getglobal(L, pFunction);
    lua_pushnumber(L, kCalls);
    if (lua_pcall(L, 1, 0, 0) == 0) return true;
    lua_pop(L, 1);
    return false;
  };
  Veldra::Bench::SideBySide(oState, [&] { return Run("engine"); }, [&] { return Run("baseline"); });
  oState.SetItemsProcessed(oState.iterations() * kCalls);
  lua_close(L);
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  pObject->Release();
  pGame->Release();
  LuaMemoryPools::Destroy();
}

}  // namespace

BENCHMARK(TranslateFromLuaAgainstABareFunction);
