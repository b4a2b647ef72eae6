// 65,536 mesh.setSubsetVertexPosition and 65,536 pixelmap.setPixel calls from Lua, as a script makes
// them (the mesh or pixel map found through the running game's temporary handles, the subset, vertex
// and lock checked, the numbers read by the binding rules), against the same Lua loops calling a bare
// C function that writes the values into a plain array. The figure to watch is
// "time engine/baseline" (goal: at most 1.67, that is at least 0.6 of the bare speed). The pixel map
// needs a texture: the program runs on a display (tools/bench.sh gives it a virtual one).

#include <benchmark/benchmark.h>

#include <lauxlib.h>
#include <lua.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "External/Lua50BaseLibrary.h"
#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/Mesh/AIScriptAPI_Mesh.h"
#include "HighLevel/Scripting/PixelMap/AIScriptAPI_PixelMap.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "BenchGame.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kCalls = 65536;

std::vector<float> gPlain(kCalls * 4);

// The baseline: the same arguments read the plain way (the handle as a pointer-sized value, the
// numbers as they come) and the values written into a plain array, with no handle, lock or range test.
int PlainWrite(lua_State* L) {
  auto const iHandle = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 1));
  auto const i = (static_cast<unsigned int>(lua_tonumber(L, 3)) + static_cast<unsigned int>(lua_tonumber(L, 2)) +
                  static_cast<unsigned int>(iHandle & 0u)) % kCalls;
  for (int k = 0; k < 3; ++k) gPlain[i * 4 + k] = static_cast<float>(lua_tonumber(L, 4 + k));
  return 0;
}
int PlainPixel(lua_State* L) {
  auto const iHandle = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, 1));
  auto const x = static_cast<unsigned int>(lua_tonumber(L, 2)), y = static_cast<unsigned int>(lua_tonumber(L, 3));
  unsigned int const i = (x + y * 256u + static_cast<unsigned int>(iHandle & 0u)) % kCalls;
  auto* p = reinterpret_cast<unsigned char*>(&gPlain[i]);
  for (int k = 0; k < 4; ++k) p[k] = static_cast<unsigned char>(static_cast<int>(lua_tonumber(L, 4 + k)));
  return 0;
}

struct Stage {
  Game* pGame = nullptr;
  GFXMesh* pMesh = nullptr;
  GFXPixelMap* pMap = nullptr;
  lua_State* L = nullptr;
  bool bReady = false;

  Stage() = default;
  Stage(Stage&& o) noexcept : pGame(o.pGame), pMesh(o.pMesh), pMap(o.pMap), L(o.L), bReady(o.bReady) {
    o.pGame = nullptr;
    o.L = nullptr;
  }
  Stage(Stage const&) = delete;
  Stage& operator=(Stage const&) = delete;
  // The stage goes before the kernel does: the kernel was made while the stage was being made.
  ~Stage() {
    if (L) lua_close(L);
    if (pGame) {
      Kernel::GetInstance()->SetCurrentGame(nullptr);
      pGame->Release();
      LuaMemoryPools::Destroy();
    }
  }
};

