// The skinning data: the pose recomputed on unlock (parents first, scale not inherited, runtime
// offsets and overrides), the blending matrices, the joints' box, read locks that recompute nothing,
// and controlled instances (copied by key, never linked into a cycle).

#include "LowLevel/Graphics/GFXSkinningData.h"

#include <gtest/gtest.h>

#include <vector>

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

class GFXSkinningDataTest : public Testing::MemoryBaselineTest {
protected:
  void TearDown() override {
    for (RefCounter* p : aHeld) p->Release();
    MemoryBaselineTest::TearDown();
  }
  // A skeleton of those joints (by name), each child of the previous one, posed at its offset from it.
  GFXSkeleton* MakeSkeleton(std::vector<char const*> const& aNames, std::vector<Vector3> const& aOffsets) {
    GFXSkeleton* pSkeleton = nullptr;
    EXPECT_TRUE(NewObject(pSkeleton));
    aHeld.push_back(pSkeleton);
    for (char const* pName : aNames) pSkeleton->AddEmptyJoint(String(pName));
    Vector3 oAbsolute(0.0f);
    for (unsigned int i = 0; i < aNames.size(); ++i) {
      unsigned char j = 0;
      pSkeleton->GetJointIndex(String(aNames[i]), j);
      pSkeleton->SetJointParent(j, i == 0 ? GFXSkeleton::kNoParent : pSkeleton->GetJointAt(Index(pSkeleton, aNames[i - 1])));
      pSkeleton->SetJointRelativeTranslationAt(j, aOffsets[i]);
      oAbsolute += aOffsets[i];
      pSkeleton->SetJointAbsoluteTranslationAt(j, oAbsolute);
    }
    return pSkeleton;
  }
  static unsigned char Index(GFXSkeleton const* pSkeleton, char const* pName) {
    unsigned char i = 0;
    pSkeleton->GetJointIndex(String(pName), i);
    return i;
  }
  GFXSkinningData* MakeData(GFXSkeleton* pSkeleton) {
    GFXSkinningData* pData = nullptr;
    EXPECT_TRUE(GFXSkinningData::Create(pData));
    aHeld.push_back(pData);
    pData->SetSkeleton(pSkeleton);
    return pData;
  }
  std::vector<RefCounter*> aHeld;
};

TEST_F(GFXSkinningDataTest, TheRestPoseGivesIdentityBlendingAndChildrenFollowTheirParents) {
  GFXSkeleton* pSkeleton = MakeSkeleton({"hip", "knee"}, {Vector3(0, 1, 0), Vector3(1, 0, 0)});
  GFXSkinningData* pData = MakeData(pSkeleton);
  unsigned char const iHip = Index(pSkeleton, "hip"), iKnee = Index(pSkeleton, "knee");
  ASSERT_EQ(pData->GetJointsCount(), 2u);
  EXPECT_EQ(pData->GetJointParentIndexAt(iKnee), iHip);
  EXPECT_EQ(pData->GetJointParentIndexAt(iHip), GFXSkinningData::kNoParent);
  for (unsigned char j : {iHip, iKnee}) {
    float const* m = pData->GetJointBlendingMatrixAt(j);
    for (unsigned int k = 0; k < 16; ++k) EXPECT_NEAR(m[k], k % 5 == 0 ? 1.0f : 0.0f, 1e-6f) << int(j) << " " << k;
  }
  EXPECT_TRUE(pData->GetJointAbsoluteTranslationAt(iKnee) == Vector3(1, 1, 0));
  EXPECT_TRUE(pData->GetJointsBoundingBox().GetMax() == Vector3(1, 1, 0));

  // The parent's scale stretches the child's offset only; a root ignores its runtime offset.
  pData->Lock(GFXSkinningData::kLockModeWrite);
  pData->SetJointRelativeScaleAt(iHip, Vector3(2.0f));
  pData->SetJointRuntimeTranslationAt(iHip, Vector3(5.0f));
  pData->Unlock();
  EXPECT_TRUE(pData->GetJointAbsoluteTranslationAt(iKnee) == Vector3(2, 1, 0));
  EXPECT_TRUE(pData->GetJointAbsoluteScaleAt(iKnee) == Vector3(1.0f));
  EXPECT_TRUE(pData->GetJointAbsoluteTranslationAt(iHip) == Vector3(0, 1, 0));
  Matrix44 const& m = pData->GetJointBlendingMatrixAt(iKnee);
  // The knee's bind position (1, 1, 0) goes where the knee is now.
  EXPECT_NEAR(m[12] + m[0] * 1 + m[4] * 1, 2.0f, 1e-5f);

  // A read lock's unlock recomputes nothing.
  pData->Lock(GFXSkinningData::kLockModeRead);
  pData->SetJointRelativeTranslationAt(iKnee, Vector3(7, 0, 0));
  pData->Unlock();
  EXPECT_TRUE(pData->GetJointAbsoluteTranslationAt(iKnee) == Vector3(2, 1, 0));
}

