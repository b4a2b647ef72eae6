// The culling tree: leaves of at most 16 triangles, the split axis, the builds it refuses, and the
// refill of a dynamic index buffer with the triangles inside a frustum, never past the buffer and
// never from a trailing partial triangle.

#include "LowLevel/Graphics/GFXCullingTree.h"

#include <gtest/gtest.h>

#include <vector>

#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

class AxisProbe : public GFXCullingTree {
public:
  static SplitAxis Axis(Box const& oBox) { return FindBestSplitAxis(oBox); }
};

// n triangles in a row along X at z = -2, each its own three vertices.
GFXVertexBuffer* Row(unsigned int n) {
  GFXVertexBuffer* pVB = nullptr;
  EXPECT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3 * n, pVB));
  EXPECT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int t = 0; t < n; ++t) {
    pVB->SetPosition(3 * t, float(t), 0.0f, -2.0f);
    pVB->SetPosition(3 * t + 1, t + 0.5f, 0.0f, -2.0f);
    pVB->SetPosition(3 * t + 2, float(t), 1.0f, -2.0f);
  }
  pVB->Unlock();
  return pVB;
}

GFXIndexBuffer* Indices(unsigned int n, unsigned char iSize = 2) {
  GFXIndexBuffer* pIB = nullptr;
  EXPECT_TRUE(GFXIndexBuffer::Create(iSize, GFXIndexBuffer::kUsageDynamic, n, pIB));
  if (n && pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
    for (unsigned int i = 0; i < n; ++i) pIB->SetIndex(i, i);
    pIB->Unlock();
  }
  return pIB;
}

Frustum Looking(float fLeft) {
  Matrix44 oView, oProjection;
  oView.SetIdentity();
  oProjection.CreateOrtho(Vector2(fLeft, -100.0f), Vector2(fLeft + 200.0f, 100.0f), 0.1f, 100.0f);
  return Frustum(oView, oProjection);
}

using GFXCullingTreeTest = Testing::MemoryBaselineTest;

TEST_F(GFXCullingTreeTest, LeavesHoldSixteenTrianglesAtMost) {
  GFXCullingTree oTree;
  for (unsigned int n : {16u, 17u}) {
    GFXVertexBuffer* pVB = Row(n);
    ASSERT_TRUE(oTree.Build(pVB, nullptr, 8)) << n;
    EXPECT_EQ(oTree.GetNodeCount() > 1, n == 17) << n;
    EXPECT_EQ(oTree.GetIndexCount(), 3 * n);
    ASSERT_TRUE(oTree.Build(pVB, nullptr, 0));
    EXPECT_EQ(oTree.GetNodeCount(), 1u);
    EXPECT_EQ(oTree.GetDepth(), 1u);
    pVB->Release();
  }
}

