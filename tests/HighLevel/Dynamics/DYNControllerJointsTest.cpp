// A controller's joints: creation and IDs, their defaults in the object's frame and the setters'
// clamps, the library's joints made by the world, and what becomes of joints whose world or other
// object goes away.

#include <gtest/gtest.h>

#include <cmath>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/DynamicsTesting.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {
namespace {

using DynamicsTesting::kStep;
using DYNControllerJointsTest = DynamicsTesting::DynamicsTest;

TEST_F(DYNControllerJointsTest, AnIDIsTakenOnceAndFreedByRemovalAndPositionsFollowIDOrder) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  EXPECT_TRUE(p->CreateHingeJoint(7, nullptr));
  EXPECT_FALSE(p->CreateHingeJoint(7, nullptr));
  EXPECT_FALSE(p->CreateBallJoint(7, nullptr));
  p->RemoveJoint(7);
  EXPECT_TRUE(p->CreateBallJoint(7, nullptr));
  p->RemoveAllJoints();
  for (unsigned int iID : {9u, 2u, 5u}) ASSERT_TRUE(p->CreateSliderJoint(iID, nullptr));
  EXPECT_TRUE(p->CreateHingeJoint(3, nullptr));
  EXPECT_EQ(p->GetJointTypeAt(0), DYNController::kJointTypeSlider);
  EXPECT_EQ(p->GetJointTypeAt(1), DYNController::kJointTypeHinge);
  EXPECT_EQ(p->GetJointTypeAt(4), 0) << "past the count";

  DYNController oShapeless;
  EXPECT_FALSE(oShapeless.CreateBallJoint(1, nullptr)) << "no body type";
}

TEST_F(DYNControllerJointsTest, SettersClampAnglesAndStiffnessAndIgnoreJointsOfAnotherKind) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  ASSERT_TRUE(p->CreateHingeJoint(1, nullptr));
  ASSERT_TRUE(p->CreateHinge2Joint(2, nullptr));
  ASSERT_TRUE(p->CreateBallJoint(3, nullptr));
  DYNController::Joint const* h = p->GetJoint(1);
  EXPECT_EQ(h->fAxis1LowStop, -INFINITY);
  EXPECT_EQ(h->fAxis1StopERP, 0.5f);
  EXPECT_EQ(h->fAxis1StopCFM, 0.01f);
  p->SetHingeJointAxisAngleLimitMin(1, -4.0f);
  p->SetHingeJointAxisAngleLimitMax(1, 4.0f);
  EXPECT_EQ(h->fAxis1LowStop, -Math::kPi);
  EXPECT_EQ(h->fAxis1HighStop, Math::kPi);
  p->SetHingeJointAxisAngleLimitMin(1, -1.0f);
  EXPECT_EQ(h->fAxis1LowStop, -1.0f);
  p->SetHingeJointAxisAngleLimitERP(1, 1.5f);
  p->SetHingeJointAxisAngleLimitCFM(1, -0.2f);
  EXPECT_EQ(h->fAxis1StopERP, 1.0f);
  EXPECT_EQ(h->fAxis1StopCFM, 0.0f);
  p->SetHinge2JointAxis2MotorPower(2, -10.0f);
  p->SetHinge2JointAxis2MotorTargetSpeed(2, -3.0f);
  EXPECT_EQ(p->GetJoint(2)->fMotorPower, 0.0f);
  EXPECT_EQ(p->GetJoint(2)->fMotorTargetSpeed, -3.0f);
  p->SetHingeJointAnchor(3, Vector3(1.0f));
  EXPECT_TRUE(p->GetJoint(3)->vAnchor.IsNull()) << "a hinge setter on a ball joint";
}

TEST_F(DYNControllerJointsTest, DefaultsLieInTheObjectsFrameAndASliderAloneSlidesAlongItsOwnY) {
  Object* pA = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Object* pB = AddBody(Vector3(4.0f, 5.0f, 0.0f));
  Quaternion q;
  q.SetAxisAngle(Vector3(0.0f, 0.0f, 1.0f), Math::kPi * 0.5f);
  pA->GetTransform().SetRotation(q, Transform::kSpaceGlobal);
  pA->Update(true);
  DYNController* p = Dyn(pA);
  ASSERT_TRUE(p->CreateSliderJoint(1, nullptr));
  ASSERT_TRUE(p->CreateSliderJoint(2, pB));
  ASSERT_TRUE(p->CreateUniversalJoint(3, pB));
  EXPECT_TRUE(p->GetSliderJointAxisAt(0).IsEqualTo(Vector3(0.0f, 1.0f, 0.0f), 1e-6f));
  Vector3 vToOther = p->GetSliderJointAxisAt(1);
  pA->GetTransform().LocalToGlobal(vToOther, false, true, false, true);
  EXPECT_TRUE(vToOther.IsEqualTo(Vector3(1.0f, 0.0f, 0.0f), 1e-5f));
  Vector3 vAnchor = p->GetUniversalJointAnchorAt(2);
  pA->GetTransform().LocalToGlobal(vAnchor, true, true, false, true);
  EXPECT_TRUE(vAnchor.IsEqualTo(Vector3(2.0f, 5.0f, 0.0f), 1e-5f)) << "half-way between the objects";

  // Made by the world: the slider alone slides along the object's own Y axis, turned to world -X.
  p->EnableGravity(false);
  p->RemoveJoint(2);
  p->RemoveJoint(3);
  Frame(kStep);
  dJointID j = p->GetJoint(1)->pODEJoint;
  ASSERT_NE(j, nullptr);
  dVector3 vAxis;
  dJointGetSliderAxis(j, vAxis);
  EXPECT_NEAR(std::fabs(vAxis[0]), 1.0, 1e-5);
  EXPECT_NEAR(vAxis[1], 0.0, 1e-5);
}

