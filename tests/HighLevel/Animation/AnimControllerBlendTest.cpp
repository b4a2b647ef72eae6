// Blending and joint evaluation: level-weighted sums and successive slerps along the short arc, the
// object channel written into the owner's transform, and the joints of a skinned mesh: each joint's
// own set of playbacks, default poses for joints a clip leaves out (or left alone), rotations pulled
// in playback order, the skeleton scale on animated translations only,
// scale tracks ignored by flag, and meshes unseen for over a second left unposed unless forced.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Animation/AnimFiles.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXSkinningData.h"

namespace Veldra::EngineCore::AnimTesting {
namespace {

TEST(AnimControllerBlendKeysTest, LevelsAreNormalisedAndRotationsTakeTheShortArc) {
  AnimController::JointTBlendKey aT[2] = {{0.25f, Vector3(0, 0, 0)}, {0.75f, Vector3(4, 0, 0)}};
  Vector3 const v = AnimController::ComputeFinalTranslation(2, aT);
  EXPECT_FLOAT_EQ(v.x, 3.0f);
  AnimController::JointSBlendKey aOne[1] = {{0.5f, Vector3(2, 3, 4)}};
  EXPECT_FLOAT_EQ(AnimController::ComputeFinalScale(1, aOne).y, 3.0f) << "alone, level 0.5 weighs 1";

  // A quarter turn about Y given with the opposite sign: the blend halfway is an eighth turn.
  float const s = std::sin(0.25f * 3.14159265f), c = std::cos(0.25f * 3.14159265f);
  AnimController::JointRBlendKey aR[2] = {{1.0f, Quaternion(0, 0, 0, 1)}, {1.0f, Quaternion(0, -s, 0, -c)}};
  Quaternion const q = AnimController::ComputeFinalRotation(2, aR);
  EXPECT_NEAR(q.y, std::sin(0.125f * 3.14159265f), 1e-5f);
  EXPECT_NEAR(q.w, std::cos(0.125f * 3.14159265f), 1e-5f);
}

class AnimControllerBlendTest : public AnimFileTest {
protected:
  void SetUp() override {
    AnimFileTest::SetUp();
    // Two root joints: "arm" rests at (0, 1, 0), "leg" at (0, 0, 5).
    pSkeleton = static_cast<GFXSkeleton*>(pFactory->CreateTemporaryResource(Resource::kTypeSkeleton));
    ASSERT_NE(pSkeleton, nullptr);
    ASSERT_TRUE(pSkeleton->AddEmptyJoint(String("arm")));
    ASSERT_TRUE(pSkeleton->AddEmptyJoint(String("leg")));
    ASSERT_TRUE(pSkeleton->GetJointIndex(String("arm"), iArm));
    ASSERT_TRUE(pSkeleton->GetJointIndex(String("leg"), iLeg));
    pSkeleton->SetJointRelativeTranslationAt(iArm, Vector3(0, 1, 0));
    pSkeleton->SetJointRelativeTranslationAt(iLeg, Vector3(0, 0, 5));
    pMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
    ASSERT_NE(pMesh, nullptr);
    pMesh->SetSkeleton(pSkeleton);
    pObject = Object::GetFactory()->CreateObject(Object::kTypeShape, 0u);
    ASSERT_NE(pObject, nullptr);
    ASSERT_TRUE(pObject->GetShapeAttributes()->CreateMeshInstance(pMesh));
    pInstance = pObject->GetShapeAttributes()->GetMeshInstance();
    ASSERT_TRUE(pInstance->HasSkinningData());
    pSkinning = pInstance->GetSkinningData();
    ASSERT_TRUE(pObject->CreateAnimController());
    pController = pObject->GetAnimController();

    // Clip 0 moves the arm to (2, 0, 0) scaled (3, 3, 3), and the object to (7, 8, 9); clip 1 moves
    // the arm to (6, 0, 0).
    std::string const sArm = Channel({{1, Curve(1, Vector3Keys({{0, {2, 0, 0}}, {10, {2, 0, 0}}}))},
                                      {3, Curve(1, Vector3Keys({{0, {3, 3, 3}}}))}});
    std::string const sRoot = Channel({{1, Curve(1, Vector3Keys({{0, {7, 8, 9}}}))}});
    ASSERT_NE(LoadClip("Reach", ClipFile(4, {{Crc32::Compute("arm"), "arm", sArm}, {Crc32::Compute("root"), "root", sRoot}})),
              nullptr);
    ASSERT_NE(LoadMove("Wave", "arm", 0, 10, {6, 0, 0}), nullptr);
    AnimBank* pBank = LoadBank("Arms", BankFile(2, {{0, "Reach"}, {1, "Wave"}}));
    ASSERT_NE(pBank, nullptr);
    pController->SetAnimBank(pBank);
    // Inside the range, where frames of dt 0 leave the cursor.
    pController->SetPlaybackCursor(0, 5.0f);
    pController->ChangePlaybackMode(0, AnimController::kPlaybackModeOnce);
  }
  void TearDown() override {
    if (pObject) pObject->Release();
    if (pMesh) pMesh->Release();
    if (pSkeleton) pSkeleton->Release();
    AnimFileTest::TearDown();
  }
  void SeenNow() { pInstance->SetLastRenderTime(Now()); }
  float Now() const { return oKernel.GetMainTimer() ? oKernel.GetMainTimer()->GetElapsed() : 0.0f; }
  // Puts the joints somewhere no clip or default puts them.
  void Scramble() {
    pSkinning->Lock(GFXSkinningData::kLockModeWrite);
    pSkinning->SetJointRelativeTranslationAt(iArm, Vector3(9, 9, 9));
    pSkinning->SetJointRelativeTranslationAt(iLeg, Vector3(9, 9, 9));
    pSkinning->Unlock();
  }
  Vector3 Arm() const { return pSkinning->GetJointAbsoluteTranslationAt(iArm); }
  Vector3 Leg() const { return pSkinning->GetJointAbsoluteTranslationAt(iLeg); }

