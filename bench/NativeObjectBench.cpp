// object.setTranslation and object.getTranslation called through a plug-in's engine-function table,
// as a plug-in calls them, against a baseline that does the same work in plain functions called
// directly with the same plug-in values: the object looked up in the current game's temporary
// handles and its kind checked on every call, the numbers and the space read, the same two Transform
// calls made and the results written. What is left between the two is the callback layer: the call
// through the table and its shared readers. The figure to watch is
// "time engine/baseline" (goal: at most 1.25, that is at least 0.8 of the plain code's speed).

#include <benchmark/benchmark.h>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Transform.h"
#include "SideBySide.h"
#include "VoxX/VoxXSDK.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kCalls = 1000;

// The callbacks' work written out as plain functions taking the same plug-in values: the handle's
// entry of the right kind in the current game's table, the numbers read as numbers (anything else
// converted), the space from its number and the results written. Not inlined: a plug-in calls once
// per item, so the checks are made on every call, never hoisted out of the loop.
Transform* TransformOf(int iCount, VoxX::AIVariable const* pArguments) {
  AIStack const* pStack = AIStack::GetCurrentGameStack();
  unsigned int const h = iCount > 0 ? pArguments[0].GetHandleValue() : 0;
  void* pItem = pStack ? pStack->GetTemporaryHandleItem(h, Handle::kKindObject) : nullptr;
  return pItem ? &static_cast<Object*>(pItem)->GetTransform() : nullptr;
}

float Number(int iCount, VoxX::AIVariable const* pArguments, int i) {
  if (i >= iCount) return 0.0f;
  VoxX::AIVariable const& v = pArguments[i];
  return v.iType == VoxX::AIVariable::kTypeNumber ? v.oValue.fNumber : NativeVariableToFloat(v);
}

[[gnu::noinline]] void SetTranslation(int iCount, VoxX::AIVariable const* pArguments) {
  auto N = [&](int i) { return Number(iCount, pArguments, i); };
  Transform* p = TransformOf(iCount, pArguments);
  if (p) p->SetTranslation(Vector3(N(1), N(2), N(3)), ObjectOperations::SpaceFromNumber(N(4)));
}

[[gnu::noinline]] int GetTranslation(int iCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  Transform const* p = TransformOf(iCount, pArguments);
  Transform::Space const eSpace = ObjectOperations::SpaceFromNumber(Number(iCount, pArguments, 1));
  Vector3 const v = p ? p->GetTranslation(eSpace) : Vector3(0.0f, 0.0f, 0.0f);
  pResults[0].SetNumberValue(v.x);
  pResults[1].SetNumberValue(v.y);
  pResults[2].SetNumberValue(v.z);
  return 3;
}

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
  VoxX::AIVariable aBareSet[5], aBareGet[2];
  aBareSet[0].SetHandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pBare));
  aBareSet[4].SetNumberValue(1.0f);
  aBareGet[0] = aBareSet[0];
  aBareGet[1].SetNumberValue(0.0f);
  auto Baseline = [&] {
    for (int i = 0; i < kCalls; ++i) {
      aBareSet[1].SetNumberValue(static_cast<float>(i));
      aBareSet[2].SetNumberValue(2.0f);
      aBareSet[3].SetNumberValue(3.0f);
      SetTranslation(5, aBareSet);
      if (GetTranslation(2, aBareGet, aResults) != 3) return false;
      fSum += aResults[0].oValue.fNumber;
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
