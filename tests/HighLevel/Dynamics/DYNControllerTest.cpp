// A dynamics controller: its settings and their rules, body shapes, forces, damping, limits and the
// guard box as the stepped world shows them, the kinematic mass, and its record.

#include "HighLevel/Dynamics/DYNController.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "HighLevel/Dynamics/DynamicsTesting.h"
#include "HighLevel/Object/ObjectTesting.h"
#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {
namespace {

using DynamicsTesting::kStep;
using DYNControllerTest = DynamicsTesting::DynamicsTest;

// Some tests use a bare controller outside any world, to check stored settings, copying and the
// saved record; the others add bodies to the fixture's scene and step it with Frame. Setters store
// a value, and the library's body is made or updated from it at a stepped frame, so a test sets,
// steps and then reads the controller, the object's position or the library's body. One kStep is
// one simulation step of 1/120 second, from which the expected speeds below are worked out.
TEST_F(DYNControllerTest, ANewControllerHasItsDefaultsAndSettersKeepTheirRules) {
  DYNController o;
  EXPECT_EQ(o.GetDirtyMask(), 0xFF3FFFFFu);
  EXPECT_EQ(o.GetOptions(), 0x28);
  EXPECT_EQ(o.GetMass(), 75.0f);
  EXPECT_EQ(o.GetSoftness(), 0.00001f);
  EXPECT_EQ(o.GetLinearVelocityLimit(), 9999.0f);
  EXPECT_EQ(o.GetAngularVelocityLimit(), 999.0f);
  EXPECT_TRUE(o.GetGuardBox().GetMax().IsEqualTo(Vector3(9999.0f), 1e-6f));
  o.SetMass(-5.0f);
  EXPECT_EQ(o.GetMass(), 0.0f);
  // Each component is clamped on its own: the negative ones become 0 while 0.5 stays.
  o.SetLinearDamping(-1.0f, 0.5f, -2.0f);
  EXPECT_TRUE(o.GetLinearDamping().IsEqualTo(Vector3(0.0f, 0.5f, 0.0f), 1e-6f));
  // NaN compares false with every number, so a plain test for less than zero would let it through;
  // it must end as 0.
  o.SetBounce(std::nanf(""));
  EXPECT_EQ(o.GetBounce(), 0.0f);
  o.SetAutoIdleTime(-1.0f);
  EXPECT_EQ(o.GetAutoIdleTime(), -1.0f) << "stored unchanged";
  o.SetBodyOffset(Vector3(0.0f, 1.0f, 0.0f));
  // A new mask has only bits 22 and 23 clear, and none of the setters above, the body offset
  // included, raises them.
  EXPECT_EQ(o.GetDirtyMask(), 0xFF3FFFFFu);
}

TEST_F(DYNControllerTest, AShapeOfTheSameDimensionsIsKeptAndAnyOtherReplacesTheBodyAndItsJoints) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f), 2.0f);
  DYNController* p = Dyn(pObject);
  ASSERT_TRUE(p->CreateHingeJoint(7, nullptr));
  Frame(kStep);
  dBodyID pBody = p->GetODEBody();
  ASSERT_NE(pBody, nullptr);
  // Asking for the radius it already has must leave the body and its joint alone, as making a new
  // body would lose both.
  p->CreateSphereBody(2.0f);
  EXPECT_EQ(p->GetODEBody(), pBody);
  EXPECT_EQ(p->GetJointCount(), 1u);
  // The radius is stored as 2 again, yet -2 counts as another dimension: the old body and joint go
  // at once, and the new body waits for a stepped frame.
  p->CreateSphereBody(-2.0f);
  EXPECT_EQ(p->GetODEBody(), nullptr);
  EXPECT_EQ(p->GetJointCount(), 0u);
  EXPECT_EQ(p->GetSphereBodyRadius(), 2.0f);
  EXPECT_TRUE(p->HasNewlyCreatedBody());
  p->CreateCapsuleBody(0.5f, 2.0f, DYNController::kAxisZ);
  EXPECT_EQ(p->GetCapsuleBodyAxis(), DYNController::kAxisZ);
  p->CreateBoxBody(Vector3(-1.0f, 2.0f, -3.0f));
  EXPECT_TRUE(p->GetBoxBodySize().IsEqualTo(Vector3(1.0f, 2.0f, 3.0f), 1e-6f));
}

