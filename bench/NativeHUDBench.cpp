// hud.setComponentPosition and hud.getComponentPosition called through a plug-in's engine-function
// table, as a plug-in calls them (the handle looked up in the current game's temporary handles, its
// kind checked, the component found in a user's interface before it is touched, percent converted
// both ways), against the same HUDElement SetPosition and GetPosition calls made directly with the
// same conversions: the work without the callback layer. 100,000 calls a batch (50,000 of each); the
// figure to watch is "time engine/baseline" (goal: at most 1.25, that is at least 0.8 of the direct
// speed; about 21 here in a Release build, where the direct side is two inlined stores and loads,
// under a nanosecond a pair, and each callback still pays a call through the table, the handle's
// entry, the game's current user (a search of the users) and the interface's set of components (a
// search of the components): a few nanoseconds a call that no goal relative to two stores can hide).

#include <benchmark/benchmark.h>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "SideBySide.h"
#include "VoxX/VoxXSDK.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kPairs = 50000;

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
    auto Baseline = [&] {
      float x = 0.0f;
      for (int i = 1; i <= kPairs; ++i) {
        pBare->SetPosition(Vector2(static_cast<float>(i) * 0.02f - 1.0f, 50.0f * 0.02f - 1.0f));
        benchmark::DoNotOptimize(pBare);
        x = pBare->GetPosition().x * 50.0f + 50.0f;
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
