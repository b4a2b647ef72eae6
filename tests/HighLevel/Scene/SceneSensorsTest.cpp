// Sensor contacts by shape: two objects, one of them running AI, each with one sensor; one frame
// tells whether the shapes met. Turned boxes are placed along or across their own axes, where the
// boxes around the objects meet whether or not the shapes do. The events the contacts raise are
// tested with a running game (Scripting/SceneSensorEventsTest.cpp).

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/AIRuntimeTesting.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"

namespace Veldra::EngineCore::AIRuntimeTesting {
namespace {

using Sensors = ObjectSensorAttributes;

enum Shape { kSphere, kLongBox, kCube };

class SceneSensorsTest : public AIRuntimeTest {
protected:
  // The default sphere (radius 1), a box 6 long on the object's X axis and 1 across, or a unit cube.
  // Long boxes are turned 45 degrees about Y.
  Object* AddSensor(Scene* pScene, unsigned int iID, Shape eShape, Vector3 const& vPlace) {
    Object* p = MakeObject(iID, pScene);
    EXPECT_TRUE(p->CreateSensorAttributes());
    Sensors* pSensors = p->GetSensorAttributes();
    unsigned int i = 0;
    EXPECT_TRUE(pSensors->CreateSensor(i));
    if (eShape != kSphere) {
      pSensors->SetSensorShapeTypeAt(i, Sensors::kShapeBox);
      float const fHalf = eShape == kLongBox ? 3.0f : 0.5f;
      pSensors->SetSensorLocalBoxAt(i, Box(Vector3(-fHalf, -0.5f, -0.5f), Vector3(fHalf, 0.5f, 0.5f)));
    }
    if (eShape == kLongBox) p->GetTransform().SetRotation(Turn(), Transform::kSpaceParent);
    p->GetTransform().SetTranslation(vPlace, Transform::kSpaceParent);
    p->Update(true);
    return p;
  }
  static Quaternion Turn() {
    Quaternion q;
    q.SetAxisAngle(Vector3(0.0f, 1.0f, 0.0f), 0.7853982f);
    return q;
  }
  // The turned box's own axes in the scene (a rotation carries local vectors by its inverse turn).
  static Vector3 TurnedAxis(Vector3 const& v) { return Turn().GetInverse().TransformVector(v); }
};

TEST_F(SceneSensorsTest, ShapesMeetByTheirOwnGeometry) {
  Vector3 const vX = TurnedAxis(Vector3(1.0f, 0.0f, 0.0f));
  Vector3 const vZ = TurnedAxis(Vector3(0.0f, 0.0f, 1.0f));
  // The first object sits at the origin, so the sweep meets it first.
  struct Case {
    char const* pWhat;
    Shape eFirst;
    Shape eSecond;
    Vector3 vSecond;
    bool bMeet;
  } const aCases[] = {
      {"spheres 1.5 apart", kSphere, kSphere, Vector3(1.5f, 0.0f, 0.0f), true},
      {"spheres 2.1 apart on a diagonal", kSphere, kSphere, Vector3(1.5f, 0.0f, 1.5f), false},
      {"sphere off a box's end", kLongBox, kSphere, vX * 3.5f, true},
      {"sphere beside a box", kLongBox, kSphere, vZ * 2.0f, false},
      {"box whose end holds the first sphere", kSphere, kLongBox, vX * -3.5f, true},
      {"box beside the first sphere", kSphere, kLongBox, vZ * -2.0f, false},
      {"cube on a box's axis", kLongBox, kCube, vX * 3.2f, true},
      {"cube beside a box", kLongBox, kCube, vZ * 1.6f, false},
  };
  MakeCurrent();
  int iScene = 0;
  for (Case const& c : aCases) {
    Scene* pScene = MakeScene(("Row" + std::to_string(iScene++)).c_str());
    ASSERT_NE(pScene, nullptr);
    AddSensor(pScene, 1, c.eFirst, Vector3(0.0f));
    Object* pSecond = AddSensor(pScene, 2, c.eSecond, c.vSecond);
    // Only one of the two needs AI.
    pSecond->DestroyAIController();
    ASSERT_TRUE(pSecond->GetBoundingBox().Intersect(pScene->GetObjectWithID(1)->GetBoundingBox())) << c.pWhat;
    pScene->RunOneFrame(0.02f);
    EXPECT_EQ(pScene->GetSensorContactCount(), c.bMeet ? 1u : 0u) << c.pWhat;
  }
}

// Each pair of sensors is a contact of its own, under both sensors' IDs.
TEST_F(SceneSensorsTest, TwoSensorsOfOneObjectMakeTwoContacts) {
  MakeCurrent();
  Scene* pScene = MakeScene("Hall");
  ASSERT_NE(pScene, nullptr);
  AddSensor(pScene, 1, kSphere, Vector3(0.0f));
  Object* pSecond = AddSensor(pScene, 2, kSphere, Vector3(1.5f, 0.0f, 0.0f));
  Sensors* pSensors = pSecond->GetSensorAttributes();
  unsigned int i = 0;
  ASSERT_TRUE(pSensors->CreateSensor(i));
  pSensors->SetSensorIDAt(0, 4);
  pSensors->SetSensorIDAt(i, 9);
  pScene->RunOneFrame(0.02f);
  EXPECT_EQ(pScene->GetSensorContactCount(), 2u);
  // A sensor switched off is met no more: its contact ends in the next frame, the other goes on.
  pSensors->SetSensorActiveAt(i, false);
  pScene->RunOneFrame(0.02f);
  EXPECT_EQ(pScene->GetSensorContactCount(), 1u);
}

// An object the active camera's activation rules leave inactive takes no part in the sweep: the
// contacts it had end in that frame.
TEST_F(SceneSensorsTest, AnObjectThatGoesInactiveEndsItsContacts) {
  MakeCurrent();
  Scene* pScene = MakeScene("Yard");
  ASSERT_NE(pScene, nullptr);
  AddSensor(pScene, 1, kSphere, Vector3(0.0f));
  Object* pSecond = AddSensor(pScene, 2, kSphere, Vector3(1.5f, 0.0f, 0.0f));
  Object* pCamera = MakeObject(3, pScene);
  ASSERT_TRUE(pCamera->CreateCameraAttributes());
  pCamera->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, 50.0f), Transform::kSpaceParent);
  pCamera->Update(true);
  pScene->SetActiveCamera(pCamera);
  pSecond->SetDistanceAutoActivation(true);
  pSecond->SetAutoActivationDistance(1000.0f);
  pScene->RunOneFrame(0.02f);
  ASSERT_TRUE(pSecond->IsActive());
  EXPECT_EQ(pScene->GetSensorContactCount(), 1u);
  pSecond->SetAutoActivationDistance(10.0f);
  pScene->RunOneFrame(0.02f);
  EXPECT_FALSE(pSecond->IsActive());
  EXPECT_EQ(pScene->GetSensorContactCount(), 0u);
  pScene->SetActiveCamera(nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::AIRuntimeTesting