// Seventeen triangles along X split once at the reference nearest the mean X (8): a triangle that
// touches the plane from above goes up, one that crosses it stays with the root, and each side
// becomes a child whose box ends at the plane.
TEST_F(GFXCullingTreeTest, ANodeSplitsAtTheReferenceNearestTheMeanAndKeepsWhatCrossesIt) {
  GFXVertexBuffer* pVB = Row(17);
  ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  pVB->SetPosition(3 * 7 + 1, 8.5f, 0.0f, -2.0f);  // triangle 7 now reaches across x = 8
  pVB->Unlock();
  GFXCullingTree oTree;
  ASSERT_TRUE(oTree.Build(pVB, nullptr, 8));
  ASSERT_EQ(oTree.GetNodeCount(), 3u);
  GFXCullingTree::Node const& oRoot = oTree.GetNodeAt(0);
  EXPECT_EQ(oRoot.eSplitAxis, GFXCullingTree::kSplitAxisX);
  EXPECT_EQ(oRoot.fSplitValue, 8.0f);
  EXPECT_EQ(oRoot.iParent, GFXCullingTree::kNoNode);
  EXPECT_EQ(oRoot.iIndexCount, 3u);
  struct Case {
    unsigned int iNode;
    unsigned int iTriangles;
    float fMinX, fMaxX;
  };
  // Upper: triangles 8 (on the plane) to 16; lower: 0 to 6.
  Case const aCases[] = {{oRoot.iFirstChild, 9, 8.0f, 16.5f}, {oRoot.iSecondChild, 7, 0.0f, 8.0f}};
  for (Case const& oCase : aCases) {
    ASSERT_LT(oCase.iNode, 3u);
    GFXCullingTree::Node const& oNode = oTree.GetNodeAt(oCase.iNode);
    EXPECT_EQ(oNode.iParent, 0u);
    EXPECT_EQ(oNode.eSplitAxis, GFXCullingTree::kSplitAxisNone);
    EXPECT_EQ(oNode.iIndexCount, 3 * oCase.iTriangles) << oCase.iNode;
    EXPECT_EQ(oNode.oBox.GetMin().x, oCase.fMinX) << oCase.iNode;
    EXPECT_EQ(oNode.oBox.GetMax().x, oCase.fMaxX) << oCase.iNode;
  }
  EXPECT_EQ(oTree.GetDepth(), 1u) << "one level split";
  // Seen whole, the root's own triangle comes first, then the upper child's, then the lower's.
  GFXIndexBuffer* pTarget = Indices(51);
  ASSERT_TRUE(oTree.UpdateIB(pTarget, Looking(-100.0f), nullptr));
  ASSERT_EQ(pTarget->GetUsableIndexCount(), 51u);
  std::vector<unsigned int> aExpected, aGot;
  for (unsigned int i = 21; i < 51; ++i) aExpected.push_back(i);
  for (unsigned int i = 0; i < 21; ++i) aExpected.push_back(i);
  ASSERT_TRUE(pTarget->Lock(GFXIndexBuffer::kLockModeRead, 0, 0));
  for (unsigned int i = 0; i < 51; ++i) aGot.push_back(pTarget->GetIndex(i));
  pTarget->Unlock();
  EXPECT_EQ(aGot, aExpected);
  pTarget->Release();
  pVB->Release();

  // Forty triangles split at the root and again in both halves: two levels.
  GFXVertexBuffer* pLong = Row(40);
  ASSERT_TRUE(oTree.Build(pLong, nullptr, 8));
  EXPECT_EQ(oTree.GetDepth(), 2u);
  pLong->Release();
}

TEST_F(GFXCullingTreeTest, BuildsWithoutVerticesOrExtentAreRefused) {
  GFXCullingTree oTree;
  GFXVertexBuffer* pEmpty = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::CreateEmpty(pEmpty));
  GFXVertexBuffer* pFlat = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 6, pFlat));
  GFXVertexBuffer* pHuge = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPT, GFXVertexBuffer::kUsageStatic, 65536, pHuge));
  GFXVertexBuffer* pNoPositions = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatT, GFXVertexBuffer::kUsageStatic, 6, pNoPositions));
  GFXVertexBuffer* pRow = Row(2);
  GFXIndexBuffer* pNoIndices = Indices(0);
  EXPECT_FALSE(oTree.Build(nullptr, nullptr, 8));
  EXPECT_FALSE(oTree.Build(pEmpty, nullptr, 8));
  EXPECT_FALSE(oTree.Build(pFlat, nullptr, 8)) << "every corner at the origin";
  EXPECT_FALSE(oTree.Build(pHuge, nullptr, 8));
  EXPECT_FALSE(oTree.Build(pNoPositions, nullptr, 8)) << "nothing to make boxes of";
  EXPECT_FALSE(oTree.Build(pRow, pNoIndices, 8));
  EXPECT_EQ(oTree.GetNodeCount(), 0u);
  for (RefCounter* p : std::vector<RefCounter*>{pEmpty, pFlat, pHuge, pNoPositions, pRow, pNoIndices}) p->Release();

  struct Case {
    Vector3 oExtent;
    GFXCullingTree::SplitAxis eAxis;
  };
  for (Case oCase : {Case{Vector3(2, 2, 1), GFXCullingTree::kSplitAxisY}, Case{Vector3(2, 1, 2), GFXCullingTree::kSplitAxisZ},
                     Case{Vector3(1, 1, 1), GFXCullingTree::kSplitAxisZ}, Case{Vector3(3, 1, 2), GFXCullingTree::kSplitAxisX}}) {
    EXPECT_EQ(AxisProbe::Axis(Box(Vector3(0.0f), oCase.oExtent)), oCase.eAxis) << oCase.oExtent.x << oCase.oExtent.z;
  }
}

