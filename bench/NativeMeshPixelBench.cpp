// 65,536 mesh.setSubsetVertexPosition and 65,536 pixelmap.setPixel calls through a plug-in's
// engine-function table, as a plug-in makes them, against baselines that do the same work in plain
// functions called directly with the same plug-in values: the mesh or pixel map looked up in the
// current game's temporary handles and its kind checked, the numbers read; for the mesh the subset,
// its vertex buffer, the lock and the vertex index checked and GFXVertexBuffer::SetPosition called;
// for the pixel map the numbers turned into coordinates and a colour as the callback turns them and
// GFXPixelMap::SetPixel called. What is left between the two is the callback layer: the call through
// the table and its shared readers. The
// figure to watch is "time engine/baseline" (goal: at most 1.25, that is at least 0.8 of the plain
// code's speed). The pixel map needs a texture: the program runs on a display (tools/bench.sh gives
// it a virtual one).

#include <benchmark/benchmark.h>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/PixelMap/AIScriptAPI_PixelMap_Operations.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "SideBySide.h"
#include "VoxX/VoxXSDK.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kCalls = 65536;

struct Stage {
  Game* pGame = nullptr;
  GFXMesh* pMesh = nullptr;
  GFXMesh* pBareMesh = nullptr;
  GFXPixelMap* pMap = nullptr;
  GFXPixelMap* pBareMap = nullptr;
  VoxX::AIEngineFunctionTable* pTable = nullptr;
  unsigned int hMesh = 0, hMap = 0, hBareMesh = 0, hBareMap = 0;
  bool bReady = false;

  Stage() = default;
  Stage(Stage&& o) noexcept
      : pGame(o.pGame), pMesh(o.pMesh), pBareMesh(o.pBareMesh), pMap(o.pMap), pBareMap(o.pBareMap), pTable(o.pTable),
        hMesh(o.hMesh), hMap(o.hMap), hBareMesh(o.hBareMesh), hBareMap(o.hBareMap), bReady(o.bReady) {
    o.pGame = nullptr;
    o.pMesh = o.pBareMesh = nullptr;
    o.pMap = o.pBareMap = nullptr;
    o.pTable = nullptr;
  }
  Stage(Stage const&) = delete;
  Stage& operator=(Stage const&) = delete;
  ~Stage() {
    delete pTable;
    for (GFXMesh* p : {pMesh, pBareMesh}) {
      if (p) p->Release();
    }
    for (GFXPixelMap* p : {pMap, pBareMap}) {
      if (p) p->Release();
    }
    if (pGame) {
      Kernel::GetInstance()->SetCurrentGame(nullptr);
      pGame->Release();
    }
  }
};

// A runtime mesh with one subset of kCalls vertices, locked for writing.
GFXMesh* LockedMesh(ResourceFactory* pFactory) {
  auto* pMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  GFXMeshSubset* pSubset = pMesh ? pMesh->CreateSubset() : nullptr;
  GFXVertexBuffer* pVB = nullptr;
  if (!pSubset || !GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageDynamic, kCalls, pVB)) {
    return pMesh;
  }
  pSubset->SetVB(pVB);
  pVB->Release();
  pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
  return pMesh;
}

// A locked 256 x 256 pixel map.
GFXPixelMap* LockedMap(ResourceFactory* pFactory) {
  auto* pMap = static_cast<GFXPixelMap*>(pFactory->CreateTemporaryResource(Resource::kTypePixelMap));
  if (pMap && pMap->Resize(256, 256)) pMap->Lock();
  return pMap;
}