// Turned joints compose as the engine's transforms do (a child's global matrix is its parent's
// global matrix times its local one), and a vertex bound to a joint in the bind pose follows the
// joint wherever it turns and moves.
TEST_F(GFXSkinningDataTest, TurnedJointsComposeAsTransformsAndBoundVerticesFollowThem) {
  GFXSkeleton* pSkeleton = MakeSkeleton({"hip", "knee", "toe"}, {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 2)});
  unsigned char const iHip = Index(pSkeleton, "hip"), iKnee = Index(pSkeleton, "knee"), iToe = Index(pSkeleton, "toe");
  auto Turn = [](Vector3 const& oAxis, float fAngle) {
    Quaternion q;
    q.SetAxisAngle(oAxis, fAngle);
    return q;
  };
  Quaternion const oHipTurn = Turn(Vector3(0, 1, 0), 1.5707964f);
  Quaternion const oKneeTurn = Turn(Vector3(1, 0, 0), 0.6f);
  Quaternion const oKneeOrientation = Turn(Vector3(0, 0, 1), -0.4f);
  Quaternion const oToeBind = Turn(Vector3(1, 1, 0), 0.9f);
  pSkeleton->SetJointRelativeOrientationAt(iKnee, oKneeOrientation);
  pSkeleton->SetJointAbsoluteRotationAt(iToe, oToeBind);
  GFXSkinningData* pData = MakeData(pSkeleton);
  Vector3 const oRuntime(0.5f, 0.25f, -1.0f);
  pData->Lock(GFXSkinningData::kLockModeWrite);
  pData->SetJointRelativeRotationAt(iHip, oHipTurn);
  pData->SetJointRelativeRotationAt(iKnee, oKneeTurn);
  pData->SetJointRuntimeTranslationAt(iToe, oRuntime);
  pData->Unlock();

  Matrix44 oHip, oKnee, oToe, oLocal;
  oHip.CreateTransfo(Vector3(0, 1, 0), oHipTurn);
  oKnee = oHip * oLocal.CreateTransfo(Vector3(1, 0, 0), oKneeOrientation * oKneeTurn);
  oToe = oKnee * oLocal.CreateTransfo(Vector3(0, 0, 2), Quaternion(0, 0, 0, 1));
  // The runtime offset is taken in the toe's own turned frame.
  Vector3 const oToePosition = oToe.TransformVector34(Vector3(0.0f)) + oToe.TransformVector33(oRuntime);
  struct Case {
    unsigned char iJoint;
    Matrix44 const* pGlobal;
    Vector3 oPosition;
  };
  Case const aCases[] = {{iHip, &oHip, Vector3(0, 1, 0)},
                         {iKnee, &oKnee, oKnee.TransformVector34(Vector3(0.0f))},
                         {iToe, &oToe, oToePosition}};
  for (Case const& oCase : aCases) {
    Vector3 const& t = pData->GetJointAbsoluteTranslationAt(oCase.iJoint);
    EXPECT_TRUE(t.IsEqualTo(oCase.oPosition, 1e-5f)) << int(oCase.iJoint) << ": " << t.x << " " << t.y << " " << t.z;
    Matrix44 oTurn;
    oTurn.CreateRotation(pData->GetJointAbsoluteRotationAt(oCase.iJoint));
    for (Vector3 const& v : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}) {
      EXPECT_TRUE(oTurn.TransformVector33(v).IsEqualTo(oCase.pGlobal->TransformVector33(v), 1e-5f)) << int(oCase.iJoint);
    }
  }
  // A vertex bound to the toe at an offset in its bind frame keeps that offset in its frame now.
  Vector3 const d(0.3f, -0.2f, 0.5f);
  Matrix44 oBind;
  oBind.CreateTransfo(pSkeleton->GetJointAbsoluteTranslationAt(iToe), oToeBind);
  Matrix44 oNow;
  oNow.CreateTransfo(pData->GetJointAbsoluteTranslationAt(iToe), pData->GetJointAbsoluteRotationAt(iToe));
  Vector3 const oMoved = pData->GetJointBlendingMatrixAt(iToe).TransformVector34(oBind.TransformVector34(d));
  EXPECT_TRUE(oMoved.IsEqualTo(oNow.TransformVector34(d), 1e-5f)) << oMoved.x << " " << oMoved.y << " " << oMoved.z;

  // A rotation override of factor 1 sets the turn outright.
  Quaternion const oTarget = Turn(Vector3(0, 0, 1), 1.0f);
  pData->Lock(GFXSkinningData::kLockModeWrite);
  pData->SetJointAbsoluteRotationOverrideAt(iKnee, oTarget, 1.0f);
  pData->Unlock();
  Matrix44 oGot, oWanted;
  oGot.CreateRotation(pData->GetJointAbsoluteRotationAt(iKnee));
  oWanted.CreateRotation(oTarget);
  EXPECT_TRUE(oGot.TransformVector33(Vector3(1, 0, 0)).IsEqualTo(oWanted.TransformVector33(Vector3(1, 0, 0)), 1e-5f));
}

