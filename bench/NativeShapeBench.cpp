// shape.overrideMeshSubsetMaterialDiffuse called through a plug-in's engine-function table on 1,000
// shapes, as a plug-in calls it, against a baseline that does the same work in a plain function
// called directly with the same plug-in values on 1,000 other shapes: the object looked up in the
// current game's temporary handles and its kind checked, its shape attributes and mesh instance
// found, the numbers read, the subset checked against the mesh's subset count, the four floats made
// a colour and the instance's override set. What is left between the two is the callback layer: the
// call through the table and its shared readers. The figure
// to watch is "time engine/baseline" (goal: at most 1.25, that is at least 0.8 of the plain code's
// speed).

#include <benchmark/benchmark.h>

#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Operations.h"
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

// The callback's work written out as a plain function taking the same plug-in values: the handle's
// entry of the right kind, the shape's instance, the subset below its mesh's count and the numbers
// read as numbers (anything else converted), made a colour as the callback makes it. Not inlined: a
// plug-in calls once per item, so the checks are made on every call, never hoisted out of the loop.
float Number(int iCount, VoxX::AIVariable const* pArguments, int i) {
  if (i >= iCount) return 0.0f;
  VoxX::AIVariable const& v = pArguments[i];
  return v.iType == VoxX::AIVariable::kTypeNumber ? v.oValue.fNumber : NativeVariableToFloat(v);
}

[[gnu::noinline]] void Override(int iCount, VoxX::AIVariable const* pArguments) {
  AIStack const* pStack = AIStack::GetCurrentGameStack();
  unsigned int const h = iCount > 0 ? pArguments[0].GetHandleValue() : 0;
  void* pItem = pStack ? pStack->GetTemporaryHandleItem(h, Handle::kKindObject) : nullptr;
  ObjectShapeAttributes* pShape = pItem ? static_cast<Object*>(pItem)->GetShapeAttributes() : nullptr;
  GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  GFXMesh const* pInstanceMesh = pInstance ? pInstance->GetMesh() : nullptr;
  auto N = [&](int i) { return Number(iCount, pArguments, i); };
  float const fSubset = N(1);
  unsigned int const iSubset =
      fSubset >= 0.0f && fSubset < 4294967296.0f ? static_cast<unsigned int>(fSubset) : NativeFloatToUInt32(fSubset);
  GFXColor const oColor = ShapeOperations::WeightedColor(N(2), N(3), N(4), N(5));
  if (pInstanceMesh && iSubset < pInstanceMesh->GetSubsetCount()) pInstance->SetOverriddenDiffuse(iSubset, oColor);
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
  std::vector<VoxX::AIVariable> aBareHandles(kObjects);
  if (bMade) {
    Kernel::GetInstance()->SetCurrentGame(pGame);
    for (int i = 0; i < kObjects; ++i) {
      aHandles[i].SetHandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, aShapes[i]));
      aBareHandles[i].SetHandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, aBare[i]));
    }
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
    VoxX::AIVariable aBareArguments[6];
    aBareArguments[1].SetNumberValue(1.0f);
    auto Baseline = [&] {
      for (int i = 0; i < kObjects; ++i) {
        aBareArguments[0] = aBareHandles[i];
        for (int c = 0; c < 4; ++c) aBareArguments[2 + c].SetNumberValue(aRamp[(i + 64 * c) & 0xFF]);
        Override(6, aBareArguments);
      }
      iSum += aBare.back()->GetShapeAttributes()->GetMeshInstance()->GetOverriddenDiffuse(1).GetValue();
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