  GFXSkeleton* pSkeleton = nullptr;
  GFXMesh* pMesh = nullptr;
  Object* pObject = nullptr;
  GFXMeshInstance* pInstance = nullptr;
  GFXSkinningData* pSkinning = nullptr;
  AnimController* pController = nullptr;
  unsigned char iArm = 0, iLeg = 0;
};

TEST_F(AnimControllerBlendTest, TheObjectChannelMovesTheOwner) {
  pController->ChangePlaybackLevel(0, 0.5f);
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(pObject->GetTransform().GetTranslation(Transform::kSpaceParent) == Vector3(0, 0, 0)) << "no object channel";
  pController->SetObjectChannel(String("root"));
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(pObject->GetTransform().GetTranslation(Transform::kSpaceParent) == Vector3(7, 8, 9));
  // All levels below 1e-6: nothing changes.
  pObject->GetTransform().SetTranslation(Vector3(1, 1, 1), Transform::kSpaceParent);
  pController->ChangePlaybackLevel(0, 0.0f);
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(pObject->GetTransform().GetTranslation(Transform::kSpaceParent) == Vector3(1, 1, 1));
}

TEST_F(AnimControllerBlendTest, JointsBlendTheirChannelsAndDefaultPoses) {
  SeenNow();
  pController->SetIgnoreScaleTracks(false);
  // Channel 0 alone, leaving out joints it does not animate.
  Scramble();
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(2, 0, 0));
  EXPECT_TRUE(Leg() == Vector3(9, 9, 9)) << "flag 0x4: the leg keeps its values";
  EXPECT_TRUE(pSkinning->GetJointAbsoluteScaleAt(iArm) == Vector3(3, 3, 3));

  // Without flag 0x4 the leg takes its default pose; the skeleton scale doubles animated
  // translations only.
  pController->ChangePlaybackIgnoreNotAnimatedChannels(0, false);
  pController->ChangeSkeletonScale(0, 2.0f);
  Scramble();
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(4, 0, 0));
  EXPECT_TRUE(Leg() == Vector3(0, 0, 5));
  pController->ChangeSkeletonScale(0, 1.0f);

  // Two channels at 0.25 and 0.75: (2,0,0) and (6,0,0) give (5,0,0).
  pController->ChangeClip(1, 1);
  pController->SetPlaybackCursor(1, 10.0f);
  pController->ChangePlaybackLevel(0, 0.25f);
  pController->ChangePlaybackLevel(1, 0.75f);
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_NEAR(Arm().x, 5.0f, 1e-5f);
  // The second clip has no scale track: its share pulls the arm's scale towards the default.
  EXPECT_NEAR(pSkinning->GetJointAbsoluteScaleAt(iArm).x, 0.25f * 3 + 0.75f * 1, 1e-5f);

