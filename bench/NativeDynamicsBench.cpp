// A frame of 1,000 bodies pushed and read through a plug-in's engine-function table: for each body
// dynamics.addForce and dynamics.getLinearVelocity in local space (the handle looked up in the
// current game's temporary handles and its kind checked, the numbers read from plug-in values, the
// results written back as plug-in values), against the same work done directly on each object's
// DYNController and Transform: the vector turned into global space and added, the velocity turned
// back into local space. The figure to watch is "time engine/baseline" (goal: at most 1.43, that is
// at least 0.7 of the direct speed: the handle resolution and value packing are real work).

#include <benchmark/benchmark.h>

#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/Transform.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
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

void AddForceAndGetLinearVelocityThroughTheTableAgainstTheController(benchmark::State& oState) {
  Game* pGame = nullptr;
  std::vector<Object*> aEngine, aBaseline;
  if (!NewObject(pGame) || !MakeBodies(aEngine) || !MakeBodies(aBaseline)) {
    oState.SkipWithError("no game or bodies");
    return;
  }
  Kernel::GetInstance()->SetCurrentGame(pGame);
  std::vector<unsigned int> aHandles;
  for (Object* pObject : aEngine) aHandles.push_back(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pObject));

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
    auto Baseline = [&] {
      for (int i = 0; i < kBodies; ++i) {
        Object* pObject = aBaseline[i];
        Transform const& oTransform = pObject->GetTransform();
        DYNController* pController = pObject->GetDYNController();
        Vector3 vForce(static_cast<float>(i), 2.0f, 3.0f);
        oTransform.LocalToGlobal(vForce, false, true, false, true);
        pController->AddConstantForce(vForce);
        Vector3 vVelocity = pController->GetLinearVelocity();
        oTransform.GlobalToLocal(vVelocity, false, true, false, true);
        fSum += vVelocity.x;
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
