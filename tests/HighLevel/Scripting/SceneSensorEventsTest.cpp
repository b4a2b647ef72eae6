// Sensor events in a running game: four runtime objects with one sphere sensor each in the user's
// scene, two of them running the Tester model, whose handlers log every event they hear
// (Scripts/SensorEvents_*.lua) as "<event> <own object> <own sensor> <other object> <other sensor>".
// Events raised in a frame are handled in the next one.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class SceneSensorEventsTest : public ScriptGameTest {
protected:
  // Objects 1 and 2 run the model; 3 and 4 do not. Sensor IDs are 5 to 8. Object 1 starts at the
  // origin and 2 overlaps it; 3 and 4 overlap each other far away.
  void Build(ModelRecipe const& oRecipe) {
    ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    ASSERT_EQ(gDoneCount, 1) << Report();
    pScene = pGame->GetCurrentPlayerScene();
    ASSERT_NE(pScene, nullptr);
    auto* pModel = static_cast<AIModel*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeAIModel, "Tester"));
    ASSERT_NE(pModel, nullptr);
    float const aX[4] = {0.0f, 1.5f, 100.0f, 101.0f};
    for (int i = 0; i < 4; ++i) {
      Object* p = AddRuntimeObject();
      ASSERT_NE(p, nullptr);
      if (i < 2) {
        ASSERT_TRUE(p->CreateAIController());
        p->GetAIController()->AddAIInstance(pModel);
      }
      ASSERT_TRUE(p->CreateSensorAttributes());
      unsigned int iIndex = 0;
      ASSERT_TRUE(p->GetSensorAttributes()->CreateSensor(iIndex));
      p->GetSensorAttributes()->SetSensorIDAt(iIndex, static_cast<unsigned char>(5 + i));
      ASSERT_TRUE(pScene->AddObject(p));
      MoveTo(i + 1, aX[i]);
    }
    pModel->Release();
  }
  void MoveTo(int iObject, float x) {
    Object* p = gObjects[iObject - 1];
    p->GetTransform().SetTranslation(Vector3(x, 0.0f, 0.0f), Transform::kSpaceParent);
    p->Update(true);
  }
  // One frame; the sensor events it handled, sorted.
  std::vector<std::string> Frame() {
    KernelTesting::gMessages.clear();
    RunFrames(1);
    std::vector<std::string> aEvents;
    for (std::string const& s : KernelTesting::gMessages) {
      for (char const* pEvent : {"5:Begin ", "5:During ", "5:End "}) {
        if (s.rfind(pEvent, 0) == 0) aEvents.push_back(s.substr(2));
      }
    }
    std::sort(aEvents.begin(), aEvents.end());
    return aEvents;
  }

  static ModelRecipe Recipe() {
    return ModelRecipe({{"onInit", "SensorEvents.lua"},
                      {"onSensorCollisionBegin", "SensorEvents_onSensorCollisionBegin.lua"},
                      {"onSensorCollision", "SensorEvents_onSensorCollision.lua"},
                      {"onSensorCollisionEnd", "SensorEvents_onSensorCollisionEnd.lua"}},
                     {}, {"Level"});
  }

  Scene* pScene = nullptr;
};

using V = std::vector<std::string>;

TEST_F(SceneSensorEventsTest, AOneFrameOverlapBeginsAndEndsForEachSideWithItsOwnSensorFirst) {
  ASSERT_NO_FATAL_FAILURE(Build(Recipe()));
  EXPECT_EQ(Frame(), V{}) << "the first overlap is heard in the next frame";
  // Objects without AI make no contact of their own.
  EXPECT_EQ(pScene->GetSensorContactCount(), 1u);
  MoveTo(2, 5.0f);
  EXPECT_EQ(Frame(), (V{"Begin 1 5 2 6", "Begin 2 6 1 5", "During 1 5 2 6", "During 2 6 1 5"})) << Report();
  EXPECT_EQ(Frame(), (V{"End 1 5 2 6", "End 2 6 1 5"})) << Report();
  EXPECT_EQ(Frame(), V{});
  EXPECT_EQ(pScene->GetSensorContactCount(), 0u);
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(SceneSensorEventsTest, ASwappedSweepOrderKeysTheContactAnew) {
  ASSERT_NO_FATAL_FAILURE(Build(Recipe()));
  MoveTo(1, 3.0f);
  MoveTo(2, 4.0f);
  Frame();
  Frame();
  EXPECT_EQ(Frame(), (V{"During 1 5 2 6", "During 2 6 1 5"})) << Report();
  // Object 2 is now the nearer to the origin, and meets object 1 first.
  MoveTo(1, 4.0f);
  MoveTo(2, 3.0f);
  EXPECT_EQ(Frame(), (V{"During 1 5 2 6", "During 2 6 1 5"})) << Report();
  EXPECT_EQ(Frame(), (V{"Begin 1 5 2 6", "Begin 2 6 1 5", "During 1 5 2 6", "During 2 6 1 5", "End 1 5 2 6",
                        "End 2 6 1 5"}))
      << Report();
}

TEST_F(SceneSensorEventsTest, ACustomHandlerOfTheEventsNameHearsNothing) {
  ModelRecipe oRecipe = Recipe();
  oRecipe.aCustomHandlers = {"onSensorCollision"};
  ASSERT_NO_FATAL_FAILURE(Build(oRecipe));
  Frame();
  MoveTo(2, 5.0f);
  EXPECT_EQ(Frame(), (V{"Begin 1 5 2 6", "Begin 2 6 1 5"})) << Report();
  EXPECT_EQ(Frame(), (V{"End 1 5 2 6", "End 2 6 1 5"})) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
