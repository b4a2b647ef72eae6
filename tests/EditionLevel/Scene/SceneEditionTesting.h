#pragma once
// What the editor's scene tests share: the scene tests' kernel and scene in editor mode, the scene's
// edition manager, and the scene emptied before the kernel goes.

#include <gtest/gtest.h>

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Scene/SceneTesting.h"

namespace Veldra::EngineCore::SceneTesting {

class SceneEditionTest : public SceneTest {
protected:
  SceneEditionTest() { eMode = Kernel::kModeEditor; }
  void SetUp() override {
    SceneTest::SetUp();
    if (HasFatalFailure()) return;
    pManager = pScene->GetEditionManager();
    ASSERT_NE(pManager, nullptr);
  }
  void TearDown() override {
    if (pScene) pScene->Clear();
    SceneTest::TearDown();
  }

  SceneEditionManager* pManager = nullptr;
};

}  // namespace Veldra::EngineCore::SceneTesting