TEST_F(GFXSkinningDataTest, ParentsArePosedFirstWhateverTheirIndexAndALoopStopsAtTheJointWaiting) {
  // A chain of eight joints: their indices follow the names' keys, not the chain.
  std::vector<char const*> const aNames = {"pelvis", "spine", "chest", "neck", "head", "jaw", "lip", "tooth"};
  std::vector<Vector3> aOffsets;
  for (unsigned int i = 0; i < aNames.size(); ++i) aOffsets.push_back(Vector3(float(i + 1), float(i % 3), 1.0f));
  GFXSkeleton* pChain = MakeSkeleton(aNames, aOffsets);
  GFXSkinningData* pData = MakeData(pChain);
  for (int iRound = 0; iRound < 2; ++iRound) {  // the steps found on the first unlock serve the next
    pData->Lock(GFXSkinningData::kLockModeWrite);
    pData->SetJointRelativeScaleAt(Index(pChain, "pelvis"), Vector3(float(iRound + 1)));
    pData->Unlock();
    Vector3 oExpected(0.0f);
    for (unsigned int i = 0; i < aNames.size(); ++i) {
      oExpected += aOffsets[i] * (i == 1 ? float(iRound + 1) : 1.0f);  // the pelvis's scale stretches the spine only
      EXPECT_TRUE(pData->GetJointAbsoluteTranslationAt(Index(pChain, aNames[i])) == oExpected) << aNames[i];
    }
  }

  // Parents set by code may loop: the joint first reached waits for its parent, which, finding it
  // waiting, stays at its own offset.
  GFXSkeleton* pLoop = MakeSkeleton({"a", "b"}, {Vector3(1, 0, 0), Vector3(0, 1, 0)});
  unsigned char const ia = Index(pLoop, "a"), ib = Index(pLoop, "b");
  pLoop->SetJointParent(ia, pLoop->GetJointAt(ib));
  GFXSkinningData* pLooped = MakeData(pLoop);
  unsigned char const iFirst = ia < ib ? ia : ib, iSecond = ia < ib ? ib : ia;
  Vector3 const oFirst = pLoop->GetJointRelativeTranslationAt(iFirst);
  Vector3 const oSecond = pLoop->GetJointRelativeTranslationAt(iSecond);
  EXPECT_TRUE(pLooped->GetJointAbsoluteTranslationAt(iSecond) == oSecond);
  EXPECT_TRUE(pLooped->GetJointAbsoluteTranslationAt(iFirst) == oFirst + oSecond);
}

TEST_F(GFXSkinningDataTest, OverridesPullTheJointByTheirFactor) {
  GFXSkeleton* pSkeleton = MakeSkeleton({"a"}, {Vector3(1, 0, 0)});
  GFXSkinningData* pData = MakeData(pSkeleton);
  struct Case {
    float fFactor;
    Vector3 oExpected;
  };
  for (Case oCase : {Case{1.0f, Vector3(5, 5, 5)}, Case{0.5f, Vector3(3, 2.5f, 2.5f)}, Case{0.000001f, Vector3(1, 0, 0)}}) {
    pData->Lock(GFXSkinningData::kLockModeWrite);
    pData->SetJointAbsoluteTranslationOverrideAt(0, Vector3(5.0f), oCase.fFactor);
    pData->Unlock();
    EXPECT_TRUE(pData->GetJointAbsoluteTranslationAt(0) == oCase.oExpected) << oCase.fFactor;
  }
  GFXSkinningData* pEmpty = MakeData(nullptr);
  pEmpty->Unlock();
  EXPECT_EQ(pEmpty->GetJointsCount(), 0u);
  EXPECT_TRUE(pEmpty->GetJointsBoundingBox().IsZero());
}

TEST_F(GFXSkinningDataTest, ControlledInstancesFollowByKeyAndNeverFormACycle) {
  GFXSkeleton* pFull = MakeSkeleton({"hip", "knee"}, {Vector3(0, 1, 0), Vector3(1, 0, 0)});
  GFXSkeleton* pPart = MakeSkeleton({"knee", "toe"}, {Vector3(0, 0, 0), Vector3(0, 0, 1)});
  GFXSkinningData* pLeader = MakeData(pFull);
  GFXSkinningData* pFollower = MakeData(pPart);
  GFXSkinningData* pThird = MakeData(pPart);
  ASSERT_TRUE(pLeader->AddControlledInstance(pFollower));
  ASSERT_TRUE(pLeader->AddControlledInstance(pFollower));
  EXPECT_EQ(pLeader->GetControlledInstancesCount(), 1u);
  EXPECT_EQ(pFollower->GetRefCount(), 2u);

  EXPECT_FALSE(pLeader->AddControlledInstance(pLeader)) << "itself";
  EXPECT_FALSE(pFollower->AddControlledInstance(pLeader)) << "its leader";
  ASSERT_TRUE(pFollower->AddControlledInstance(pThird));
  EXPECT_FALSE(pThird->AddControlledInstance(pLeader)) << "through another";

  pLeader->Lock(GFXSkinningData::kLockModeWrite);
  pLeader->SetJointRelativeTranslationAt(Index(pFull, "knee"), Vector3(3, 0, 0));
  pLeader->Unlock();
  EXPECT_TRUE(pFollower->GetJointAbsoluteTranslationAt(Index(pPart, "knee")) == Vector3(3, 0, 0));
  EXPECT_TRUE(pFollower->GetJointAbsoluteTranslationAt(Index(pPart, "toe")) == Vector3(3, 0, 1))
      << "the toe, missing from the leader, keeps its own values";
  EXPECT_TRUE(pThird->GetJointAbsoluteTranslationAt(Index(pPart, "knee")) == Vector3(3, 0, 0));
  pLeader->RemoveControlledInstance(pFollower);
  EXPECT_EQ(pFollower->GetRefCount(), 1u);
}

}  // namespace
}  // namespace Veldra::EngineCore