// A shape change makes a new body: the settings already handed over reach it again.
TEST_F(DYNControllerTest, ABodyMadeAgainForANewShapeKeepsTheSwitchesThatWereSet) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  p->EnableDynamics(false);
  // This frame hands the switch over to the first body. Without it the change would still be
  // pending, and the test would not show that it is sent again to the second one.
  Frame(kStep);
  ASSERT_FALSE(dBodyIsEnabled(p->GetODEBody()));
  p->CreateBoxBody(Vector3(1.0f));
  Frame(kStep, 3);
  ASSERT_NE(p->GetODEBody(), nullptr);
  EXPECT_FALSE(dBodyIsEnabled(p->GetODEBody()));
  // Gravity is on, so an unchanged height also shows that the new body was never moved.
  EXPECT_NEAR(Position(pObject).y, 5.0f, 1e-6f);
}

TEST_F(DYNControllerTest, CompositeBodiesCentreTheirPartsAndAnswerNeutrallyPastTheirCount) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  EXPECT_FALSE(p->AddCompositeBodySphereGeom(Vector3(0.0f), 1.0f)) << "not composite yet";
  p->CreateCompositeBody();
  EXPECT_FALSE(p->FinalizeCompositeBody()) << "no part yet";
  ASSERT_TRUE(p->AddCompositeBodySphereGeom(Vector3(0.0f, 1.0f, 0.0f), 0.5f));
  ASSERT_TRUE(p->FinalizeCompositeBody());
  Frame(kStep);
  // With a single part the centre lies at that part's offset and not at the object's origin.
  EXPECT_TRUE(p->GetCompositeCenter().IsEqualTo(Vector3(0.0f, 1.0f, 0.0f), 1e-5f));
  p->CreateCompositeBody();
  ASSERT_TRUE(p->AddCompositeBodySphereGeom(Vector3(0.0f, -1.0f, 0.0f), 0.5f));
  // A part was added but not finalized; destroying the body must empty the part list too.
  p->DestroyBody();
  EXPECT_EQ(p->GetCompositeBodyGeomCount(), 0u);
  p->CreateSphereBody(1.0f);
  p->CreateCompositeBody();
  ASSERT_TRUE(p->AddCompositeBodySphereGeom(Vector3(0.0f, 1.0f, 0.0f), 0.5f));
  // A capsule of length 0 has the volume of a sphere of the same radius, so both parts weigh the
  // same and the centre falls half-way between y = 1 and y = -1.
  ASSERT_TRUE(p->AddCompositeBodyCapsuleGeom(Vector3(0.0f, -1.0f, 0.0f), 0.5f, 0.0f, DYNController::kAxisY));
  ASSERT_TRUE(p->FinalizeCompositeBody());
  Frame(kStep);
  EXPECT_TRUE(p->GetCompositeCenter().IsEqualTo(Vector3(0.0f), 1e-5f));
  // Past the count: neutral answers, nothing read past the list.
  for (unsigned int i : {2u, 1000u, 0xFFFFFFFFu}) {
    // Two parts make 2 the first index past the end; 0xFFFFFFFF would wrap to 0 in a check that
    // adds one to the index.
    EXPECT_EQ(p->GetCompositeBodyGeomTypeAt(i), 0);
    EXPECT_TRUE(p->GetCompositeBodyGeomOffsetAt(i).IsNull());
    EXPECT_TRUE(p->GetCompositeBodyBoxGeomSizeAt(i).IsNull());
    EXPECT_EQ(p->GetCompositeBodySphereGeomRadiusAt(i), 0.0f);
    EXPECT_EQ(p->GetCompositeBodyCapsuleGeomLengthAt(i), 0.0f);
    EXPECT_EQ(p->GetLastCollisionContactAt(i), nullptr);
  }
  EXPECT_EQ(p->GetCompositeBodyGeomTypeAt(1), DYNController::kBodyTypeCapsule);
}

