// A controller's joints: creation and IDs, their defaults in the object's frame and the setters'
// clamps, the library's joints made by the world, and what becomes of joints whose world or other
// object goes away.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/DynamicsTesting.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {
namespace {

using DynamicsTesting::kStep;
using DYNControllerJointsTest = DynamicsTesting::DynamicsTest;

// These tests work on two layers: the controller's own joint records, which the create calls and
// setters change at once, and the library's joints, which the world makes or updates only when a
// frame is stepped. A test adds bodies, creates joints by ID, sets parameters, steps with Frame
// and reads either layer back, pODEJoint being the link between them and null until the library
// joint exists. Calls ending in At take a position in ID order, the others take the ID itself. A
// check of the library layer therefore needs a stepped frame after the last change.
TEST_F(DYNControllerJointsTest, AnIDIsTakenOnceAndFreedByRemovalAndPositionsFollowIDOrder) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  EXPECT_TRUE(p->CreateHingeJoint(7, nullptr));
  EXPECT_FALSE(p->CreateHingeJoint(7, nullptr));
  // All kinds of joint share one set of IDs, so a ball joint cannot take the ID of a hinge either.
  EXPECT_FALSE(p->CreateBallJoint(7, nullptr));
  p->RemoveJoint(7);
  EXPECT_TRUE(p->CreateBallJoint(7, nullptr));
  p->RemoveAllJoints();
  // Created as 9, 2, 5 and then 3, the joints are listed as 2, 3, 5, 9: position 0 is slider 2,
  // position 1 is hinge 3, and position 4 is the first past the end.
  for (unsigned int iID : {9u, 2u, 5u}) ASSERT_TRUE(p->CreateSliderJoint(iID, nullptr));
  EXPECT_TRUE(p->CreateHingeJoint(3, nullptr));
  EXPECT_EQ(p->GetJointTypeAt(0), DYNController::kJointTypeSlider);
  EXPECT_EQ(p->GetJointTypeAt(1), DYNController::kJointTypeHinge);
  EXPECT_EQ(p->GetJointTypeAt(4), 0) << "past the count";

  // Bodies from AddBody already have a shape; a bare controller has none and must refuse the
  // joint.
  DYNController oShapeless;
  EXPECT_FALSE(oShapeless.CreateBallJoint(1, nullptr)) << "no body type";
}

TEST_F(DYNControllerJointsTest, SettersClampAnglesAndStiffnessAndIgnoreJointsOfAnotherKind) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  ASSERT_TRUE(p->CreateHingeJoint(1, nullptr));
  ASSERT_TRUE(p->CreateHinge2Joint(2, nullptr));
  ASSERT_TRUE(p->CreateBallJoint(3, nullptr));
  // The pointer is taken after all three joints exist, and none is added or removed while it is in
  // use, so the checks below read the live record that the setters change.
  DYNController::Joint const* h = p->GetJoint(1);
  EXPECT_EQ(h->fAxis1LowStop, -INFINITY);
  EXPECT_EQ(h->fAxis1StopERP, 0.5f);
  EXPECT_EQ(h->fAxis1StopCFM, 0.01f);
  // Both angles lie outside -pi to pi (about 3.1416) and are stored as the nearer end; the -1 set
  // afterwards is inside the range and stored as given.
  p->SetHingeJointAxisAngleLimitMin(1, -4.0f);
  p->SetHingeJointAxisAngleLimitMax(1, 4.0f);
  EXPECT_EQ(h->fAxis1LowStop, -Math::kPi);
  EXPECT_EQ(h->fAxis1HighStop, Math::kPi);
  p->SetHingeJointAxisAngleLimitMin(1, -1.0f);
  EXPECT_EQ(h->fAxis1LowStop, -1.0f);
  // ERP is held to at most 1 and CFM to at least 0, so 1.5 becomes 1 and -0.2 becomes 0.
  p->SetHingeJointAxisAngleLimitERP(1, 1.5f);
  p->SetHingeJointAxisAngleLimitCFM(1, -0.2f);
  EXPECT_EQ(h->fAxis1StopERP, 1.0f);
  EXPECT_EQ(h->fAxis1StopCFM, 0.0f);
  // Power cannot be negative, but the target speed keeps its sign, since a wheel may be driven
  // either way.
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
  // A quarter turn about Z takes the object's X to world Y and its Y to world -X, so a default
  // computed in the wrong frame cannot pass by chance.
  q.SetAxisAngle(Vector3(0.0f, 0.0f, 1.0f), Math::kPi * 0.5f);
  pA->GetTransform().SetRotation(q, Transform::kSpaceGlobal);
  pA->Update(true);
  DYNController* p = Dyn(pA);
  ASSERT_TRUE(p->CreateSliderJoint(1, nullptr));
  ASSERT_TRUE(p->CreateSliderJoint(2, pB));
  ASSERT_TRUE(p->CreateUniversalJoint(3, pB));
  EXPECT_TRUE(p->GetSliderJointAxisAt(0).IsEqualTo(Vector3(0.0f, 1.0f, 0.0f), 1e-6f));
  // The other object lies along world +X, which in the turned frame is (0, -1, 0); the test turns
  // the axis back to world space before comparing.
  Vector3 vToOther = p->GetSliderJointAxisAt(1);
  pA->GetTransform().LocalToGlobal(vToOther, false, true, false, true);
  EXPECT_TRUE(vToOther.IsEqualTo(Vector3(1.0f, 0.0f, 0.0f), 1e-5f));
  Vector3 vAnchor = p->GetUniversalJointAnchorAt(2);
  // The anchor is a point, so unlike the axis above it is moved as well as turned: half-way from
  // (0, 5, 0) to (4, 5, 0) is (2, 5, 0).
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
  // Only the line of the slide matters here, so either sign of the axis is accepted.
  EXPECT_NEAR(std::fabs(vAxis[0]), 1.0, 1e-5);
  EXPECT_NEAR(vAxis[1], 0.0, 1e-5);
}

