// The scene frame: which objects run and which are told of their activation, with and without an
// active camera, and the music that runs while the scene is paused.

#include <gtest/gtest.h>

#include "HighLevel/AI/AIRuntimeTesting.h"

namespace Veldra::EngineCore::AIRuntimeTesting {
namespace {

class SceneFrameTest : public AIRuntimeTest {
protected:
  void SetUp() override {
    AIRuntimeTest::SetUp();
    pScene = MakeScene("Hall");
    AIModel* pWatch = Model("Watch");
    for (char const* pEvent : {"onActivate", "onEnterFrame", "onDeactivate"}) Handler(pWatch, pEvent);
    pObject = MakeObject(7, pScene);
    ASSERT_NE(AI(pObject).AddAIInstance(pWatch), nullptr);
    // The instance initialises on its first frame.
    pScene->RunOneFrame(0.02f);
    gCalls.clear();
  }

  Scene* pScene = nullptr;
  Object* pObject = nullptr;
};

TEST_F(SceneFrameTest, WithoutACameraEveryObjectRunsAndNobodyIsToldOfActivation) {
  pScene->DeactivateAllObjects();
  EXPECT_EQ(gCalls, (Calls{"Watch.onDeactivate"}));
  EXPECT_FALSE(pObject->IsActive());
  gCalls.clear();
  pScene->RunOneFrame(0.02f);
  EXPECT_TRUE(pObject->IsActive());
  EXPECT_EQ(gCalls, (Calls{"Watch.onEnterFrame"}));
}

TEST_F(SceneFrameTest, WithACameraAnObjectAskingForNoTestIsActivatedAgainAndTold) {
  Object* pCamera = MakeObject(8, pScene);
  pScene->SetActiveCamera(pCamera);
  pScene->DeactivateAllObjects();
  gCalls.clear();
  pScene->RunOneFrame(0.02f);
  EXPECT_TRUE(pObject->IsActive());
  EXPECT_EQ(gCalls, (Calls{"Watch.onActivate", "Watch.onEnterFrame"}));
  gCalls.clear();
  pScene->RunOneFrame(0.02f);
  EXPECT_EQ(gCalls, (Calls{"Watch.onEnterFrame"}));
}

TEST_F(SceneFrameTest, APausedSceneRunsNoObjectAndAnObjectMarkedToDeleteIsSkipped) {
  pScene->SetPaused(true);
  pScene->RunOneFrame(0.02f);
  EXPECT_TRUE(gCalls.empty());
  pScene->SetPaused(false);
  Object* pRuntime = MakeObject(Object::kRuntimeIDFlag | 3, pScene);
  AIModel* pOther = Model("Other");
  Handler(pOther, "onActivate");  // raised by the instance's first frame, were it to run
  ASSERT_NE(AI(pRuntime).AddAIInstance(pOther), nullptr);
  pRuntime->SetToBeDeleted(true);
  pObject->SetToBeDeleted(false);
  pScene->RunOneFrame(0.02f);
  EXPECT_EQ(gCalls, (Calls{"Watch.onEnterFrame"}));
}

}  // namespace
}  // namespace Veldra::EngineCore::AIRuntimeTesting