// The library's capsules lie along their Z axis: the controller turns them onto the asked one.
TEST_F(DYNControllerTest, ACapsuleLiesAlongItsAxisAndACopyTakesTheSettingsButNotTheBody) {
  for (unsigned char iAxis : {DYNController::kAxisX, DYNController::kAxisY, DYNController::kAxisZ}) {
    SCOPED_TRACE(int(iAxis));
    // The axis values serve as 0, 1 and 2 here, which puts the capsules 10 apart so that they do
    // not touch.
    Object* pObject = AddBody(Vector3(10.0f * iAxis, 50.0f, 0.0f));
    DYNController* p = Dyn(pObject);
    p->CreateCapsuleBody(0.5f, 2.0f, iAxis);
    EXPECT_EQ(p->GetCapsuleBodyAxis(), iAxis);
    Frame(kStep);
    ASSERT_NE(p->GetODEBody(), nullptr);
    dReal aBox[6];
    dGeomGetAABB(dBodyGetFirstGeom(p->GetODEBody()), aBox);
    // The box holds a minimum and a maximum for each axis. Along the capsule it spans the length 2
    // plus two caps of radius 0.5, which is 3; across it spans 1.
    for (unsigned int k = 0; k < 3; ++k) EXPECT_NEAR(aBox[2 * k + 1] - aBox[2 * k], k == iAxis ? 3.0 : 1.0, 1e-3) << k;
  }
  Object* pSource = AddBody(Vector3(0.0f, 80.0f, 0.0f));
  DYNController* p = Dyn(pSource);
  p->SetFriction(0.25f);
  p->SetAngularVelocityLimit(3.0f);
  ASSERT_TRUE(p->CreateBallJoint(1, nullptr));
  Frame(kStep);
  DYNController oCopy;
  EXPECT_FALSE(oCopy.Copy(nullptr));
  ASSERT_TRUE(oCopy.Copy(p));
  EXPECT_EQ(oCopy.GetBodyType(), DYNController::kBodyTypeSphere);
  EXPECT_EQ(oCopy.GetFriction(), 0.25f);
  EXPECT_EQ(oCopy.GetAngularVelocityLimit(), 3.0f);
  // The joint and the body belong to the source and its world; the copy starts without either,
  // with every dirty bit set so that all its settings are handed over to a body of its own.
  EXPECT_EQ(oCopy.GetJointCount(), 0u);
  EXPECT_EQ(oCopy.GetODEBody(), nullptr);
  EXPECT_EQ(oCopy.GetDirtyMask(), 0xFFFFFFFFu);
}

