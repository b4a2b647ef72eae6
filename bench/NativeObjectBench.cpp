// object.setTranslation and object.getTranslation called through a plug-in's engine-function table,
// as a plug-in calls them (the handle looked up in the current game's temporary handles and its kind
// checked, the numbers read from plug-in values, the results written back as plug-in values),
// against the same two Transform calls made directly on the object: the work without the callback
// layer. The figure to watch is "time engine/baseline" (goal: at most 1.25, that is at least 0.8 of
// the direct speed: the adapter adds only the argument conversion).

#include <benchmark/benchmark.h>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/Transform.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "SideBySide.h"
#include "VoxX/VoxXSDK.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kCalls = 1000;

void SetAndGetTranslationThroughTheTableAgainstTransform(benchmark::State& oState) {
  Game* pGame = nullptr;
  Object* pObject = nullptr;
  Object* pBare = nullptr;
  if (!NewObject(pGame) || !NewObject(pObject) || !NewObject(pBare)) {
    oState.SkipWithError("no game or object");
    return;
  }
  Kernel::GetInstance()->SetCurrentGame(pGame);
  unsigned int const iHandle = pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pObject);

  auto* pTable = new VoxX::AIEngineFunctionTable;
  RegisterEngineCallbacks(pTable);
  VoxX::AICallback const pSet = pTable->GetCallback(VoxX::kSlot_object_setTranslation);
  VoxX::AICallback const pGet = pTable->GetCallback(VoxX::kSlot_object_getTranslation);
  if (!pSet || !pGet) {
    oState.SkipWithError("the slots are not filled");
    return;
  }
  VoxX::AIVariable aSet[5], aGet[2], aResults[3];
  aSet[0].SetHandleValue(iHandle);
  aSet[4].SetNumberValue(1.0f);
  aGet[0].SetHandleValue(iHandle);
  aGet[1].SetNumberValue(0.0f);

  float fSum = 0.0f;
  auto Engine = [&] {
    for (int i = 0; i < kCalls; ++i) {
      aSet[1].SetNumberValue(static_cast<float>(i));
      aSet[2].SetNumberValue(2.0f);
      aSet[3].SetNumberValue(3.0f);
      pSet(5, aSet, aResults);
      if (pGet(2, aGet, aResults) != 3) return false;
      fSum += aResults[0].oValue.fNumber;
    }
    return true;
  };
  auto Baseline = [&] {
    Transform& oTransform = pBare->GetTransform();
    for (int i = 0; i < kCalls; ++i) {
      oTransform.SetTranslation(Vector3(static_cast<float>(i), 2.0f, 3.0f), Transform::kSpaceParent);
      Vector3 const v = oTransform.GetTranslation(Transform::kSpaceGlobal);
      fSum += v.x;
    }
    return true;
  };
  Veldra::Bench::SideBySide(oState, Engine, Baseline);
  benchmark::DoNotOptimize(fSum);
  oState.SetItemsProcessed(oState.iterations() * kCalls);
  delete pTable;
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  pBare->Release();
  pObject->Release();
  pGame->Release();
}

}  // namespace

BENCHMARK(SetAndGetTranslationThroughTheTableAgainstTransform);