  // Flag 0x2: every scale is the default one.
  pController->SetIgnoreScaleTracks(true);
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(pSkinning->GetJointAbsoluteScaleAt(iArm) == Vector3(1, 1, 1));
}

// Every joint blends the playbacks that reach it, each set of playbacks normalised on its own: a
// playback that leaves a joint out either gives that joint's default pose its share or stays out of
// its blend (flag 0x4), rotations are pulled in playback order, and no playback at all leaves the
// joints alone. Clip 2 turns the arm a quarter about Y and holds the leg at (0, 0, 1).
TEST_F(AnimControllerBlendTest, EachJointBlendsThePlaybacksThatReachIt) {
  float const fQuarter = 0.5f * 3.14159265f;
  auto const Keys = [](float fAngle) {
    std::string s;
    for (unsigned int f : {0u, 10u}) {
      s += U32(f) + F32(0) + F32(std::sin(0.5f * fAngle)) + F32(0) + F32(std::cos(0.5f * fAngle));
    }
    return s;
  };
  std::string const sArm = Channel({{2, Curve(2, Keys(fQuarter))}});
  std::string const sLeg = Channel({{1, Curve(1, Vector3Keys({{0, {0, 0, 1}}, {10, {0, 0, 1}}}))}});
  ASSERT_NE(LoadClip("Turn", ClipFile(4, {{Crc32::Compute("arm"), "arm", sArm}, {Crc32::Compute("leg"), "leg", sLeg}})),
            nullptr);
  AnimBank* pBank = LoadBank("Turns", BankFile(2, {{0, "Reach"}, {1, "Wave"}, {2, "Turn"}}));
  ASSERT_NE(pBank, nullptr);
  pController->SetAnimBank(pBank);
  pController->SetIgnoreScaleTracks(false);
  SeenNow();

  struct Playback {
    unsigned int iClip;
    float fLevel;
    bool bIgnoreNotAnimated;
    float fSkeletonScale;
  };
  struct Case {
    char const* sWhat;
    std::vector<Playback> aPlaybacks;  // on channels 0, 1, ...; the others silent
    Vector3 vArm;
    float fArmDegrees;  // about Y
    float fArmScale;
    Vector3 vLeg;
  };
  Case const aCases[] = {
      // Reach moves the arm to (2, 0, 0) scaled 3; the arm rests at (0, 1, 0), the leg at (0, 0, 5).
      {"one playback at half level weighs all", {{2, 0.5f, true, 1.0f}}, Vector3(0, 1, 0), 90.0f, 1.0f,
       Vector3(0, 0, 1)},
      {"the leg's set is Turn alone", {{0, 0.25f, true, 1.0f}, {2, 0.75f, true, 1.0f}}, Vector3(0.5f, 0.75f, 0),
       67.5f, 1.5f, Vector3(0, 0, 1)},
      {"Reach gives the leg its rest pose by a quarter", {{0, 0.25f, false, 1.0f}, {2, 0.75f, true, 1.0f}},
       Vector3(0.5f, 0.75f, 0), 67.5f, 1.5f, Vector3(0, 0, 2)},
      {"three equal shares, turned, rested, turned: 60 then 70 degrees",
       {{2, 1.0f, true, 1.0f}, {0, 1.0f, true, 1.0f}, {2, 1.0f, true, 1.0f}}, Vector3(2.0f / 3, 2.0f / 3, 0), 70.0f,
       5.0f / 3, Vector3(0, 0, 1)},
      {"the same shares rested first: 30 then 50 degrees",
       {{0, 1.0f, true, 1.0f}, {2, 1.0f, true, 1.0f}, {2, 1.0f, true, 1.0f}}, Vector3(2.0f / 3, 2.0f / 3, 0), 50.0f,
       5.0f / 3, Vector3(0, 0, 1)},
      {"the skeleton scale doubles animated translations, not rest ones", {{2, 1.0f, true, 2.0f}}, Vector3(0, 1, 0),
       90.0f, 1.0f, Vector3(0, 0, 2)},
      {"no level above 1e-6: the joints stay", {{2, 1e-7f, true, 1.0f}}, Vector3(9, 9, 9), 0.0f, 1.0f,
       Vector3(9, 9, 9)},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.sWhat);
    for (unsigned char k = 0; k < 8; ++k) {
      Playback const p = k < c.aPlaybacks.size() ? c.aPlaybacks[k] : Playback{0, 0.0f, true, 1.0f};
      pController->ChangeClip(k, p.iClip);
      pController->ChangePlaybackMode(k, AnimController::kPlaybackModeOnce);
      pController->SetPlaybackCursor(k, 5.0f);
      pController->ChangePlaybackLevel(k, p.fLevel);
      pController->ChangePlaybackIgnoreNotAnimatedChannels(k, p.bIgnoreNotAnimated);
      pController->ChangeSkeletonScale(k, p.fSkeletonScale);
    }
    Scramble();
    pSkinning->Lock(GFXSkinningData::kLockModeWrite);
    pSkinning->SetJointRelativeRotationAt(iArm, Quaternion(0, 0, 0, 1));
    pSkinning->SetJointRelativeScaleAt(iArm, Vector3(1, 1, 1));
    pSkinning->Unlock();
    pController->RunOneFrame(0.0f, nullptr, false);
    EXPECT_NEAR(Arm().x, c.vArm.x, 1e-5f);
    EXPECT_NEAR(Arm().y, c.vArm.y, 1e-5f);
    EXPECT_NEAR(Arm().z, c.vArm.z, 1e-5f);
    Quaternion const q = pSkinning->GetJointAbsoluteRotationAt(iArm);
    float const fHalf = 0.5f * c.fArmDegrees * 3.14159265f / 180.0f;
    EXPECT_NEAR(q.y, std::sin(fHalf), 1e-5f);
    EXPECT_NEAR(q.w, std::cos(fHalf), 1e-5f);
    EXPECT_NEAR(pSkinning->GetJointAbsoluteScaleAt(iArm).x, c.fArmScale, 1e-5f);
    EXPECT_NEAR(Leg().x, c.vLeg.x, 1e-5f);
    EXPECT_NEAR(Leg().y, c.vLeg.y, 1e-5f);
    EXPECT_NEAR(Leg().z, c.vLeg.z, 1e-5f);
  }
}

