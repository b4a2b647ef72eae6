// The `dynamics` package in a running game: Scripts/DynamicsBodies.lua drives the bodies and joints of
// runtime objects, and the controllers it leaves are read back here.

#include <gtest/gtest.h>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_DynamicsTest = ScriptGameTest;

// The script does the work and makes its own checks; the test then reads the controllers for what
// a script cannot see, such as radians, joint keys and partner pointers.
TEST_F(AIScriptAPI_DynamicsTest, BodiesAndJointsFollowTheirRulesAndAnglesArriveInRadians) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "DynamicsBodies.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pObject = AddRuntimeObject();
  AddRuntimeObject();
  // Kept because its state matters at the end: it has no controller any more, yet a joint still
  // points to it.
  Object* pOther = AddRuntimeObject();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_FALSE(pOther->HasDYNController());

  DYNController* p = pObject->GetDYNController();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetSphereBodyRadius(), 2.0f);
  DYNController::Joint const* pDoor = p->GetJoint(Crc32::Compute("door"));
  ASSERT_NE(pDoor, nullptr);
  // A stop at minus half a turn, held in radians and compared exactly.
  EXPECT_EQ(pDoor->fAxis1LowStop, -Math::kPi);
  EXPECT_EQ(pDoor->fAxis1HighStop, Math::kPi);
  EXPECT_EQ(pDoor->fAxis1StopERP, 1.0f);
  ASSERT_NE(p->GetJoint(0), nullptr) << "no name: key 0";
  DYNController::Joint const* pBall = p->GetJoint(Crc32::Compute("ball"));
  ASSERT_NE(pBall, nullptr);
  EXPECT_EQ(pBall->pOtherObject, nullptr) << "an other end without a controller is the world";
  EXPECT_TRUE(pBall->vAnchor.IsNull()) << "a hinge setter on a ball joint";
  // The axis keeps its length of 2, so it is not normalized on the way in.
  EXPECT_TRUE(p->GetJoint(Crc32::Compute("slider"))->vAxis1.IsEqualTo(Vector3(0.0f, 2.0f, 0.0f), 1e-6f));
  DYNController::Joint const* pWheel = p->GetJoint(Crc32::Compute("wheel"));
  ASSERT_NE(pWheel, nullptr);
  EXPECT_EQ(pWheel->pOtherObject, pOther) << "it keeps its end, which lost its controller";
  EXPECT_EQ(pWheel->fMotorPower, 0.0f);
  // Minus a quarter turn: an angle of -90 degrees in radians. The sign is kept, while the motor
  // power above is 0.
  EXPECT_NEAR(pWheel->fMotorTargetSpeed, -Math::kPi / 2.0f, 1e-6f);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
