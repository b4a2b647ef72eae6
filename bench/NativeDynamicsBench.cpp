// A frame of 1,000 bodies pushed and read through a plug-in's engine-function table: for each body
// dynamics.addForce and dynamics.getLinearVelocity in local space, as a plug-in makes them, against
// baselines that do the same work in plain functions called directly with the same plug-in values:
// the handle looked up in the current game's temporary handles and its kind checked, the object's
// dynamics controller checked, the numbers and the space read from plug-in values (anything but a
// number converted), the vector turned into global space and added, the velocity turned back into
// the asked space and written as three plug-in numbers. What is left between the two is the
// callback layer: the call through the table and its shared readers. The figure to watch is
// "time engine/baseline" (goal: at most 1.25, that is at least 0.8 of the plain code's speed).

#include <benchmark/benchmark.h>

#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Transform.h"
#include "SideBySide.h"
#include "VoxX/VoxXSDK.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kBodies = 1000;

// kBodies turned objects with a dynamics controller; false when one cannot be made.
bool MakeBodies(std::vector<Object*>& aBodies) {
  for (int i = 0; i < kBodies; ++i) {
    Object* pObject = nullptr;
    if (!NewObject(pObject)) return false;
    aBodies.push_back(pObject);
    if (!pObject->CreateDYNController()) return false;
    pObject->GetTransform().SetRotation(Quaternion().SetAngles(0.001f * i, 0.5f, 0.25f), Transform::kSpaceGlobal);
    pObject->GetDYNController()->SetLinearVelocity(Vector3(1.0f, 0.5f * i, 2.0f));
  }
  return true;
}

// The callbacks' work written out as plain functions taking the same plug-in values: the handle's
// entry of the right kind, its controller, the numbers read as numbers (anything else converted),
// the space truncated as a whole number and the results written as plug-in values. Not inlined: a
// plug-in calls once per body, so the checks are made on every call, never hoisted out of the loop.
Object* Body(VoxX::AIVariable const* pArguments, int iCount) {
  AIStack const* pStack = AIStack::GetCurrentGameStack();
  return pStack && iCount > 0 ? static_cast<Object*>(pStack->GetTemporaryHandleItem(pArguments[0].GetHandleValue(), Handle::kKindObject))
                              : nullptr;
}

float Number(VoxX::AIVariable const* pArguments, int iCount, int i) {
  if (i >= iCount) return 0.0f;
  VoxX::AIVariable const& v = pArguments[i];
  return v.iType == VoxX::AIVariable::kTypeNumber ? v.oValue.fNumber : NativeVariableToFloat(v);
}

int Space(VoxX::AIVariable const* pArguments, int iCount, int i) {
  float const f = Number(pArguments, iCount, i);
  return f > -2147483648.0f && f < 2147483648.0f ? static_cast<int>(f) : static_cast<int>(NativeFloatToUInt32(f));
}

[[gnu::noinline]] void AddForce(int iCount, VoxX::AIVariable const* pArguments) {
  Object* const pObject = Body(pArguments, iCount);
  DYNController* const pController = pObject ? pObject->GetDYNController() : nullptr;
  if (!pController) return;
  Vector3 vForce(Number(pArguments, iCount, 1), Number(pArguments, iCount, 2), Number(pArguments, iCount, 3));
  int const iSpace = Space(pArguments, iCount, 4);
  Transform const& oTransform = pObject->GetTransform();
  if (iSpace == Transform::kSpaceParent) oTransform.ParentToGlobal(vForce, false, true, false, true);
  else if (iSpace == Transform::kSpaceLocal) oTransform.LocalToGlobal(vForce, false, true, false, true);
  pController->AddConstantForce(vForce);
}