TEST_F(DYNControllerTest, APonctualForceActsDuringOneStepAndAConstantOneDuringEveryStepOfAFrame) {
  Object* pObject = AddBody(Vector3(0.0f, 50.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  // The first frame makes the body, so the speed read next is a baseline that already includes one
  // step of gravity.
  Frame(kStep);
  float const fBefore = p->GetLinearVelocity().y;
  p->AddPonctualForce(Vector3(0.0f, 120.0f, 0.0f));
  Frame(kStep);
  // The speed rises by the full 120 within one step, not by 120/120 = 1, so this force acts as a
  // change of speed; gravity takes off 9.81/120, about 0.082.
  EXPECT_NEAR(p->GetLinearVelocity().y - fBefore, 120.0f - 9.81f / 120.0f, 1e-3f);
  EXPECT_TRUE(p->GetPonctualForce().IsNull());

  p->EnableGravity(false);
  // A frame passes before the new baseline is read, so that the gravity switch has reached the
  // body.
  Frame(kStep);
  float const fStart = p->GetLinearVelocity().y;
  p->AddConstantForce(Vector3(0.0f, 120.0f, 0.0f));
  Frame(2.0f * kStep);
  // Here the force is spread over time: 120/120 = 1 for each step, and the frame holds two steps.
  EXPECT_NEAR(p->GetLinearVelocity().y - fStart, 2.0f, 1e-3f);
  EXPECT_TRUE(p->GetConstantForce().IsNull());
  Frame(2.0f * kStep);
  EXPECT_NEAR(p->GetLinearVelocity().y - fStart, 2.0f, 1e-3f) << "applied in the next stepping frame only";
}

TEST_F(DYNControllerTest, DampingLimitAndGuardBoxActAfterEveryStep) {
  // Damping 0.5 multiplies each component by 1 - 0.5/120 per step; 200 stops the body at once.
  Object* pObject = AddBody(Vector3(0.0f, 50.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  p->EnableGravity(false);
  p->SetLinearDamping(0.5f, 0.5f, 0.5f);
  p->SetLinearVelocity(Vector3(10.0f, 0.0f, 0.0f));
  Frame(kStep);
  // One step gives 10 * 0.99583 = 9.9583 and the next 9.9168, so the factor applies to the speed
  // already damped.
  EXPECT_NEAR(p->GetLinearVelocity().x, 10.0f * (1.0f - 0.5f / 120.0f), 1e-4f);
  Frame(kStep);
  EXPECT_NEAR(p->GetLinearVelocity().x, 10.0f * (1.0f - 0.5f / 120.0f) * (1.0f - 0.5f / 120.0f), 1e-4f);
  // The factor would be 1 - 200/120, about -0.67, and would throw the body backwards; it is held
  // at 0 instead.
  p->SetLinearDamping(200.0f, 200.0f, 200.0f);
  Frame(kStep);
  EXPECT_EQ(p->GetLinearVelocity().x, 0.0f);

  // A falling body never reports more than its limit.
  Object* pFalling = AddBody(Vector3(20.0f, 50.0f, 0.0f));
  Dyn(pFalling)->SetLinearVelocityLimit(5.0f);
  // The 120 frames cover two seconds, in which free fall would reach about 19.6, so the limit of 5
  // is met early and must then hold on each frame.
  for (int i = 0; i < 120; ++i) {
    Frame(1.0f / 60.0f);
    ASSERT_LE(Dyn(pFalling)->GetLinearVelocity().Length(), 5.0f + 1e-4f) << i;
  }

  // Leaving the box through x = 10: put back at 10, the library's x velocity gone, the stored kept.
  Object* pBoxed = AddBody(Vector3(9.9f, -20.0f, 0.0f));
  DYNController* b = Dyn(pBoxed);
  b->EnableGravity(false);
  b->SetGuardBox(Box(Vector3(-10.0f, -30.0f, -10.0f), Vector3(10.0f, 30.0f, 10.0f)));
  b->EnableGuardBox(true);
  b->SetLinearVelocity(Vector3(12.0f, 0.0f, 1.0f));
  // At speed 12 the body moves 0.1 a step: from 9.9 it reaches the wall at 10 in the first step
  // and passes it in the second.
  Frame(kStep, 2);
  EXPECT_NEAR(Position(pBoxed).x, 10.0f, 1e-5f);
  // Only the component through the wall is cleared; the slide along z goes on.
  EXPECT_EQ(BodyVelocity(pBoxed).x, 0.0f);
  EXPECT_NEAR(BodyVelocity(pBoxed).z, 1.0f, 1e-5f);
  EXPECT_NEAR(b->GetLinearVelocity().x, 12.0f, 1e-4f);
}

TEST_F(DYNControllerTest, TheLargestFiniteMassMakesAKinematicBodyThatGravityDoesNotMove) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  Dyn(pObject)->SetMass(FLT_MAX);
  Frame(kStep, 10);
  ASSERT_NE(Dyn(pObject)->GetODEBody(), nullptr);
  EXPECT_TRUE(dBodyIsKinematic(Dyn(pObject)->GetODEBody()));
  EXPECT_NEAR(Position(pObject).y, 5.0f, 1e-6f);
  // The same object must become dynamic again when its mass does, and ten steps of gravity lower
  // it by about 0.04, enough to see.
  Dyn(pObject)->SetMass(2.0f);
  Frame(kStep, 10);
  EXPECT_FALSE(dBodyIsKinematic(Dyn(pObject)->GetODEBody()));
  EXPECT_LT(Position(pObject).y, 5.0f);
}

TEST_F(DYNControllerTest, AMoveByAScriptPlacesTheBodyWithoutInterpolation) {
  Object* pObject = AddBody(Vector3(0.0f, 5.0f, 0.0f));
  DYNController* p = Dyn(pObject);
  p->SetBodyOffset(Vector3(0.0f, 1.0f, 0.0f));
  p->EnableGravity(false);
  Frame(kStep);
  dReal const* v = dBodyGetPosition(p->GetODEBody());
  EXPECT_NEAR(v[1], 6.0, 1e-6) << "the body's centre lies at the offset";
  Place(pObject, Vector3(3.0f, 2.0f, 1.0f));
  // The extra half step would normally place the object between two states, for example at y = 3.5
  // between 5 and 2; after a move by hand it must stand exactly at the new place.
  Frame(1.5f * kStep);
  EXPECT_TRUE(Position(pObject).IsEqualTo(Vector3(3.0f, 2.0f, 1.0f), 1e-5f));
  // The body follows with its offset: 2 + 1 = 3.
  EXPECT_NEAR(dBodyGetPosition(p->GetODEBody())[1], 3.0, 1e-5);
}

TEST_F(DYNControllerTest, SaveThenLoadRestoresTheRecordAndAnOldRecordNothing) {
  DYNController o;
  o.CreateCompositeBody();
  o.AddCompositeBodyBoxGeom(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.5f, 0.25f, 2.0f));
  o.AddCompositeBodyCapsuleGeom(Vector3(-1.0f), 0.5f, 3.0f, DYNController::kAxisX);
  o.SetBodyOffset(Vector3(0.0f, 0.5f, 0.0f));
  o.EnableDynamics(true);
  o.EnableGuardBox(true);
  o.SetMass(12.0f);
  o.SetFriction(0.3f);
  o.SetSoftness(0.02f);
  o.SetBounce(0.4f);
  o.SetBounceThreshold(1.5f);
  o.SetLinearDamping(0.1f, 0.2f, 0.3f);
  o.SetAngularDamping(0.4f, 0.5f, 0.6f);
  o.SetLinearVelocityLimit(42.0f);
  o.SetAngularVelocityLimit(7.0f);
  o.SetAutoIdleLinearThreshold(0.2f);
  o.SetAutoIdleAngularThreshold(0.3f);
  o.SetAutoIdleTime(2.0f);
  o.SetGuardBox(Box(Vector3(-1.0f, -2.0f, -3.0f), Vector3(4.0f, 5.0f, 6.0f)));
  File oFile;
  ASSERT_TRUE(o.Save(oFile));
  std::vector<std::uint8_t> const aRecord = ObjectTesting::Contents(oFile);

  DYNController oBack;
  File oIn;
  ObjectTesting::Fill(oIn, aRecord);
  ASSERT_TRUE(oBack.Load(oIn, 42));
  // The read must end exactly at the record's end, or whatever is stored after it would be read
  // from the wrong place.
  EXPECT_EQ(oIn.GetOffset(), aRecord.size());
  EXPECT_EQ(oBack.GetBodyType(), DYNController::kBodyTypeComposite);
  ASSERT_EQ(oBack.GetCompositeBodyGeomCount(), 2u);
  EXPECT_TRUE(oBack.GetCompositeBodyBoxGeomSizeAt(0).IsEqualTo(Vector3(0.5f, 0.25f, 2.0f), 1e-6f));
  EXPECT_TRUE(oBack.GetCompositeBodyGeomOffsetAt(1).IsEqualTo(Vector3(-1.0f), 1e-6f));
  EXPECT_EQ(oBack.GetCompositeBodyCapsuleGeomLengthAt(1), 3.0f);
  EXPECT_TRUE(oBack.GetBodyOffset().IsEqualTo(Vector3(0.0f, 0.5f, 0.0f), 1e-6f));
  EXPECT_EQ(oBack.GetOptions(), o.GetOptions());
  EXPECT_EQ(oBack.GetMass(), 12.0f);
  EXPECT_EQ(oBack.GetFriction(), 0.3f);
  EXPECT_EQ(oBack.GetSoftness(), 0.02f);
  EXPECT_EQ(oBack.GetBounce(), 0.4f);
  EXPECT_EQ(oBack.GetBounceThreshold(), 1.5f);
  EXPECT_TRUE(oBack.GetLinearDamping().IsEqualTo(Vector3(0.1f, 0.2f, 0.3f), 1e-6f));
  EXPECT_TRUE(oBack.GetAngularDamping().IsEqualTo(Vector3(0.4f, 0.5f, 0.6f), 1e-6f));
  EXPECT_EQ(oBack.GetLinearVelocityLimit(), 42.0f);
  // The limit was set to 7 before saving, so the default here shows that loading leaves it alone.
  EXPECT_EQ(oBack.GetAngularVelocityLimit(), 999.0f) << "not in the record";
  EXPECT_EQ(oBack.GetAutoIdleLinearThreshold(), 0.2f);
  EXPECT_EQ(oBack.GetAutoIdleAngularThreshold(), 0.3f);
  EXPECT_EQ(oBack.GetAutoIdleTime(), 2.0f);
  EXPECT_TRUE(oBack.GetGuardBox().GetMin().IsEqualTo(Vector3(-1.0f, -2.0f, -3.0f), 1e-6f));
  EXPECT_TRUE(oBack.GetGuardBox().GetMax().IsEqualTo(Vector3(4.0f, 5.0f, 6.0f), 1e-6f));
  // All bits are set after loading, so that a body made later receives every restored setting.
  EXPECT_EQ(oBack.GetDirtyMask(), 0xFFFFFFFFu);
  File oAgain;
  oBack.Save(oAgain);
  // Saving again must give the same bytes, which also covers record fields not compared one by one
  // above.
  EXPECT_EQ(ObjectTesting::Contents(oAgain), aRecord);

  DYNController oOld;
  File oOldIn;
  ObjectTesting::Fill(oOldIn, aRecord);
  // Load still succeeds for the older version: the record is passed over, the controller keeps its
  // defaults, and the caller can go on reading after it.
  ASSERT_TRUE(oOld.Load(oOldIn, 30));
  EXPECT_EQ(oOldIn.GetOffset(), aRecord.size()) << "skipped by its size";
  EXPECT_EQ(oOld.GetBodyType(), DYNController::kBodyTypeNone);
  EXPECT_EQ(oOld.GetMass(), 75.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore
