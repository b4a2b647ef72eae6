// The chunk tree: roots laid along the longer side, the child order of a 2 x 2 block, height queries
// through the chunks, Save then Load keeping the nodes with their failure bits cleared, and records
// whose indices cannot be trusted dropped for a tree built from the chunks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "HighLevel/Terrain/TerrainTesting.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

using TerrainChunkTreeTest = TerrainTest;

TEST_F(TerrainChunkTreeTest, RootsAreSquareBlocksAlongTheLongerSide) {
  struct Case {
    unsigned int x, z, iRoots;
    Vector3 vSecondRootCentre;  // of the second root's box, when there is one
  };
  Case const aCases[] = {{4, 8, 2, Vector3(64, 0, 192)}, {8, 4, 2, Vector3(192, 0, 64)}, {3, 5, 1, Vector3(0.0f)}};
  for (Case const& c : aCases) {
    Terrain oTerrain;
    MakeGrid(oTerrain, c.x, c.z);
    ASSERT_TRUE(oTerrain.RebuildChunkTree());
    TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
    ASSERT_EQ(oTree.GetRootNodeCount(), c.iRoots) << c.x << " x " << c.z;
    if (c.iRoots == 2) {
      Vector3 const v = oTree.GetNodeAABBoxAt(oTree.GetRootNodeAt(1)).GetCenter();
      EXPECT_EQ(v.x, c.vSecondRootCentre.x) << c.x << " x " << c.z;
      EXPECT_EQ(v.z, c.vSecondRootCentre.z) << c.x << " x " << c.z;
    } else {
      Box const& oRoot = oTree.GetNodeAABBoxAt(oTree.GetRootNodeAt(0));
      EXPECT_EQ(oRoot.GetMax().x, 96.0f);
      EXPECT_EQ(oRoot.GetMax().z, 96.0f);  // rows 3 and 4 are in no node
    }
  }
}

TEST_F(TerrainChunkTreeTest, ATwoByTwoBlockOrdersItsChildrenColumnFirst) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2);
  oTerrain.SetChunkLightMapNameAt(3, String("light3"));
  oTerrain.SetChunkAlbedoMapNameAt(3, String("albedo3"));
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  EXPECT_TRUE(KernelTesting::CountOf(KernelTesting::gMessages, "0:Terrain quadtree built : 5 nodes (total depth : 2)"));
  TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
  ASSERT_EQ(oTree.GetNodeCount(), 5u);
  EXPECT_EQ(oTree.GetNodeLevelAt(0), 1);
  EXPECT_EQ(oTree.GetLevelCount(), 2);
  int const aExpected[4] = {0, 2, 1, 3};  // (row 0, col 0), (row 1, col 0), (row 0, col 1), (row 1, col 1)
  for (unsigned int k = 0; k < 4; ++k) {
    int const iChild = oTree.GetNodeChildAt(0, k);
    EXPECT_EQ(oTree.GetNodeChunkAt(unsigned(iChild)), aExpected[k]) << k;
    EXPECT_EQ(oTree.GetNodeParentAt(unsigned(iChild)), 0);
  }
  EXPECT_EQ(oTree.GetNodeAlbedoMapNameAt(4), String("albedo3"));
  EXPECT_TRUE(oTree.GetNodeLightMapNameAt(4).IsEmpty());  // a built leaf takes no light map name
  EXPECT_EQ(oTree.GetNodeAABBoxAt(0).GetMax().x, 64.0f);
  EXPECT_NE(oTree.GetNodeObjectAt(0), nullptr);
  // A node's ID is its index.
  for (unsigned int i = 0; i < 5; ++i) {
    TerrainChunkTree::Node const* pNode = oTree.GetNodeFromID(i);
    ASSERT_NE(pNode, nullptr) << i;
    EXPECT_EQ(pNode->iChunk, oTree.GetNodeChunkAt(i)) << i;
    EXPECT_EQ(pNode->pObject, oTree.GetNodeObjectAt(i)) << i;
  }
  EXPECT_EQ(oTree.GetNodeFromID(5), nullptr);
}

TEST_F(TerrainChunkTreeTest, HeightsAreFoundInTheChunkUnderThePoint) {
  Terrain oTerrain;
  // Height = world X / 4 + chunk row: samples every 4 units on a 32-wide chunk of 9 samples.
  MakeGrid(oTerrain, 2, 2, 32.0f, 9, [](unsigned int c, unsigned int r, unsigned int, unsigned int j) {
    return float(c * 32 + j * 4) / 4.0f + float(r);
  });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(10.0f, 5.0f, true), 2.5f);
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(42.0f, 40.0f, true), 11.5f);
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(10.0f, 5.0f, false), 2.0f);
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(64.0f, 64.0f, true), 17.0f);
  EXPECT_EQ(oTree.GetVertexNormal(10.0f, 5.0f, true).y, 1.0f);
}

