// The scene frame: which objects run and which are told of their activation, with and without an
// active camera, and the music that runs while the scene is paused.

#include <gtest/gtest.h>

#include "HighLevel/AI/AIRuntimeTesting.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"

namespace Veldra::EngineCore::AIRuntimeTesting {
namespace {

// Each test runs a scene one frame at a time and compares the calls recorded in gCalls, in order,
// with an expected list. The setup puts one object in the scene, with an AI model handling
// activation, frame and deactivation events, so a change of state shows both in IsActive and in
// the recorded calls. Because the list keeps growing, tests clear it just before the step they
// measure.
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
    // Drops whatever that first frame recorded, so each test starts from an empty list with an
    // initialised instance.
    gCalls.clear();
  }

  Scene* pScene = nullptr;
  Object* pObject = nullptr;
};

// Deactivation is reported at once, before a frame runs. The next frame makes the object active
// again, yet only onEnterFrame is expected, with no onActivate before it.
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
  // The object is already active now, so a second onActivate here would mean the event is raised
  // every frame instead of on the change.
  pScene->RunOneFrame(0.02f);
  EXPECT_EQ(gCalls, (Calls{"Watch.onEnterFrame"}));
}

// The camera at the origin looking down -Z: objects ahead are in its frustum, those behind are not.
TEST_F(SceneFrameTest, DistanceAndFrustumDecideWhoIsActiveAndADistanceEqualToTheLimitIsTooFar) {
  Object* pCamera = pScene->CreateObject(Object::kTypeCamera);
  ASSERT_NE(pCamera, nullptr);
  ASSERT_NE(pCamera->GetCameraAttributes(), nullptr);
  pCamera->GetCameraAttributes()->ComputeMatrices(1.0f, 0);
  pScene->SetActiveCamera(pCamera);
  // With the camera at the origin, the distance is the absolute z: 10 against a limit of 10 is
  // inactive, 10 against 10.01 is active. With both flags set, both tests must pass, so z = -30
  // fails a limit of 20 though it lies ahead.
  struct {
    char const* pName;
    Vector3 oPlace;
    unsigned int iFlags;
    float fDistance;
    bool bActive;
  } const aCases[] = {
      {"at the limit", Vector3(0, 0, -10), Object::kFlagDistanceAutoActivation, 10.0f, false},
      {"inside the limit", Vector3(0, 0, -10), Object::kFlagDistanceAutoActivation, 10.01f, true},
      {"behind, by distance only", Vector3(0, 0, 5), Object::kFlagDistanceAutoActivation, 10.0f, true},
      {"behind, by frustum", Vector3(0, 0, 5), Object::kFlagFrustumAutoActivation, 0.0f, false},
      {"ahead, by frustum", Vector3(0, 0, -30), Object::kFlagFrustumAutoActivation, 0.0f, true},
      {"ahead but too far", Vector3(0, 0, -30),
       Object::kFlagFrustumAutoActivation | Object::kFlagDistanceAutoActivation, 20.0f, false},
      {"clipped only", Vector3(0, 0, 50), Object::kFlagDistanceClipping, 0.0f, true},
  };
  for (auto const& c : aCases) {
    // The cases share one object, so flags left from the previous row would otherwise affect this
    // one.
    pObject->UnsetFlags(Object::kFlagDistanceAutoActivation | Object::kFlagFrustumAutoActivation |
                        Object::kFlagDistanceClipping);
    pObject->SetFlags(c.iFlags);
    pObject->SetAutoActivationDistance(c.fDistance);
    pObject->GetTransform().SetTranslation(c.oPlace, Transform::kSpaceParent);
    pObject->Update(true);
    // Starting from the opposite state forces a transition in every row; otherwise a row whose
    // state already matched would record no activation or deactivation call.
    pObject->SetActive(!c.bActive);
    gCalls.clear();
    pScene->RunOneFrame(0.02f);
    EXPECT_EQ(pObject->IsActive(), c.bActive) << c.pName;
    Calls const aExpected = c.bActive ? Calls{"Watch.onActivate", "Watch.onEnterFrame"} : Calls{"Watch.onDeactivate"};
    EXPECT_EQ(gCalls, aExpected) << c.pName;
  }
}

TEST_F(SceneFrameTest, APausedSceneRunsNoObjectAndAnObjectMarkedToDeleteIsSkipped) {
  pScene->SetPaused(true);
  pScene->RunOneFrame(0.02f);
  EXPECT_TRUE(gCalls.empty());
  // The pause has to end first, or it alone would explain the silence of the object marked below.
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
