// hud.setComponentPosition and hud.getComponentPosition called through a plug-in's engine-function
// table, as a plug-in calls them, against a baseline that does the same work in plain functions
// called directly with the same plug-in values: the handle looked up in the current game's temporary
// handles and its kind checked, the component placed by its tree and that tree's user among the
// current game's users (one lookup, as the callbacks do), the numbers read, percent converted both
// ways, the element's SetPosition and GetPosition called and the results written. What is left
// between the two is the callback layer: the call through the table and its shared readers. 100,000
// calls a batch (50,000 of each); the figure to watch is "time engine/baseline" (goal: at most 1.25,
// that is at least 0.8 of the plain code's speed).

#include <benchmark/benchmark.h>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "SideBySide.h"
#include "VoxX/VoxXSDK.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kPairs = 50000;

// The callbacks' work written out as plain functions taking the same plug-in values: the handle's
// entry of the right kind, the item's tree held by a user of the current game, the numbers read as
// numbers (anything else converted) and the results written. Not inlined: a plug-in calls once per
// item, so the checks are made on every call, never hoisted out of the loop.
HUDElement* Find(VoxX::AIVariable const& oHandle) {
  AIStack const* pStack = AIStack::GetCurrentGameStack();
  void* pItem = pStack ? pStack->GetTemporaryHandleItem(oHandle.GetHandleValue(), Handle::kKindHUDComponent) : nullptr;
  auto* p = static_cast<HUDElement*>(pItem);
  Game* pCurrent = Kernel::GetInstance()->GetCurrentGame();
  HUDTree* pOwner = p && pCurrent ? p->GetTree() : nullptr;
  GamePlayer* pOwnerUser = pOwner ? pOwner->GetUser() : nullptr;
  return pOwnerUser && pOwnerUser->GetGame() == pCurrent ? p : nullptr;
}

float Number(VoxX::AIVariable const& v) {
  return v.iType == VoxX::AIVariable::kTypeNumber ? v.oValue.fNumber : NativeVariableToFloat(v);
}

[[gnu::noinline]] void SetPosition(int iCount, VoxX::AIVariable const* pArguments) {
  HUDElement* p = iCount >= 3 ? Find(pArguments[0]) : nullptr;
  if (!p) return;
  p->SetPosition(Vector2(HUDOperations::PercentToViewport(Number(pArguments[1])), HUDOperations::PercentToViewport(Number(pArguments[2]))));
}

[[gnu::noinline]] void GetPosition(int iCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  HUDElement const* p = iCount >= 1 ? Find(pArguments[0]) : nullptr;
  Vector2 const v = p ? p->GetPosition() : Vector2(0.0f, 0.0f);
  pResults[0].SetNumberValue(HUDOperations::ViewportToPercent(v.x));
  pResults[1].SetNumberValue(HUDOperations::ViewportToPercent(v.y));
}

void PositionThroughTheTableAgainstTheElement(benchmark::State& oState) {
  Game* pGame = nullptr;
  if (!NewObject(pGame)) {
    oState.SkipWithError("no game");
    return;
  }
  Kernel::GetInstance()->SetCurrentGame(pGame);
  GamePlayer* pUser = pGame->CreatePlayer(pGame->GetDefaultPlayerID(), 0, 0);
  HUDTree* pTree = pUser ? pUser->GetHUDTree() : nullptr;
  HUDElement* pLabel = pTree ? pTree->CreateElement(HUDElement::kTypeLabel, nullptr) : nullptr;
  HUDElement* pBare = pTree ? pTree->CreateElement(HUDElement::kTypeLabel, nullptr) : nullptr;
  auto* pTable = new VoxX::AIEngineFunctionTable;
  RegisterEngineCallbacks(pTable);
  VoxX::AICallback const pSet = pTable->GetCallback(VoxX::kSlot_hud_setComponentPosition);
  VoxX::AICallback const pGet = pTable->GetCallback(VoxX::kSlot_hud_getComponentPosition);
  if (!pLabel || !pBare || !pSet || !pGet) {
    oState.SkipWithError(pLabel && pBare ? "the slots are not filled" : "no user interface");
  } else {
    pGame->SetCurrentPlayer(pUser->GetID());
    VoxX::AIVariable aArguments[3], aResults[2];
    aArguments[0].SetHandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindHUDComponent, pLabel));
    aArguments[2].SetNumberValue(50.0f);
    // Both loops must end on the number they stored last (percent comes back within float rounding).
    auto Engine = [&] {
      float x = 0.0f;
      for (int i = 1; i <= kPairs; ++i) {
        aArguments[1].SetNumberValue(static_cast<float>(i));
        pSet(3, aArguments, aResults);
        pGet(1, aArguments, aResults);
        x = aResults[0].oValue.fNumber;
      }
      return x > kPairs - 0.01f * kPairs && x < kPairs + 0.01f * kPairs;
    };
    VoxX::AIVariable aBareArguments[3];
    aBareArguments[0].SetHandleValue(pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindHUDComponent, pBare));
    aBareArguments[2].SetNumberValue(50.0f);
    auto Baseline = [&] {
      float x = 0.0f;
      for (int i = 1; i <= kPairs; ++i) {
        aBareArguments[1].SetNumberValue(static_cast<float>(i));
        SetPosition(3, aBareArguments);
        GetPosition(1, aBareArguments, aResults);
        x = aResults[0].oValue.fNumber;
      }
      return x > kPairs - 0.01f * kPairs && x < kPairs + 0.01f * kPairs;
    };
    Veldra::Bench::SideBySide(oState, Engine, Baseline);
    oState.SetItemsProcessed(oState.iterations() * kPairs * 2);
  }
  delete pTable;
  pGame->DestroyAllPlayers();
  Kernel::GetInstance()->SetCurrentGame(nullptr);
  pGame->Release();
}

}  // namespace

BENCHMARK(PositionThroughTheTableAgainstTheElement);