// The controller remembers where it found each joint's channel and keys; edits of the clip between
// frames (a channel sorted before the joint's, a key between the joint's, the joint's channel gone)
// are followed all the same.
TEST_F(AnimControllerBlendTest, EditsOfAClipBetweenFramesAreFollowed) {
  SeenNow();
  AnimClip* pReach = pController->GetAnimBank()->GetClip(0);
  ASSERT_NE(pReach, nullptr);
  unsigned int const iArmID = Crc32::Compute("arm");
  ASSERT_NE(iArmID, 0u);
  Scramble();
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(2, 0, 0));
  ASSERT_TRUE(pReach->AddChannel(iArmID - 1, String("before")));
  Scramble();
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(2, 0, 0)) << "the arm's channel moved along the table";
  ASSERT_TRUE(pReach->GetChannel(iArmID)->GetTrack(AnimTrack::kTypeTranslation)->GetCurve().AddKey(5, Vector3(4, 0, 0)));
  Scramble();
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(4, 0, 0)) << "the cursor at 5 is on the new key";
  pReach->RemoveChannel(iArmID);
  Scramble();
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(9, 9, 9)) << "without its channel the arm keeps its values";
}

TEST_F(AnimControllerBlendTest, AMeshUnseenForASecondAndAHalfIsNotPosedUnlessAsked) {
  pInstance->SetLastRenderTime(Now() - 1.5f);
  Scramble();
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(9, 9, 9));
  pController->RunOneFrame(0.0f, nullptr, true);
  EXPECT_TRUE(Arm() == Vector3(2, 0, 0)) << "forced";
  Scramble();
  pController->SetUpdateJointsEvenIfNotVisible(true);
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(2, 0, 0)) << "flag 0x1";
  pController->SetUpdateJointsEvenIfNotVisible(false);
  Scramble();
  SeenNow();
  pController->RunOneFrame(0.0f, nullptr, false);
  EXPECT_TRUE(Arm() == Vector3(2, 0, 0)) << "seen just now";
}

}  // namespace
}  // namespace Veldra::EngineCore::AnimTesting
