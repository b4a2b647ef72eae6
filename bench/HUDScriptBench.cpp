// hud.setComponentPosition and hud.getComponentPosition called from Lua, as a script calls them (the
// handle looked up in the running game's temporary handles, its kind checked, the component found in
// a user's interface before it is touched, percent converted both ways), against bare C functions
// that find a pair of floats by the same light user value in a plain array, store the two numbers and
// push them back: the same calls without the binding layer. Both run the same Lua loop in one state,
// side by side, 100,000 calls a batch (50,000 of each); the figure to watch is "time engine/baseline"
// (goal: at most 1.67, that is at least 0.6 of the bare speed; about 1.40 here in a Release build:
// finding the component in the interface's set, converting percent and pushing each number as the
// double of its shortest decimal, which the bare functions skip, are what remains).

#include <benchmark/benchmark.h>

#include <lauxlib.h>
#include <cstdint>
#include <lua.h>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kPairs = 50000;

// The baseline: two floats per handle number, as they come.
float aBarePositions[1][2] = {{0.0f, 0.0f}};

int BareSetPosition(lua_State* L) {
  float* p = aBarePositions[reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 1)) - 1];
  p[0] = static_cast<float>(lua_tonumber(L, 2));
  p[1] = static_cast<float>(lua_tonumber(L, 3));
  return 0;
}

int BareGetPosition(lua_State* L) {
  float const* p = aBarePositions[reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 1)) - 1];
  lua_pushnumber(L, p[0]);
  lua_pushnumber(L, p[1]);
  return 2;
}

void Register(lua_State* L, char const* pTable, lua_CFunction pSet, lua_CFunction pGet) {
  lua_newtable(L);
  lua_pushcfunction(L, pSet);
  lua_setfield(L, -2, "setComponentPosition");
  lua_pushcfunction(L, pGet);
  lua_setfield(L, -2, "getComponentPosition");
  lua_setglobal(L, pTable);
}

void PositionFromLuaAgainstABareFunction(benchmark::State& oState) {
  LuaMemoryPools::Create();
  Game* pGame = nullptr;
  if (!NewObject(pGame)) {
    oState.SkipWithError("no game");
    return;
  }
  Kernel::GetInstance()->SetCurrentGame(pGame);
  GamePlayer* pUser = pGame->CreatePlayer(pGame->GetDefaultPlayerID(), 0, 0);
  HUDTree* pTree = pUser ? pUser->GetHUDTree() : nullptr;
  HUDElement* pLabel = pTree ? pTree->CreateElement(HUDElement::kTypeLabel, nullptr) : nullptr;
  if (!pLabel) {
    oState.SkipWithError("no user interface");
  } else {
    pGame->SetCurrentPlayer(pUser->GetID());
    unsigned int const iHandle = pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindHUDComponent, pLabel);

    lua_State* L = luaL_newstate();
    lua_cpcall(L, &Lua50BaseLibrary::Open, nullptr);
    Register(L, "hud", &HUDBindings::SetComponentPosition, &HUDBindings::GetComponentPosition);
    Register(L, "bare", &BareSetPosition, &BareGetPosition);
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iHandle)));
    lua_setglobal(L, "h");
    luaL_dostring(L,
                  "function engine ( n ) local x, y for i = 1, n do hud.setComponentPosition ( h, i, 50 ) "
                  "x, y = hud.getComponentPosition ( h ) end return x end\n"
                  "function baseline ( n ) local x, y for i = 1, n do bare.setComponentPosition ( h, i, 50 ) "
                  "x, y = bare.getComponentPosition ( h ) end return x end\n");
    // Both loops must end on the number they stored last (percent comes back within float rounding).
    auto Run = [L](char const* pFunction) {
      lua_getglobal(L, pFunction);
      lua_pushnumber(L, kPairs);
      if (lua_pcall(L, 1, 1, 0) != 0) {
        lua_pop(L, 1);
        return false;
      }
      double const x = lua_tonumber(L, -1);
      lua_pop(L, 1);
      return x > kPairs - 0.01 && x < kPairs + 0.01;
    };
    Veldra::Bench::SideBySide(oState, [&] { return Run("engine"); }, [&] { return Run("baseline"); });
    oState.SetItemsProcessed(oState.iterations() * kPairs * 2);
    lua_close(L);
  }
  pGame->DestroyAllPlayers();
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  pGame->Release();
  LuaMemoryPools::Destroy();
}

}  // namespace

BENCHMARK(PositionFromLuaAgainstABareFunction);
