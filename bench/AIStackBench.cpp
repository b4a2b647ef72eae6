// Calls into a trivial AI handler through a game's AI stack (the lookup of the model's table, the
// conversion of one AI value, the protected call with the error-position handler, the state in the
// script pools), against a bare lua_pcall of the same function in a plain Lua state, in the same
// run. A third case adds what every call into an AI instance begins with: emptying the state's
// stack and the temporary handles and setting `this`. The ratio of the first two is the stack's
// overhead per call; the side-by-side case prints it.

#include <benchmark/benchmark.h>

#include <lauxlib.h>
#include <lua.h>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/AI/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

char const* const kHandler = "function Bench.onEvent(n) end";

// A game whose stack holds the model Bench with its handler onEvent.
struct StackSetup {
  ResourceFactory oFactory;
  ScriptAPI oAPI;
  Game* pGame = nullptr;
  AIModel* pModel = nullptr;
  // Instances are made by an owner's AI controller; this one has no object and no user.
  struct InstanceOwner : AIController {} oOwner;
  AIInstance* pInstance = nullptr;

  StackSetup() {
    LuaMemoryPools::Create();
    KernelSettings::SetResourceFactory(&oFactory);
    Script::RegisterResourceKind(oFactory);
    AIModel::RegisterResourceKind(oFactory);
    oAPI.RegisterPackage(&AIScriptAPI_AI::oThePackage);
    NewObject(pGame);
    pGame->GetAIStack()->LoadScriptAPI(&oAPI);
    Kernel::GetInstance()->SetCurrentGame(pGame);
    pModel = static_cast<AIModel*>(oFactory.CreatePersistantResource(Resource::kTypeAIModel, "Bench"));
    // The handler's script is made by the model (its save fails quietly without a work folder).
    pModel->AddHandler("onEvent", "", false, "", "");
    pModel->GetHandler(String("onEvent"))->GetScript()->SetText(kHandler);
    pGame->GetAIStack()->RegisterAIModel(pModel);
    pInstance = oOwner.AddAIInstance(pModel);
  }
  ~StackSetup() {
    oOwner.RemoveAIInstance(pModel);
    pModel->Release();
    Kernel::GetInstance()->SetCurrentGame(nullptr);
    pGame->Release();
    KernelSettings::SetResourceFactory(nullptr);
    LuaMemoryPools::Destroy();
  }
};

void CallThroughTheStack(benchmark::State& oState) {
  StackSetup oSetup;
  AIStack& oStack = *oSetup.pGame->GetAIStack();
  AIVariable oArgument;
  oArgument.Set(1.0f);
  Array<String> const& aNamespaces = oSetup.pModel->GetLuaNamespaceList();
  for (auto _ : oState) {
    if (!oStack.CallFunction(aNamespaces, "Bench", "onEvent", 1, &oArgument)) oState.SkipWithError("call failed");
  }
  oState.SetItemsProcessed(oState.iterations());
}

void SetupAndCallThroughTheStack(benchmark::State& oState) {
  StackSetup oSetup;
  AIStack& oStack = *oSetup.pGame->GetAIStack();
  AIVariable oArgument;
  oArgument.Set(1.0f);
  Array<String> const& aNamespaces = oSetup.pModel->GetLuaNamespaceList();
  for (auto _ : oState) {
    oStack.SetupAIInstance(oSetup.pInstance);
    if (!oStack.CallFunction(aNamespaces, "Bench", "onEvent", 1, &oArgument)) oState.SkipWithError("call failed");
  }
  oState.SetItemsProcessed(oState.iterations());
}

void BareLuaPcall(benchmark::State& oState) {
  lua_State* L = luaL_newstate();
  lua_cpcall(L, &Lua50BaseLibrary::Open, nullptr);
  luaL_dostring(L, "Bench = {}");
  luaL_dostring(L, kHandler);
  for (auto _ : oState) {
    lua_getglobal(L, "Bench");
    lua_getfield(L, -1, "onEvent");
    lua_remove(L, -2);
    lua_pushnumber(L, 1.0);
    if (lua_pcall(L, 1, 0, 0) != 0) {
      oState.SkipWithError("call failed");
      lua_pop(L, 1);
    }
  }
  oState.SetItemsProcessed(oState.iterations());
  lua_close(L);
}

// The two side by side, 1,000 calls a batch: the figure to watch is the ratio.
void CallThroughTheStackAgainstBareLuaPcall(benchmark::State& oState) {
  constexpr int kCalls = 1000;
  StackSetup oSetup;
  AIStack& oStack = *oSetup.pGame->GetAIStack();
  AIVariable oArgument;
  oArgument.Set(1.0f);
  Array<String> const& aNamespaces = oSetup.pModel->GetLuaNamespaceList();
  lua_State* L = luaL_newstate();
  lua_cpcall(L, &Lua50BaseLibrary::Open, nullptr);
  luaL_dostring(L, "Bench = {}");
  luaL_dostring(L, kHandler);
  Veldra::Bench::SideBySide(
      oState,
      [&] {
        bool bDone = true;
        for (int i = 0; i < kCalls; ++i) bDone &= oStack.CallFunction(aNamespaces, "Bench", "onEvent", 1, &oArgument);
        return bDone;
      },
      [&] {
        bool bDone = true;
        for (int i = 0; i < kCalls; ++i) {
          lua_getglobal(L, "Bench");
          lua_getfield(L, -1, "onEvent");
          lua_remove(L, -2);
          lua_pushnumber(L, 1.0);
          if (lua_pcall(L, 1, 0, 0) != 0) {
            bDone = false;
            lua_pop(L, 1);
          }
        }
        return bDone;
      });
  oState.SetItemsProcessed(oState.iterations() * kCalls);
  lua_close(L);
}

}  // namespace

BENCHMARK(CallThroughTheStackAgainstBareLuaPcall);
BENCHMARK(BareLuaPcall);
BENCHMARK(CallThroughTheStack);
BENCHMARK(SetupAndCallThroughTheStack);