// Interpolated heights over a grid whose widths are powers of two are found inline; every other
// query goes the general way. Both must give the very same number, at edges and outside too.
TEST_F(TerrainChunkTreeTest, TheInlineHeightQueryAnswersAsTheGeneralOne) {
  struct Case {
    unsigned int x, z;
    float fSide;
    unsigned char iSamples;
  };
  // 64 x 64 and 128 x 64 boxes of 32-wide chunks take the inline way; 96 and 24 widths do not.
  Case const aCases[] = {{2, 2, 32.0f, 9}, {4, 2, 32.0f, 33}, {3, 3, 32.0f, 9}, {2, 2, 24.0f, 7}, {2, 2, 32.0f, 1}};
  for (Case const& c : aCases) {
    Terrain oTerrain;
    MakeGrid(oTerrain, c.x, c.z, c.fSide, c.iSamples, [](unsigned int cc, unsigned int r, unsigned int i, unsigned int j) {
      return std::sin(float(cc * 131 + r * 71 + i * 7 + j * 3)) * 10.0f;
    });
    ASSERT_TRUE(oTerrain.RebuildChunkTree());
    TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
    float const fWidth = c.fSide * float(c.x), fDepth = c.fSide * float(c.z);
    std::vector<float> aX = {0.0f, -0.0f, c.fSide, fWidth, fWidth - 0.001f, -1.0f, fWidth + 5.0f, 1e30f, -1e-45f,
                             std::nanf("")};
    std::vector<float> aZ = {0.0f, c.fSide, fDepth, fDepth - 0.001f, -3.0f, fDepth * 2.0f, std::nanf("")};
    for (unsigned int k = 0; k < 200; ++k) {
      aX.push_back(fWidth * float(k) / 199.0f + float(k % 7) * 0.013f);
      aZ.push_back(fDepth * float((k * 37) % 200) / 199.0f);
    }
    for (float x : aX) {
      for (float z : aZ) {
        float const a = oTree.GetVertexHeight(x, z, true), b = oTree.ComputeVertexHeight(x, z, true);
        // Equal bits, or both no number.
        EXPECT_TRUE(std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b))
            << c.x << " x " << c.z << " side " << c.fSide << " at " << x << ", " << z << ": " << a << " and " << b;
      }
    }
  }
}

// The inline way keeps pointers to the chunks' heights: a map resized, copied over or removed after
// the tree was built must be read where its heights now are (ASan sees any stale read).
TEST_F(TerrainChunkTreeTest, HeightsChangedAfterTheTreeWasBuiltAreReadWhereTheyNowAre) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2, 32.0f, 9, [](unsigned int, unsigned int, unsigned int, unsigned int) { return 3.0f; });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(10.0f, 5.0f, true), 3.0f);

  TerrainGeometryMap& oMap = oTerrain.GetChunkGeometryMapAt(0);
  ASSERT_TRUE(oMap.SetSize(17));
  for (unsigned char i = 0; i < 17; ++i) {
    for (unsigned char j = 0; j < 17; ++j) oMap.SetHeight(i, j, 8.0f);
  }
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(10.0f, 5.0f, true), 8.0f);
  oMap.Copy(oTerrain.GetChunkGeometryMapAt(1));
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(10.0f, 5.0f, true), 3.0f);
  oTerrain.GetChunkGeometryMapAt(3) = TerrainGeometryMap();
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(42.0f, 40.0f, true), 0.0f);
  oTerrain.RemoveChunkAt(3);
  EXPECT_FLOAT_EQ(oTree.GetVertexHeight(42.0f, 40.0f, true), oTree.ComputeVertexHeight(42.0f, 40.0f, true));
}

TEST_F(TerrainChunkTreeTest, SaveThenLoadKeepsTheNodesAndClearsFailureBits) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2);
  oTerrain.SetChunkLightMapNameAt(3, String("light3"));
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  File oFile;
  ASSERT_TRUE(oTerrain.GetChunkTree().Save(oFile));
  std::string sBytes = BytesOf(oFile);
  // Node 0 follows the u16 root count, one root and the u16 node count: set its failure bits.
  unsigned int const iFlagsAt = 2 + 2 + 2 + 8;
  sBytes[iFlagsAt] = char(0x02 | 0x04 | 0x08 | 0x10 | 0x40);
  File oDamaged;
  Fill(oDamaged, sBytes);
  TerrainChunkTree oTree;
  ASSERT_TRUE(oTree.Load(oDamaged, 36, &oTerrain));
  TerrainChunkTree const& oBuilt = oTerrain.GetChunkTree();
  ASSERT_EQ(oTree.GetNodeCount(), oBuilt.GetNodeCount());
  for (unsigned int i = 0; i < oTree.GetNodeCount(); ++i) {
    EXPECT_EQ(oTree.GetNodeParentAt(i), oBuilt.GetNodeParentAt(i));
    EXPECT_EQ(oTree.GetNodeChunkAt(i), oBuilt.GetNodeChunkAt(i));
    EXPECT_EQ(oTree.GetNodeLevelAt(i), oBuilt.GetNodeLevelAt(i));
    EXPECT_EQ(oTree.GetNodeAABBoxAt(i).GetMax().x, oBuilt.GetNodeAABBoxAt(i).GetMax().x);
  }
  // Failure bits cleared; the root's mesh is built by the load, the other nodes' wait for a frame.
  EXPECT_EQ(oTree.GetNodeFlagsAt(0), 0x40u);
  EXPECT_EQ(oTree.GetNodeFlagsAt(1) & 0x02u, 0x02u);
  EXPECT_EQ(oTree.GetNodeLightMapNameAt(4), String("light3"));  // a loaded leaf takes the chunk's
  EXPECT_EQ(oDamaged.GetOffset(), oDamaged.GetLength());
  oTree.DestroyNodes();
}

std::string Node(int iParent, int iChunk, std::vector<int> const& aChildren = {}) {
  std::string s = U32(unsigned(iParent)) + U32(unsigned(iChunk)) + U32(2);
  if (iChunk != -1) return s;
  s += F32(0) + F32(0) + F32(0) + F32(64) + F32(0) + F32(64) + Str("") + Str("") + Str("");
  for (int c : aChildren) s += U32(unsigned(c));
  return s;
}

TEST_F(TerrainChunkTreeTest, ARecordWithIndicesThatCannotBeTrustedFallsBackToBuild) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  std::string const sLeaves = Node(0, 0) + Node(0, 2) + Node(0, 1) + Node(0, 3);
  struct Case {
    char const* pWhy;
    std::string sRecord;
  };
  Case const aCases[] = {
      {"root past the nodes", U16(1) + U16(7) + U16(5) + Node(-1, -1, {1, 2, 3, 4}) + sLeaves},
      {"child past the nodes", U16(1) + U16(0) + U16(5) + Node(-1, -1, {1, 2, 3, 40}) + sLeaves},
      {"chunk past the chunks", U16(1) + U16(0) + U16(5) + Node(-1, -1, {1, 2, 3, 4}) + Node(0, 0) + Node(0, 2) +
                                    Node(0, 1) + Node(0, 9)},
      {"negative chunk", U16(1) + U16(0) + U16(5) + Node(-1, -1, {1, 2, 3, 4}) + Node(0, 0) + Node(0, -5) +
                             Node(0, 1) + Node(0, 3)},
      {"parent past the nodes", U16(1) + U16(0) + U16(5) + Node(-1, -1, {1, 2, 3, 4}) + Node(0, 0) + Node(0, 2) +
                                    Node(0, 1) + Node(99, 3)},
      {"a node its own child", U16(1) + U16(0) + U16(5) + Node(-1, -1, {1, 2, 3, 0}) + sLeaves},
      {"a child twice", U16(1) + U16(0) + U16(5) + Node(-1, -1, {1, 2, 3, 3}) + sLeaves},
      {"a root with a parent", U16(1) + U16(1) + U16(5) + Node(-1, -1, {1, 2, 3, 4}) + sLeaves},
      {"node count past the bytes", U16(1) + U16(0) + U16(9000) + Node(-1, -1, {1, 2, 3, 4}) + sLeaves},
      {"cut short", U16(1) + U16(0) + U16(5) + Node(-1, -1, {1, 2, 3, 4}) + Node(0, 0)},
  };
  for (Case const& c : aCases) {
    KernelTesting::gWarnings.clear();
    File oFile;
    Fill(oFile, c.sRecord);
    TerrainChunkTree oTree;
    ASSERT_TRUE(oTree.Load(oFile, 36, &oTerrain));
    EXPECT_EQ(oTree.GetNodeCount(), 5u) << c.pWhy;
    EXPECT_EQ(oTree.GetRootNodeCount(), 1u) << c.pWhy;
    EXPECT_EQ(oTree.GetNodeChunkAt(4), 3) << c.pWhy;
    EXPECT_EQ(KernelTesting::gWarnings.size(), 1u) << c.pWhy;
    oTree.DestroyNodes();
  }
  // The same record with sound indices is taken as it stands.
  File oFile;
  Fill(oFile, U16(1) + U16(0) + U16(5) + Node(-1, -1, {1, 2, 3, 4}) + sLeaves);
  TerrainChunkTree oTree;
  KernelTesting::gWarnings.clear();
  ASSERT_TRUE(oTree.Load(oFile, 36, &oTerrain));
  EXPECT_TRUE(KernelTesting::gWarnings.empty());
  EXPECT_EQ(oTree.GetNodeChunkAt(2), 2);
  oTree.DestroyNodes();
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
