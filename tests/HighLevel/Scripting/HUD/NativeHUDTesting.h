#pragma once
// The game the tests of the `hud` package's native callbacks call into: run for a frame, made current
// as it is while plug-ins are called, with a handle on its user.

#include <gtest/gtest.h>

#include <type_traits>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/HUDWindowTesting.h"
#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {

template <typename Base>
class NativeHUDGame : public Base {
protected:
  void Play(bool bShowWindow = false) {
    ASSERT_NO_FATAL_FAILURE(this->Author(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeCallbacks.lua"}})));
    ASSERT_NO_FATAL_FAILURE(this->Open());
    if constexpr (std::is_base_of_v<HUDWindowTest, Base>) {
      if (bShowWindow) {
        ASSERT_NO_FATAL_FAILURE(this->ShowWindow());
      }
    }
    ASSERT_NO_FATAL_FAILURE(this->RunFrames(1));
    ASSERT_EQ(gDoneCount, 1) << this->Report();
    pUser = this->pGame->GetCurrentPlayer();
    ASSERT_NE(pUser, nullptr);
    pTree = pUser->GetHUDTree();
    ASSERT_NE(pTree, nullptr);
    Renew();
  }

  void Renew() {
    this->oKernel.SetCurrentGame(this->pGame);
    hUser = NativeTesting::HandleOf(Handle::kKindUser, pUser);
  }

  // The kind of the entry a handle result names; 0 for anything else.
  unsigned int KindOf(NativeTesting::Values const& a) const {
    if (a.size() != 1 || a[0].iType != NativeTesting::Value::kTypeHandle) return 0;
    Handle const* p = this->pGame->GetAIStack()->GetTemporaryHandle(a[0].oValue.iHandle);
    return p ? p->GetFlags() : 0;
  }

  GamePlayer* pUser = nullptr;
  HUDTree* pTree = nullptr;
  NativeTesting::Value hUser{};
};

// Any handle, and one that names no entry.
inline NativeTesting::Value const kAny = NativeTesting::HandleValue(NativeTesting::kAnyHandle);
inline NativeTesting::Value const kNowhere = NativeTesting::HandleValue(100000);

}  // namespace Veldra::EngineCore::ScriptTesting