TEST_F(DYNControllerJointsTest, AJointToAnObjectWithoutABodyNeverGetsALibraryJoint) {
  Object* pA = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Object* pB = AddNew(0);
  // This object has a controller but no shape, so no body is ever made for the joint's other side.
  ASSERT_TRUE(pB->CreateDYNController());
  ASSERT_TRUE(Dyn(pA)->CreateHingeJoint(1, pB));
  Frame(kStep, 3);
  EXPECT_EQ(Dyn(pA)->GetJoint(1)->pODEJoint, nullptr);
  // The record is kept and still marked as changed after three frames, because nothing could be
  // handed over.
  EXPECT_EQ(Dyn(pA)->GetJoint(1)->iChanged, 1);
}

// The library stops the program on a null axis or a wheel whose axes are parallel, as scripts may
// set them: such a joint is not made, and says why.
TEST_F(DYNControllerJointsTest, AJointWithANullOrParallelAxesIsNotMade) {
  Object* pA = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Object* pB = AddBody(Vector3(2.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pA);
  ASSERT_TRUE(p->CreateHinge2Joint(1, pB));
  // The second axis is made parallel to the first, which keeps its default; the length of 3 shows
  // that direction counts and not only equal vectors.
  p->SetHinge2JointAxis2(1, Vector3(0.0f, 3.0f, 0.0f));
  ASSERT_TRUE(p->CreateHingeJoint(2, nullptr));
  p->SetHingeJointAxis(2, Vector3(0.0f));
  // A valid joint after the two bad ones shows that a refusal skips just that joint and does not
  // end the pass over the list.
  ASSERT_TRUE(p->CreateSliderJoint(3, nullptr));
  Frame(kStep, 2);
  EXPECT_EQ(p->GetJoint(1)->pODEJoint, nullptr);
  EXPECT_EQ(p->GetJoint(2)->pODEJoint, nullptr);
  EXPECT_NE(p->GetJoint(3)->pODEJoint, nullptr);
  // Two frames were stepped, yet each warning is counted once: a refused joint does not report
  // again at every frame.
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
  // The extra reference keeps the object alive while neither scene holds it, and is given back
  // once the other scene has taken it.
  pObject->AddRef();
  ASSERT_TRUE(pScene->RemoveObject(pObject, true));
  ASSERT_TRUE(pOther->AddObject(pObject));
  pObject->Release();
  // Leaving the scene drops the library joint but keeps the record under ID 4, marked as new so
  // that the next world makes it.
  EXPECT_EQ(p->GetJoint(4)->pODEJoint, nullptr);
  EXPECT_TRUE(p->HasNewlyCreatedJoint());
  pScene->Release();  // the old world goes
  pScene = nullptr;
  // The other scene's manager is stepped directly, as the fixture's own scene no longer exists.
  pOther->GetDynamicsManager()->RunOneFrame(kStep);
  dJointID j = p->GetJoint(4)->pODEJoint;
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(dJointGetBody(j, 0), p->GetODEBody());
  EXPECT_EQ(dBodyGetWorld(p->GetODEBody()), pOther->GetDynamicsManager()->GetODEWorld());
  p->RemoveJoint(4);
  pOther->Release();
}

// Limits, stiffness, suspension and motor reach the library's joints at the stepping frame after
// they change; the wheel of a hinge-2 joint turns freely about the joint's axis 2.
TEST_F(DYNControllerJointsTest, ChangedJointParametersReachTheLibraryAndTheWheelSpinsAboutAxis2) {
  Object* pA = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Object* pWheel = AddBody(Vector3(2.0f, 5.0f, 0.0f));
  Object* pC = AddBody(Vector3(0.0f, 5.0f, 2.0f));
  for (Object* p : {pA, pWheel, pC}) Dyn(p)->EnableGravity(false);
  DYNController* p = Dyn(pA);
  ASSERT_TRUE(p->CreateHingeJoint(1, nullptr));
  ASSERT_TRUE(p->CreateHinge2Joint(2, pWheel));
  ASSERT_TRUE(p->CreateUniversalJoint(3, pC));
  // Within each joint every value is different, so a limit sent to the wrong parameter or axis
  // would show up below.
  p->SetHingeJointAxisAngleLimitMin(1, -1.0f);
  p->SetHingeJointAxisAngleLimitMax(1, 1.5f);
  p->SetHingeJointAxisAngleLimitERP(1, 0.3f);
  p->SetHingeJointAxisAngleLimitCFM(1, 0.2f);
  p->SetHinge2JointAxis1AngleLimitMin(2, -0.5f);
  p->SetHinge2JointAxis1AngleLimitMax(2, 0.6f);
  p->SetHinge2JointAxis1AngleLimitERP(2, 0.4f);
  p->SetHinge2JointAxis1AngleLimitCFM(2, 0.05f);
  p->SetHinge2JointAxis1SuspensionERP(2, 0.7f);
  p->SetHinge2JointAxis1SuspensionCFM(2, 0.02f);
  p->SetHinge2JointAxis2MotorTargetSpeed(2, 4.0f);
  p->SetHinge2JointAxis2MotorPower(2, 3.0f);
  p->SetUniversalJointAxis1AngleLimitMin(3, -0.6f);
  p->SetUniversalJointAxis1AngleLimitMax(3, 0.7f);
  p->SetUniversalJointAxis1AngleLimitERP(3, 0.25f);
  p->SetUniversalJointAxis1AngleLimitCFM(3, 0.03f);
  p->SetUniversalJointAxis2AngleLimitMin(3, -0.2f);
  p->SetUniversalJointAxis2AngleLimitMax(3, 0.9f);
  p->SetUniversalJointAxis2AngleLimitERP(3, 0.35f);
  p->SetUniversalJointAxis2AngleLimitCFM(3, 0.04f);
  Frame(kStep);
  dJointID const h = p->GetJoint(1)->pODEJoint;
  dJointID const w = p->GetJoint(2)->pODEJoint;
  dJointID const u = p->GetJoint(3)->pODEJoint;
  ASSERT_TRUE(h && w && u);
  // Each kind of joint has its own library getter with the same signature, so a row carries the
  // getter along with the parameter.
  struct Expected {
    dJointID j;
    dReal (*pGet)(dJointID, int);
    int iParam;
    float fValue;
  };
  auto const Check = [](std::initializer_list<Expected> aRows) {
    for (Expected const& e : aRows) EXPECT_NEAR(e.pGet(e.j, e.iParam), e.fValue, 1e-6) << "parameter " << e.iParam;
  };
  // Parameters ending in 2 belong to the second axis: the hinge-2 joint has its stops on axis 1
  // and its motor on axis 2, while the universal joint has stops on both.
  Check({{h, dJointGetHingeParam, dParamLoStop, -1.0f},
         {h, dJointGetHingeParam, dParamHiStop, 1.5f},
         {h, dJointGetHingeParam, dParamStopERP, 0.3f},
         {h, dJointGetHingeParam, dParamStopCFM, 0.2f},
         {w, dJointGetHinge2Param, dParamLoStop, -0.5f},
         {w, dJointGetHinge2Param, dParamHiStop, 0.6f},
         {w, dJointGetHinge2Param, dParamStopERP, 0.4f},
         {w, dJointGetHinge2Param, dParamStopCFM, 0.05f},
         {w, dJointGetHinge2Param, dParamSuspensionERP, 0.7f},
         {w, dJointGetHinge2Param, dParamSuspensionCFM, 0.02f},
         {w, dJointGetHinge2Param, dParamVel2, 4.0f},
         {w, dJointGetHinge2Param, dParamFMax2, 3.0f},
         {u, dJointGetUniversalParam, dParamLoStop, -0.6f},
         {u, dJointGetUniversalParam, dParamHiStop, 0.7f},
         {u, dJointGetUniversalParam, dParamStopERP, 0.25f},
         {u, dJointGetUniversalParam, dParamStopCFM, 0.03f},
         {u, dJointGetUniversalParam, dParamLoStop2, -0.2f},
         {u, dJointGetUniversalParam, dParamHiStop2, 0.9f},
         {u, dJointGetUniversalParam, dParamStopERP2, 0.35f},
         {u, dJointGetUniversalParam, dParamStopCFM2, 0.04f}});
  dBodyID const pWheelBody = Dyn(pWheel)->GetODEBody();
  // Mode 1 makes the library turn the body by a finite rotation about the given axis, which stays
  // accurate for a fast wheel; the axis must match the joint's axis 2.
  EXPECT_EQ(dBodyGetFiniteRotationMode(pWheelBody), 1);
  dVector3 vSpin, vAxis2;
  dBodyGetFiniteRotationAxis(pWheelBody, vSpin);
  dJointGetHinge2Axis2(w, vAxis2);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(vSpin[i], vAxis2[i], 1e-6) << i;
  EXPECT_NEAR(vSpin[0], 1.0, 1e-6) << "the world X of the object's frame";

  // A change after the joint exists is handed over at the next stepping frame.
  p->SetHingeJointAxisAngleLimitMax(1, 0.5f);
  p->SetHinge2JointAxis2MotorPower(2, 0.0f);
  Frame(kStep);
  // The low stop was not touched, so it must still be -1 after the high stop is handed over; zero
  // power switches the motor off.
  Check({{h, dJointGetHingeParam, dParamHiStop, 0.5f}, {h, dJointGetHingeParam, dParamLoStop, -1.0f},
         {w, dJointGetHinge2Param, dParamFMax2, 0.0f}});
}

// Joints name their other object without holding it: destroying it removes them.
TEST_F(DYNControllerJointsTest, DestroyingAJointsOtherObjectRemovesTheJoint) {
  Object* pA = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Object* pB = AddBody(Vector3(2.0f, 5.0f, 0.0f));
  Object* pC = AddBody(Vector3(4.0f, 5.0f, 0.0f));
  ASSERT_TRUE(Dyn(pA)->CreateHinge2Joint(1, pB));
  ASSERT_TRUE(Dyn(pA)->CreateBallJoint(2, pC));
  // The object to be destroyed is named by joints of two controllers, and pC both owns a joint and
  // is the other object of one, so the removal must tell these roles apart.
  ASSERT_TRUE(Dyn(pC)->CreateHingeJoint(3, pB));
  Frame(kStep);
  pScene->RemoveObject(pB, true);
  EXPECT_EQ(Dyn(pA)->GetJointCount(), 1u);
  // With joint 1 gone, joint 2 moves up to position 0.
  EXPECT_EQ(Dyn(pA)->GetJointOtherObjectAt(0), pC);
  EXPECT_EQ(Dyn(pC)->GetJointCount(), 0u);
  // ID 1 no longer exists, so the setter must find nothing and change nothing, and the following
  // frames must step normally.
  Dyn(pA)->SetHinge2JointAxis2MotorPower(1, 3.0f);
  Frame(kStep, 2);
  EXPECT_NE(Dyn(pA)->GetJoint(2)->pODEJoint, nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