[[gnu::noinline]] int GetLinearVelocity(int iCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  Object* const pObject = Body(pArguments, iCount);
  DYNController const* const pController = pObject ? pObject->GetDYNController() : nullptr;
  Vector3 vVelocity(0.0f);
  if (pController) {
    vVelocity = pController->GetLinearVelocity();
    int const iSpace = Space(pArguments, iCount, 1);
    Transform const& oTransform = pObject->GetTransform();
    if (iSpace == Transform::kSpaceParent) oTransform.GlobalToParent(vVelocity, false, true, false, true);
    else if (iSpace == Transform::kSpaceLocal) oTransform.GlobalToLocal(vVelocity, false, true, false, true);
  }
  pResults[0].SetNumberValue(vVelocity.x);
  pResults[1].SetNumberValue(vVelocity.y);
  pResults[2].SetNumberValue(vVelocity.z);
  return 3;
}

void AddForceAndGetLinearVelocityThroughTheTableAgainstTheController(benchmark::State& oState) {
  Game* pGame = nullptr;
  std::vector<Object*> aEngine, aBaseline;
  if (!NewObject(pGame) || !MakeBodies(aEngine) || !MakeBodies(aBaseline)) {
    oState.SkipWithError("no game or bodies");
    return;
  }
  Kernel::GetInstance()->SetCurrentGame(pGame);
  std::vector<unsigned int> aHandles, aBaselineHandles;
  for (Object* pObject : aEngine) aHandles.push_back(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pObject));
  for (Object* pObject : aBaseline) aBaselineHandles.push_back(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pObject));

  auto* pTable = new VoxX::AIEngineFunctionTable;
  RegisterEngineCallbacks(pTable);
  VoxX::AICallback const pAdd = pTable->GetCallback(VoxX::kSlot_dynamics_addForce);
  VoxX::AICallback const pGet = pTable->GetCallback(VoxX::kSlot_dynamics_getLinearVelocity);
  if (pAdd && pGet) {
    VoxX::AIVariable aAdd[5], aGet[2], aResults[3];
    aAdd[4].SetNumberValue(2.0f);
    aGet[1].SetNumberValue(2.0f);
    float fSum = 0.0f;
    auto Engine = [&] {
      for (int i = 0; i < kBodies; ++i) {
        aAdd[0].SetHandleValue(aHandles[i]);
        aAdd[1].SetNumberValue(static_cast<float>(i));
        aAdd[2].SetNumberValue(2.0f);
        aAdd[3].SetNumberValue(3.0f);
        pAdd(5, aAdd, aResults);
        aGet[0].SetHandleValue(aHandles[i]);
        if (pGet(2, aGet, aResults) != 3) return false;
        fSum += aResults[0].oValue.fNumber;
      }
      return true;
    };
    VoxX::AIVariable aBareAdd[5], aBareGet[2], aBareResults[3];
    aBareAdd[4].SetNumberValue(2.0f);
    aBareGet[1].SetNumberValue(2.0f);
    auto Baseline = [&] {
      for (int i = 0; i < kBodies; ++i) {
        aBareAdd[0].SetHandleValue(aBaselineHandles[i]);
        aBareAdd[1].SetNumberValue(static_cast<float>(i));
        aBareAdd[2].SetNumberValue(2.0f);
        aBareAdd[3].SetNumberValue(3.0f);
        AddForce(5, aBareAdd);
        aBareGet[0].SetHandleValue(aBaselineHandles[i]);
        if (GetLinearVelocity(2, aBareGet, aBareResults) != 3) return false;
        fSum += aBareResults[0].oValue.fNumber;
      }
      return true;
    };
    Veldra::Bench::SideBySide(oState, Engine, Baseline);
    benchmark::DoNotOptimize(fSum);
    oState.SetItemsProcessed(oState.iterations() * kBodies);
  } else {
    oState.SkipWithError("the slots are not filled");
  }
  delete pTable;
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  for (Object* pObject : aEngine) pObject->Release();
  for (Object* pObject : aBaseline) pObject->Release();
  pGame->Release();
}

}  // namespace

BENCHMARK(AddForceAndGetLinearVelocityThroughTheTableAgainstTheController);