TEST_F(DYNControllerJointsTest, AJointToAnObjectWithoutABodyNeverGetsALibraryJoint) {
  Object* pA = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Object* pB = AddNew(0);
  ASSERT_TRUE(pB->CreateDYNController());
  ASSERT_TRUE(Dyn(pA)->CreateHingeJoint(1, pB));
  Frame(kStep, 3);
  EXPECT_EQ(Dyn(pA)->GetJoint(1)->pODEJoint, nullptr);
  EXPECT_EQ(Dyn(pA)->GetJoint(1)->iChanged, 1);
}

// The library stops the program on a null axis or a wheel whose axes are parallel, as scripts may
// set them: such a joint is not made, and says why.
TEST_F(DYNControllerJointsTest, AJointWithANullOrParallelAxesIsNotMade) {
  Object* pA = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Object* pB = AddBody(Vector3(2.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pA);
  ASSERT_TRUE(p->CreateHinge2Joint(1, pB));
  p->SetHinge2JointAxis2(1, Vector3(0.0f, 3.0f, 0.0f));
  ASSERT_TRUE(p->CreateHingeJoint(2, nullptr));
  p->SetHingeJointAxis(2, Vector3(0.0f));
  ASSERT_TRUE(p->CreateSliderJoint(3, nullptr));
  Frame(kStep, 2);
  EXPECT_EQ(p->GetJoint(1)->pODEJoint, nullptr);
  EXPECT_EQ(p->GetJoint(2)->pODEJoint, nullptr);
  EXPECT_NE(p->GetJoint(3)->pODEJoint, nullptr);
  EXPECT_EQ(Warnings("1:Dynamics joint 1 not created: its axes are null or parallel"), 1);
  EXPECT_EQ(Warnings("1:Dynamics joint 2 not created: its axes are null or parallel"), 1);
}

// The object moves to another scene: its joints are made again in the new scene's world, and
// nothing is left in the old one, which may go first.
TEST_F(DYNControllerJointsTest, AnObjectMovedToAnotherSceneGetsItsJointsInTheNewWorld) {
  Scene* pOther = oKernel.GetSceneFactory()->GetScene("Other");
  ASSERT_NE(pOther, nullptr);
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  ASSERT_TRUE(p->CreateBallJoint(4, nullptr));
  Frame(kStep);
  ASSERT_NE(p->GetJoint(4)->pODEJoint, nullptr);
  pObject->AddRef();
  ASSERT_TRUE(pScene->RemoveObject(pObject, true));
  ASSERT_TRUE(pOther->AddObject(pObject));
  pObject->Release();
  EXPECT_EQ(p->GetJoint(4)->pODEJoint, nullptr);
  EXPECT_TRUE(p->HasNewlyCreatedJoint());
  pScene->Release();  // the old world goes
  pScene = nullptr;
  pOther->GetDynamicsManager()->RunOneFrame(kStep);
  dJointID j = p->GetJoint(4)->pODEJoint;
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(dJointGetBody(j, 0), p->GetODEBody());
  EXPECT_EQ(dBodyGetWorld(p->GetODEBody()), pOther->GetDynamicsManager()->GetODEWorld());
  p->RemoveJoint(4);
  pOther->Release();
}

// Joints name their other object without holding it: destroying it removes them.
TEST_F(DYNControllerJointsTest, DestroyingAJointsOtherObjectRemovesTheJoint) {
  Object* pA = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Object* pB = AddBody(Vector3(2.0f, 5.0f, 0.0f));
  Object* pC = AddBody(Vector3(4.0f, 5.0f, 0.0f));
  ASSERT_TRUE(Dyn(pA)->CreateHinge2Joint(1, pB));
  ASSERT_TRUE(Dyn(pA)->CreateBallJoint(2, pC));
  ASSERT_TRUE(Dyn(pC)->CreateHingeJoint(3, pB));
  Frame(kStep);
  pScene->RemoveObject(pB, true);
  EXPECT_EQ(Dyn(pA)->GetJointCount(), 1u);
  EXPECT_EQ(Dyn(pA)->GetJointOtherObjectAt(0), pC);
  EXPECT_EQ(Dyn(pC)->GetJointCount(), 0u);
  Dyn(pA)->SetHinge2JointAxis2MotorPower(1, 3.0f);
  Frame(kStep, 2);
  EXPECT_NE(Dyn(pA)->GetJoint(2)->pODEJoint, nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