Stage& TheStage() {
  static Stage oStage = [] {
    Stage o;
    LuaMemoryPools::Create();
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    GFXDevice* pDevice = pKernel->GetGraphicsDevice();
    if (!pDevice || !pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false)) return o;
    if (!NewObject(o.pGame)) return o;
    pKernel->SetCurrentGame(o.pGame);
    ResourceFactory* pFactory = pKernel->GetResourceFactory();
    o.pMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
    o.pMap = static_cast<GFXPixelMap*>(pFactory->CreateTemporaryResource(Resource::kTypePixelMap));
    if (!o.pMesh || !o.pMap || !o.pMap->Resize(256, 256) || !o.pMap->Lock()) return o;
    GFXMeshSubset* pSubset = o.pMesh->CreateSubset();
    GFXVertexBuffer* pVB = nullptr;
    if (!pSubset || !GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageDynamic, kCalls, pVB)) {
      return o;
    }
    pSubset->SetVB(pVB);
    pVB->Release();
    if (!pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) return o;
    AIStack* pStack = o.pGame->GetAIStack();
    unsigned int const hMesh = pStack->CreateTemporaryHandle(Handle::kKindMesh, o.pMesh);
    unsigned int const hMap = pStack->CreateTemporaryHandle(Handle::kKindPixelMap, o.pMap);

    lua_State* L = o.L = luaL_newstate();
    lua_cpcall(L, &Lua50BaseLibrary::Open, nullptr);
    lua_newtable(L);
    lua_pushcfunction(L, Veldra::Bench::FindBinding(AIScriptAPI_Mesh::oThePackage, "setSubsetVertexPosition"));
    lua_setfield(L, -2, "setSubsetVertexPosition");
    lua_setglobal(L, "mesh");
    lua_newtable(L);
    lua_pushcfunction(L, Veldra::Bench::FindBinding(AIScriptAPI_PixelMap::oThePackage, "setPixel"));
    lua_setfield(L, -2, "setPixel");
    lua_setglobal(L, "pixelmap");
    lua_pushcfunction(L, &PlainWrite);
    lua_setglobal(L, "plainWrite");
    lua_pushcfunction(L, &PlainPixel);
    lua_setglobal(L, "plainPixel");
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(hMesh)));
    lua_setglobal(L, "hMesh");
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(hMap)));
    lua_setglobal(L, "hMap");
    o.bReady = luaL_dostring(L,
                             "function engineMesh ( ) for i = 0, 65535 do mesh.setSubsetVertexPosition ( hMesh, 0, i, i, 1, 2 ) end end\n"
                             "function plainMesh ( ) for i = 0, 65535 do plainWrite ( hMesh, 0, i, i, 1, 2 ) end end\n"
                             "function enginePixels ( ) for y = 0, 255 do for x = 0, 255 do pixelmap.setPixel ( hMap, x, y, x, y, 7, 255 ) end end end\n"
                             "function plainPixels ( ) for y = 0, 255 do for x = 0, 255 do plainPixel ( hMap, x, y, x, y, 7, 255 ) end end end\n") == 0;
    return o;
  }();
  return oStage;
}

bool Call(lua_State* L, char const* pFunction) {
  lua_getglobal(L, pFunction);
  if (lua_pcall(L, 0, 0, 0) == 0) return true;
  lua_pop(L, 1);
  return false;
}

void SetSubsetVertexPositionFromLua(benchmark::State& oState) {
  Stage& o = TheStage();
  if (!o.bReady) {
    oState.SkipWithError("no stage (a display is needed for the pixel map)");
    return;
  }
  GFXVertexBuffer const* pVB = o.pMesh->GetSubsetAt(0)->GetVB();
  Veldra::Bench::SideBySide(
      oState, [&] { return Call(o.L, "engineMesh") && pVB->GetPosition(65535)[0] == 65535.0f; },
      [&] { return Call(o.L, "plainMesh") && gPlain[65535 * 4] == 65535.0f; });
  oState.SetItemsProcessed(oState.iterations() * kCalls);
}

void SetPixelFromLua(benchmark::State& oState) {
  Stage& o = TheStage();
  if (!o.bReady) {
    oState.SkipWithError("no stage (a display is needed for the pixel map)");
    return;
  }
  Veldra::Bench::SideBySide(
      oState, [&] { return Call(o.L, "enginePixels") && o.pMap->GetPixels()[65535] != 0; },
      [&] { return Call(o.L, "plainPixels") && gPlain[65535] != 0.0f; });
  oState.SetItemsProcessed(oState.iterations() * kCalls);
}

}  // namespace

BENCHMARK(SetSubsetVertexPositionFromLua)->Unit(benchmark::kMillisecond);
BENCHMARK(SetPixelFromLua)->Unit(benchmark::kMillisecond);
