// The scene's world: fixed-step stepping whatever the frame time, the step and iteration settings,
// the library's memory counted and given back, and the contacts the collision callback makes.

#include "HighLevel/Scene/SceneDynamicsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "HighLevel/Dynamics/DynamicsTesting.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {
namespace {

using DynamicsTesting::kStep;
using SceneDynamicsManagerTest = DynamicsTesting::DynamicsTest;

// Every step adds its length to a controller's time since its last contact: a body alone in the
// world counts the steps run.
TEST_F(SceneDynamicsManagerTest, FramesRunTheWholeStepsTheyOweAndCarryTheRest) {
  struct Case {
    float fFrame;
    int iFrames;
    float fSteps;  // expected after the frames
  };
  for (Case const& c : {Case{1.0f / 60.0f, 1, 2}, Case{1.0f / 60.0f, 3, 6}, Case{1.0f / 240.0f, 1, 0},
                        Case{1.0f / 240.0f, 2, 1}, Case{5.0f, 1, 120}, Case{0.00001f, 10, 0}}) {
    SCOPED_TRACE(c.fFrame);
    World().Reinit();
    Object* pObject = AddBody(Vector3(0.0f, 50.0f * c.fFrame, 0.0f));
    Frame(c.fFrame, c.iFrames);
    EXPECT_NEAR(Dyn(pObject)->GetLastCollisionTime(), c.fSteps * kStep, 1e-4f);
    pScene->RemoveObject(pObject, true);
  }
}

TEST_F(SceneDynamicsManagerTest, AFrameThatCompletesNoStepLeavesTheBodiesWhereTheyWere) {
  Object* pObject = AddBody(Vector3(0.0f, 10.0f, 0.0f));
  // The object shows the pose between the last two steps: after the second step, the first one's.
  Frame(1.0f / 240.0f, 4);
  Vector3 const vAfterStep = Position(pObject);
  EXPECT_LT(vAfterStep.y, 10.0f);
  Frame(1.0f / 240.0f);
  EXPECT_TRUE(Position(pObject).IsEqualTo(vAfterStep, 1e-6f));
  Frame(1.0f / 240.0f);
  EXPECT_LT(Position(pObject).y, vAfterStep.y);
}

TEST_F(SceneDynamicsManagerTest, AWorldWithoutControllersNeverAccumulatesTime) {
  Frame(1.0f / 240.0f);
  EXPECT_NEAR(World().GetAccumulatedTime(), 1.0f / 240.0f, 1e-7f);
  Frame(1.0f / 240.0f);
  EXPECT_EQ(World().GetAccumulatedTime(), 0.0f);
  Frame(0.5f);
  EXPECT_EQ(World().GetAccumulatedTime(), 0.0f);
}

TEST_F(SceneDynamicsManagerTest, IterationsStayWithinOneToAHundredAndReinitRestoresTheDefaults) {
  SceneDynamicsManager& o = World();
  for (auto [iAsked, iStored] : {std::pair{0u, 1u}, {500u, 100u}, {100u, 100u}, {7u, 7u}}) {
    o.SetIterationsPerStep(iAsked);
    EXPECT_EQ(o.GetIterationsPerStep(), iStored) << iAsked;
  }
  o.SetFixedTimeStep(0.02f);
  o.Reinit();
  EXPECT_EQ(o.GetIterationsPerStep(), 10u);
  EXPECT_EQ(o.GetFixedTimeStep(), kStep);
}

// A step of zero or less never ends a frame's loop: the setter keeps the step it had.
TEST_F(SceneDynamicsManagerTest, AStepOfZeroOrLessIsRefusedSoThatAFrameStillEnds) {
  Object* pObject = AddBody(Vector3(0.0f, 10.0f, 0.0f));
  for (float fStep : {0.0f, -1.0f, std::nanf("")}) {
    World().SetFixedTimeStep(fStep);
    ASSERT_EQ(World().GetFixedTimeStep(), kStep) << fStep;
  }
  World().SetFixedTimeStep(0.01f);
  EXPECT_EQ(World().GetFixedTimeStep(), 0.01f);
  Frame(0.02f);
  EXPECT_NEAR(Dyn(pObject)->GetLastCollisionTime(), 0.02f, 1e-6f);
}

// A script may ask for a step of a microsecond or two: a frame would then owe thousands of steps. It
// gets the finest step allowed, runs no more than the bound of steps, and drops the whole steps
// beyond them, so the next frame owes no more than its own; the warning comes once.
TEST_F(SceneDynamicsManagerTest, AFrameRunsNoMoreStepsThanTheBoundAndDropsTheTimeBeyond) {
  Object* pObject = AddBody(Vector3(0.0f, 10.0f, 0.0f));
  World().SetFixedTimeStep(0.0000011f);
  float const fStep = World().GetFixedTimeStep();
  EXPECT_EQ(fStep, SceneDynamicsManager::kMinTimeStep);
  EXPECT_EQ(World().GetMaxStepsPerFrame(), SceneDynamicsManager::kDefaultMaxStepsPerFrame);
  size_t const iWarnings = KernelTesting::gWarnings.size();
  for (unsigned int iBound : {SceneDynamicsManager::kDefaultMaxStepsPerFrame, 10u}) {
    SCOPED_TRACE(iBound);
    World().SetMaxStepsPerFrame(iBound);
    // Every step adds its length to a lone body's time since its last contact.
    float const fBefore = Dyn(pObject)->GetLastCollisionTime();
    Frame(1.0f / 60.0f);
    EXPECT_NEAR((Dyn(pObject)->GetLastCollisionTime() - fBefore) / fStep, float(iBound), 0.05f);
    EXPECT_LT(World().GetAccumulatedTime(), fStep) << "the steps beyond the bound are not owed";
    Frame(1.0f / 60.0f, 2);
    EXPECT_NEAR((Dyn(pObject)->GetLastCollisionTime() - fBefore) / fStep, float(3 * iBound), 0.05f);
  }
  ASSERT_EQ(KernelTesting::gWarnings.size(), iWarnings + 1);
  EXPECT_EQ(KernelTesting::gWarnings.back().rfind("1:Dynamics falls behind: a frame runs at most 120 steps", 0), 0u)
      << KernelTesting::gWarnings.back();
  World().SetMaxStepsPerFrame(0);
  EXPECT_EQ(World().GetMaxStepsPerFrame(), 1u);
  World().Reinit();
  EXPECT_EQ(World().GetMaxStepsPerFrame(), SceneDynamicsManager::kDefaultMaxStepsPerFrame);
}

// The library keeps one block of its own from the first geometry it destroys until it closes.
TEST_F(SceneDynamicsManagerTest, AWorldGivesBackEveryBlockItsLibraryTook) {
  { SceneDynamicsManager oFirst; }
  unsigned int const iCount = Memory::GetAllocCount();
  std::uint64_t const iSize = Memory::GetAllocSize();
  SceneDynamicsManager* pManager = nullptr;
  ASSERT_TRUE(NewObject(pManager));
  ASSERT_NE(pManager->GetODEWorld(), nullptr);
  EXPECT_GT(Memory::GetAllocCount(), iCount + 1) << "the world, space, group and ray are counted blocks";
  DeleteObject(pManager);
  EXPECT_EQ(Memory::GetAllocCount(), iCount);
  EXPECT_EQ(Memory::GetAllocSize(), iSize);
}

TEST_F(SceneDynamicsManagerTest, TouchingBodiesListTheSameContactsWithAFreshCollisionTime) {
  World().Reinit();
  Object* pA = AddBody(Vector3(0.0f, 0.0f, 0.0f));
  Object* pB = AddBody(Vector3(0.0f, 0.8f, 0.0f));
  Dyn(pA)->EnableGravity(false);
  Dyn(pB)->EnableGravity(false);
  Frame(kStep);
  DYNController* a = Dyn(pA);
  DYNController* b = Dyn(pB);
  ASSERT_GT(a->GetLastCollisionContactCount(), 0u);
  ASSERT_EQ(a->GetLastCollisionContactCount(), b->GetLastCollisionContactCount());
  for (unsigned int i = 0; i < a->GetLastCollisionContactCount(); ++i) {
    EXPECT_TRUE(a->GetLastCollisionContactAt(i)->vPosition.IsEqualTo(b->GetLastCollisionContactAt(i)->vPosition, 1e-6f));
    EXPECT_TRUE(a->GetLastCollisionContactAt(i)->vNormal.IsEqualTo(b->GetLastCollisionContactAt(i)->vNormal, 1e-6f));
  }
  EXPECT_EQ(a->GetLastCollisionTime(), 0.0f);
  EXPECT_EQ(b->GetLastCollisionTime(), 0.0f);
}

TEST_F(SceneDynamicsManagerTest, TwoIdleBodiesMakeNoContactUntilOneWakes) {
  Object* pA = AddBody(Vector3(0.0f, 0.0f, 0.0f));
  Object* pB = AddBody(Vector3(0.0f, 0.8f, 0.0f));
  for (Object* p : {pA, pB}) {
    Dyn(p)->SetIdle(true);
    Dyn(p)->SetFriction(p == pA ? 0.5f : 0.25f);
  }
  Frame(kStep, 3);
  EXPECT_EQ(Dyn(pA)->GetLastCollisionContactCount(), 0u);
  EXPECT_EQ(Dyn(pB)->GetLastCollisionContactCount(), 0u);
  EXPECT_TRUE(Dyn(pA)->IsIdle());
  Dyn(pB)->SetIdle(false);
  Frame(kStep);
  EXPECT_GT(Dyn(pA)->GetLastCollisionContactCount(), 0u);
}

// The surface of a contact takes the larger bounce and softness and the smaller friction and bounce
// threshold of its two sides, whichever side asked for them.
TEST_F(SceneDynamicsManagerTest, AContactMixesTheSurfacesOfItsTwoSides) {
  struct Side {
    float fBounce, fThreshold, fFriction;
  };
  struct Case {
    char const* pWhat;
    Side oBall, oFloor;
    bool bBounces, bSlides;
  };
  for (Case const& c : {Case{"the ball's bounce", {0.9f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, true, false},
                        Case{"the floor's bounce", {0.0f, 0.0f, 1.0f}, {0.9f, 0.0f, 1.0f}, true, false},
                        Case{"the smaller threshold", {0.9f, 100.0f, 1.0f}, {0.9f, 0.0f, 1.0f}, true, false},
                        Case{"both thresholds too high", {0.9f, 100.0f, 1.0f}, {0.9f, 100.0f, 1.0f}, false, false},
                        Case{"the ball's zero friction", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, false, true},
                        Case{"the floor's zero friction", {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, false, true}}) {
    SCOPED_TRACE(c.pWhat);
    World().Reinit();
    // A floor nearly flat under the ball, which falls 1.5 onto it.
    Object* pFloor = AddBody(Vector3(0.0f, -20.0f, 0.0f), 20.0f, false);
    Object* pBall = AddBody(Vector3(0.0f, 2.0f, 0.0f));
    Dyn(pBall)->EnableRotations(false);
    for (auto [p, s] : {std::pair{pBall, c.oBall}, {pFloor, c.oFloor}}) {
      Dyn(p)->SetBounce(s.fBounce);
      Dyn(p)->SetBounceThreshold(s.fThreshold);
      Dyn(p)->SetFriction(s.fFriction);
    }
    float fHighestRise = 0.0f;
    for (int i = 0; i < 60; ++i) {
      Frame(1.0f / 60.0f);
      fHighestRise = std::max(fHighestRise, BodyVelocity(pBall).y);
    }
    EXPECT_EQ(fHighestRise > 1.0f, c.bBounces) << fHighestRise;
    if (!c.bBounces) {
      // At rest on the floor: pushed sideways, it keeps its speed only on a frictionless contact.
      Dyn(pBall)->SetLinearVelocity(Vector3(2.0f, 0.0f, 0.0f));
      Frame(1.0f / 60.0f, 30);
      EXPECT_EQ(BodyVelocity(pBall).x > 1.0f, c.bSlides) << BodyVelocity(pBall).x;
    }
    pScene->RemoveObject(pBall, true);
    pScene->RemoveObject(pFloor, true);
  }
}

// A body whose dynamics is off is an immovable obstacle: no contact joint holds it, so the library
// never wakes it through the other body.
TEST_F(SceneDynamicsManagerTest, ABodyWithDynamicsOffTakesNoSideOfItsContacts) {
  Object* pFloor = AddBody(Vector3(0.0f, 0.0f, 0.0f), 1.0f, false);
  Object* pBall = AddBody(Vector3(0.0f, 1.4f, 0.0f), 0.5f);
  Frame(1.0f / 60.0f, 60);
  EXPECT_GT(Dyn(pBall)->GetLastCollisionContactCount(), 0u);
  EXPECT_FALSE(dBodyIsEnabled(Dyn(pFloor)->GetODEBody()));
  EXPECT_TRUE(Position(pFloor).IsEqualTo(Vector3(0.0f), 1e-6f));
  EXPECT_NEAR(Position(pBall).y, 1.5f, 0.05f) << "resting on the obstacle";
}

TEST_F(SceneDynamicsManagerTest, ABallJointSuppressesTheContactsOfItsBodiesUntilItIsRemoved) {
  Object* pA = AddBody(Vector3(0.0f, 0.0f, 0.0f));
  Object* pB = AddBody(Vector3(0.0f, 0.8f, 0.0f));
  for (Object* p : {pA, pB}) Dyn(p)->EnableGravity(false);
  ASSERT_TRUE(Dyn(pA)->CreateBallJoint(1, pB));
  Frame(kStep, 2);
  ASSERT_NE(Dyn(pA)->GetJoint(1)->pODEJoint, nullptr);
  EXPECT_EQ(Dyn(pA)->GetLastCollisionContactCount(), 0u);
  Dyn(pA)->RemoveJoint(1);
  Frame(kStep);
  EXPECT_GT(Dyn(pA)->GetLastCollisionContactCount(), 0u);
}

// The world's record is one byte, read and ignored, and it names no resource.
TEST_F(SceneDynamicsManagerTest, TheRecordIsOneIgnoredByteAndNamesNoResource) {
  File oFile;
  EXPECT_TRUE(World().Save(oFile));
  ASSERT_EQ(oFile.GetLength(), 1u);
  oFile << static_cast<unsigned char>(0xAB);
  oFile.Goto(0);
  unsigned char iByte = 0;
  oFile >> iByte;
  EXPECT_EQ(iByte, 1);
  oFile.Goto(0);
  World().SetIterationsPerStep(7);
  EXPECT_TRUE(World().Load(oFile));
  unsigned char iNext = 0;
  oFile >> iNext;
  EXPECT_EQ(iNext, 0xAB) << "one byte read";
  EXPECT_EQ(World().GetIterationsPerStep(), 7u) << "and nothing taken from it";

  Array<ResourceRef> aList;
  aList.Add(ResourceRef());
  for (bool bOnlyModified : {false, true}) {
    EXPECT_FALSE(World().SearchReferencedResources(Resource::kTypeMesh, aList, bOnlyModified));
    EXPECT_EQ(aList.GetCount(), 1u);
  }
}

TEST_F(SceneDynamicsManagerTest, TheConfigurationIsLoggedOneWordAMessage) {
  SceneDynamicsManager::PrintODEConfiguration();
  EXPECT_EQ(Messages("1:ODE Configuration :"), 1);
  EXPECT_EQ(Messages("1:ODE_double_precision"), 1);
}

}  // namespace
}  // namespace Veldra::EngineCore