Stage& TheStage() {
  static Stage oStage = [] {
    Stage o;
    Kernel* pKernel = Kernel::GetInstance();
    if (!pKernel->Init(Kernel::kModePlayer)) return o;
    GFXDevice* pDevice = pKernel->GetGraphicsDevice();
    if (!pDevice || !pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false)) return o;
    if (!NewObject(o.pGame)) return o;
    pKernel->SetCurrentGame(o.pGame);
    ResourceFactory* pFactory = pKernel->GetResourceFactory();
    o.pMesh = LockedMesh(pFactory);
    o.pBareMesh = LockedMesh(pFactory);
    o.pMap = LockedMap(pFactory);
    o.pBareMap = LockedMap(pFactory);
    for (GFXMesh* p : {o.pMesh, o.pBareMesh}) {
      if (!p || p->GetSubsetCount() != 1 || !p->GetSubsetAt(0)->GetVB() || !p->GetSubsetAt(0)->GetVB()->GetLockedData(0)) return o;
    }
    for (GFXPixelMap* p : {o.pMap, o.pBareMap}) {
      if (!p || !p->IsLocked()) return o;
    }
    AIStack* pStack = o.pGame->GetAIStack();
    o.hMesh = pStack->CreateTemporaryHandle(Handle::kKindMesh, o.pMesh);
    o.hMap = pStack->CreateTemporaryHandle(Handle::kKindPixelMap, o.pMap);
    o.hBareMesh = pStack->CreateTemporaryHandle(Handle::kKindMesh, o.pBareMesh);
    o.hBareMap = pStack->CreateTemporaryHandle(Handle::kKindPixelMap, o.pBareMap);
    o.pTable = new VoxX::AIEngineFunctionTable;
    RegisterEngineCallbacks(o.pTable);
    o.bReady = o.pTable->GetCallback(VoxX::kSlot_mesh_setSubsetVertexPosition) && o.pTable->GetCallback(VoxX::kSlot_pixelmap_setPixel);
    return o;
  }();
  return oStage;
}

namespace P = PixelMapOperations;

// The callbacks' work written out as plain functions taking the same plug-in values: the handle's
// entry of the right kind, the numbers read as numbers (anything else converted) and, for the mesh,
// the subset, its buffer, the vertex inside it, the lock and the buffer's positions checked; for the
// pixel map the numbers made coordinates and a colour by the same rules. Not inlined: a plug-in
// calls once per item, so the checks are made on every call, never hoisted out of the loop.
void* Item(VoxX::AIVariable const* pArguments, int iCount, unsigned int iKind) {
  AIStack const* pStack = AIStack::GetCurrentGameStack();
  return pStack && iCount > 0 ? pStack->GetTemporaryHandleItem(pArguments[0].GetHandleValue(), iKind) : nullptr;
}

float Number(VoxX::AIVariable const* pArguments, int iCount, int i) {
  if (i >= iCount) return 0.0f;
  VoxX::AIVariable const& v = pArguments[i];
  return v.iType == VoxX::AIVariable::kTypeNumber ? v.oValue.fNumber : NativeVariableToFloat(v);
}

unsigned int Index(VoxX::AIVariable const* pArguments, int iCount, int i) {
  float const f = Number(pArguments, iCount, i);
  return f >= 0.0f && f < 4294967296.0f ? static_cast<unsigned int>(f) : NativeFloatToUInt32(f);
}

[[gnu::noinline]] void SetVertex(int iCount, VoxX::AIVariable const* pArguments) {
  auto const* pMesh = static_cast<GFXMesh const*>(Item(pArguments, iCount, Handle::kKindMesh));
  unsigned int const iSubset = Index(pArguments, iCount, 1), iVertex = Index(pArguments, iCount, 2);
  GFXMeshSubset const* pSubset = pMesh && iSubset < pMesh->GetSubsetCount() ? pMesh->GetSubsetAt(iSubset) : nullptr;
  GFXVertexBuffer* pVB = pSubset ? pSubset->GetVB() : nullptr;
  if (pVB && iVertex < pVB->GetVertexCount() && pVB->GetLockedData(0) && pVB->HasPositionInfos()) {
    pVB->SetPosition(iVertex, Number(pArguments, iCount, 3), Number(pArguments, iCount, 4), Number(pArguments, iCount, 5));
  }
}

[[gnu::noinline]] void SetPixel(int iCount, VoxX::AIVariable const* pArguments) {
  auto* pMap = static_cast<GFXPixelMap*>(Item(pArguments, iCount, Handle::kKindPixelMap));
  auto N = [&](int i) { return Number(pArguments, iCount, i); };
  if (pMap) pMap->SetPixel(P::CoordinateFromNumber(N(1)), P::CoordinateFromNumber(N(2)), P::ColorFromNumbers(N(3), N(4), N(5), N(6)));
}