TEST_F(GFXCullingTreeTest, TheRefillTakesVisibleTrianglesWithinTheTargetsRoom) {
  GFXVertexBuffer* pVB = Row(40);
  // A trailing index that makes no triangle stays out of the tree.
  GFXIndexBuffer* pIB = Indices(3 * 40 + 1);
  pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0);
  pIB->SetIndex(120, 0);
  pIB->Unlock();
  GFXCullingTree oTree;
  ASSERT_TRUE(oTree.Build(pVB, pIB, 8));
  EXPECT_EQ(oTree.GetIndexCount(), 120u);

  GFXIndexBuffer* pTarget = Indices(120);
  ASSERT_TRUE(oTree.UpdateIB(pTarget, Looking(-100.0f), nullptr));
  EXPECT_EQ(pTarget->GetUsableIndexCount(), 120u);
  ASSERT_TRUE(oTree.UpdateIB(pTarget, Looking(1000.0f), nullptr));
  EXPECT_EQ(pTarget->GetUsableIndexCount(), 0u) << "sees nothing";
  Matrix44 oMove;
  oMove.CreateTranslation(-1100.0f, 0.0f, 0.0f);
  ASSERT_TRUE(oTree.UpdateIB(pTarget, Looking(1000.0f), &oMove));
  EXPECT_EQ(pTarget->GetUsableIndexCount(), 120u) << "the frustum brought to the mesh";

  // An assigned tree, whatever it held before, culls as its source does.
  GFXVertexBuffer* pOtherRow = Row(17);
  GFXCullingTree oCopy;
  ASSERT_TRUE(oCopy.Build(pOtherRow, nullptr, 0));
  pOtherRow->Release();
  oCopy = oTree;
  EXPECT_EQ(oCopy.GetNodeCount(), oTree.GetNodeCount());
  EXPECT_EQ(oCopy.GetIndexCount(), 120u);
  EXPECT_EQ(oCopy.GetDepth(), oTree.GetDepth());
  Matrix44 oHalf;
  oHalf.CreateTranslation(120.0f, 0.0f, 0.0f);  // sees x from 20 on
  ASSERT_TRUE(oTree.UpdateIB(pTarget, Looking(-100.0f), &oHalf));
  unsigned int const iSeen = pTarget->GetUsableIndexCount();
  EXPECT_GT(iSeen, 0u);
  EXPECT_LT(iSeen, 120u);
  ASSERT_TRUE(oCopy.UpdateIB(pTarget, Looking(-100.0f), &oHalf));
  EXPECT_EQ(pTarget->GetUsableIndexCount(), iSeen);

  GFXIndexBuffer* pSmall = Indices(30);
  ASSERT_TRUE(oTree.UpdateIB(pSmall, Looking(-100.0f), nullptr));
  EXPECT_EQ(pSmall->GetUsableIndexCount(), 30u);
  GFXIndexBuffer* pWide = Indices(120, 4);
  EXPECT_FALSE(oTree.UpdateIB(pWide, Looking(-100.0f), nullptr)) << "the copies are 2-byte indices";
  EXPECT_FALSE(oTree.UpdateIB(nullptr, Looking(-100.0f), nullptr));
  for (RefCounter* p : std::vector<RefCounter*>{pVB, pIB, pTarget, pSmall, pWide}) p->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
