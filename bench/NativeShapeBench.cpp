// shape.overrideMeshSubsetMaterialDiffuse called through a plug-in's engine-function table on 1,000
// shapes, as a plug-in calls it (the handle looked up in the current game's temporary handles, the
// shape and its mesh instance found, the subset checked, the four colour floats clamped into bytes),
// against the same GFXMeshInstance override calls made directly on 1,000 other instances: the work
// without the callback layer. The figure to watch is "time engine/baseline" (goal: at most 1.25, that
// is at least 0.8 of the direct speed).

#include <benchmark/benchmark.h>

#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "SideBySide.h"
#include "VoxX/VoxXSDK.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kObjects = 1000;

// Shapes on the mesh, each with its instance; false when one cannot be made.
bool MakeShapes(GFXMesh* pMesh, std::vector<Object*>& aObjects) {
  for (int i = 0; i < kObjects; ++i) {
    Object* pObject = nullptr;
    if (!NewObject(pObject)) return false;
    aObjects.push_back(pObject);
    if (!pObject->CreateShapeAttributes() || !pObject->GetShapeAttributes()->CreateMeshInstance(pMesh)) return false;
  }
  return true;
}

void OverrideDiffuseThroughTheTableAgainstTheInstances(benchmark::State& oState) {
  Game* pGame = nullptr;
  GFXMesh* pMesh = nullptr;
  std::vector<Object*> aShapes, aBare;
  bool const bMade = NewObject(pGame) && NewObject(pMesh) && pMesh->CreateSubset() && pMesh->CreateSubset() &&
                     MakeShapes(pMesh, aShapes) && MakeShapes(pMesh, aBare);
  auto* pTable = new VoxX::AIEngineFunctionTable;
  RegisterEngineCallbacks(pTable);
  VoxX::AICallback const pOverride = pTable->GetCallback(VoxX::kSlot_shape_overrideMeshSubsetMaterialDiffuse);
  std::vector<VoxX::AIVariable> aHandles(kObjects);
  if (bMade) {
    Kernel::GetInstance()->SetCurrentGame(pGame);
    for (int i = 0; i < kObjects; ++i) {
      aHandles[i].SetHandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, aShapes[i]));
    }
  }
  std::vector<GFXMeshInstance*> aInstances;
  for (Object* pObject : aBare) {
    if (pObject->GetShapeAttributes()) aInstances.push_back(pObject->GetShapeAttributes()->GetMeshInstance());
  }

  if (!bMade || !pOverride) {
    oState.SkipWithError(bMade ? "the slot is not filled" : "no game, mesh or shapes");
  } else {
    VoxX::AIVariable aArguments[6], aResults[1];
    aArguments[1].SetNumberValue(1.0f);
    unsigned int iSum = 0;
    // Each object its own colour, so that both sides turn four floats into a colour on every call.
    float aRamp[256];
    for (int i = 0; i < 256; ++i) aRamp[i] = static_cast<float>(i) * (1.0f / 255.0f);
    auto Engine = [&] {
      for (int i = 0; i < kObjects; ++i) {
        aArguments[0] = aHandles[i];
        for (int c = 0; c < 4; ++c) aArguments[2 + c].SetNumberValue(aRamp[(i + 64 * c) & 0xFF]);
        pOverride(6, aArguments, aResults);
      }
      iSum += aShapes[kObjects - 1]->GetShapeAttributes()->GetMeshInstance()->GetOverriddenDiffuse(1).GetValue();
      return true;
    };
    auto Baseline = [&] {
      for (int i = 0; i < kObjects; ++i) {
        GFXColor const oColor(aRamp[i & 0xFF], aRamp[(i + 64) & 0xFF], aRamp[(i + 128) & 0xFF], aRamp[(i + 192) & 0xFF]);
        aInstances[i]->SetOverriddenDiffuse(1, oColor);
      }
      iSum += aInstances.back()->GetOverriddenDiffuse(1).GetValue();
      return true;
    };
    Veldra::Bench::SideBySide(oState, Engine, Baseline);
    benchmark::DoNotOptimize(iSum);
    oState.SetItemsProcessed(oState.iterations() * kObjects);
  }
  delete pTable;
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  for (Object* pObject : aShapes) pObject->Release();
  for (Object* pObject : aBare) pObject->Release();
  if (pMesh) pMesh->Release();
  if (pGame) pGame->Release();
}

}  // namespace

BENCHMARK(OverrideDiffuseThroughTheTableAgainstTheInstances);