void SetSubsetVertexPositionThroughTheTableAgainstSetPosition(benchmark::State& oState) {
  Stage& o = TheStage();
  if (!o.bReady) {
    oState.SkipWithError("no stage (a display is needed for the pixel map)");
    return;
  }
  VoxX::AICallback const pSet = o.pTable->GetCallback(VoxX::kSlot_mesh_setSubsetVertexPosition);
  GFXVertexBuffer const* pVB = o.pMesh->GetSubsetAt(0)->GetVB();
  GFXVertexBuffer* pBare = o.pBareMesh->GetSubsetAt(0)->GetVB();
  VoxX::AIVariable aArguments[6], aResults[1];
  aArguments[0].SetHandleValue(o.hMesh);
  aArguments[1].SetNumberValue(0.0f);
  auto Engine = [&] {
    for (unsigned int i = 0; i < kCalls; ++i) {
      aArguments[2].SetNumberValue(static_cast<float>(i));
      aArguments[3].SetNumberValue(static_cast<float>(i));
      aArguments[4].SetNumberValue(1.0f);
      aArguments[5].SetNumberValue(2.0f);
      pSet(6, aArguments, aResults);
    }
    return pVB->GetPosition(kCalls - 1)[0] == static_cast<float>(kCalls - 1);
  };
  VoxX::AIVariable aBareArguments[6];
  aBareArguments[0].SetHandleValue(o.hBareMesh);
  aBareArguments[1].SetNumberValue(0.0f);
  auto Baseline = [&] {
    for (unsigned int i = 0; i < kCalls; ++i) {
      aBareArguments[2].SetNumberValue(static_cast<float>(i));
      aBareArguments[3].SetNumberValue(static_cast<float>(i));
      aBareArguments[4].SetNumberValue(1.0f);
      aBareArguments[5].SetNumberValue(2.0f);
      SetVertex(6, aBareArguments);
    }
    return pBare->GetPosition(kCalls - 1)[0] == static_cast<float>(kCalls - 1);
  };
  Veldra::Bench::SideBySide(oState, Engine, Baseline);
  oState.SetItemsProcessed(oState.iterations() * kCalls);
}

void SetPixelThroughTheTableAgainstSetPixel(benchmark::State& oState) {
  Stage& o = TheStage();
  if (!o.bReady) {
    oState.SkipWithError("no stage (a display is needed for the pixel map)");
    return;
  }
  VoxX::AICallback const pSet = o.pTable->GetCallback(VoxX::kSlot_pixelmap_setPixel);
  VoxX::AIVariable aArguments[7], aResults[1];
  aArguments[0].SetHandleValue(o.hMap);
  auto Engine = [&] {
    for (unsigned int y = 0; y < 256; ++y) {
      for (unsigned int x = 0; x < 256; ++x) {
        aArguments[1].SetNumberValue(static_cast<float>(x));
        aArguments[2].SetNumberValue(static_cast<float>(y));
        aArguments[3].SetNumberValue(static_cast<float>(x));
        aArguments[4].SetNumberValue(static_cast<float>(y));
        aArguments[5].SetNumberValue(7.0f);
        aArguments[6].SetNumberValue(255.0f);
        pSet(7, aArguments, aResults);
      }
    }
    return o.pMap->GetPixels()[kCalls - 1] != 0;
  };
  VoxX::AIVariable aBareArguments[7];
  aBareArguments[0].SetHandleValue(o.hBareMap);
  auto Baseline = [&] {
    for (unsigned int y = 0; y < 256; ++y) {
      for (unsigned int x = 0; x < 256; ++x) {
        aBareArguments[1].SetNumberValue(static_cast<float>(x));
        aBareArguments[2].SetNumberValue(static_cast<float>(y));
        aBareArguments[3].SetNumberValue(static_cast<float>(x));
        aBareArguments[4].SetNumberValue(static_cast<float>(y));
        aBareArguments[5].SetNumberValue(7.0f);
        aBareArguments[6].SetNumberValue(255.0f);
        SetPixel(7, aBareArguments);
      }
    }
    return o.pBareMap->GetPixels()[kCalls - 1] != 0;
  };
  Veldra::Bench::SideBySide(oState, Engine, Baseline);
  oState.SetItemsProcessed(oState.iterations() * kCalls);
}

}  // namespace

BENCHMARK(SetSubsetVertexPositionThroughTheTableAgainstSetPosition)->Unit(benchmark::kMillisecond);
BENCHMARK(SetPixelThroughTheTableAgainstSetPixel)->Unit(benchmark::kMillisecond);
