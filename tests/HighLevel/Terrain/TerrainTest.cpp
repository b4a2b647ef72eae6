// The terrain object: defaults, the data URL, the grid inferred from the chunk boxes, the adjacency
// table, chunk boxes following their heights, shared border vertices made equal, and the meshes
// chunks are handed. Chunks, trees
// and terrains are not copied (a copy would share their objects without a reference).

#include <gtest/gtest.h>

#include <type_traits>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

static_assert(!std::is_copy_constructible_v<TerrainChunk> && !std::is_copy_assignable_v<TerrainChunk>);
static_assert(!std::is_copy_constructible_v<TerrainChunkTree> && !std::is_copy_assignable_v<TerrainChunkTree>);
static_assert(!std::is_copy_constructible_v<Terrain> && !std::is_copy_assignable_v<Terrain>);

TEST_F(TerrainTest, ANewTerrainHasItsDefaultsAndTheDataURLEndsWithASlash) {
  Terrain oTerrain;
  EXPECT_EQ(oTerrain.GetChunkSize(), 32);
  EXPECT_EQ(oTerrain.GetTextureFilteringMode(), 1);
  EXPECT_EQ(oTerrain.GetChunkTextureSize(), 1024);
  EXPECT_EQ(oTerrain.GetNodeScreenSizeThreshold(), 0.5f);
  EXPECT_EQ(oTerrain.GetFlags(), 0u);
  EXPECT_EQ(oTerrain.GetMaterialAmbient().GetValue(), 0x404040FFu);
  EXPECT_EQ(oTerrain.GetMaterialDiffuse().GetValue(), 0x808080FFu);
  for (auto const& c : {std::pair<char const*, char const*>{"a/b", "a/b/"}, {"a/b/", "a/b/"}, {"", ""}}) {
    oTerrain.SetDatasURL(String(c.first));
    EXPECT_EQ(oTerrain.GetDatasURL(), String(c.second)) << c.first;
  }
  EXPECT_FALSE(oTerrain.RebuildChunkTree());
  EXPECT_EQ(oTerrain.GetChunkCountInX(), 0u);
  EXPECT_TRUE(oTerrain.GetBoundingBox().IsZero());
  // A new chunk: a 32-wide box about the origin, no flags, an object with a shape and a collider.
  unsigned int iChunk = 7;
  ASSERT_TRUE(oTerrain.AddChunk(iChunk));
  EXPECT_EQ(iChunk, 0u);
  EXPECT_EQ(oTerrain.GetChunkAt(0).GetFlags(), 0u);
  EXPECT_EQ(oTerrain.GetChunkBoundingBoxAt(0).GetMin().y, -16.0f);
  EXPECT_EQ(oTerrain.GetChunkBoundingBoxAt(0).GetMax().x, 16.0f);
  EXPECT_EQ(oTerrain.GetChunkObjectAt(0)->GetType() & (Object::kTypeShape | Object::kTypeCollider),
            Object::kTypeShape | Object::kTypeCollider);
}

TEST_F(TerrainTest, ChunksStoredRowAfterRowGiveTheGridAndTheUnionBox) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 4, 3, 32.0f, 9, [](unsigned int c, unsigned int r, unsigned int, unsigned int) { return float(c + 10 * r); });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  EXPECT_EQ(oTerrain.GetChunkCountInX(), 4u);
  EXPECT_EQ(oTerrain.GetChunkCountInZ(), 3u);
  Box const& oBox = oTerrain.GetBoundingBox();
  EXPECT_EQ(oBox.GetMin().x, 0.0f);
  EXPECT_EQ(oBox.GetMax().x, 128.0f);
  EXPECT_EQ(oBox.GetMax().z, 96.0f);
  EXPECT_EQ(oBox.GetMin().y, 0.0f);
  EXPECT_EQ(oBox.GetMax().y, 23.0f);
  EXPECT_EQ(oTerrain.GetChunkPositionAt(5).x, 48.0f);
  EXPECT_TRUE(oTerrain.GetChunkObjectAt(5)->GetType() & Object::kTypeCollider);
}

TEST_F(TerrainTest, AdjacencyFollowsTheGridAndStopsAtItsEdges) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 4, 3);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  using Query = bool (Terrain::*)(unsigned int, unsigned int&) const;
  struct Case {
    Query pQuery;
    char const* pName;
    unsigned int iChunk;
    bool bExists;
    unsigned int iNeighbour;
  };
  Case const aCases[] = {
      {&Terrain::GetChunkNAdjacentChunk, "N", 5, true, 6},   {&Terrain::GetChunkNAdjacentChunk, "N", 3, false, 0},
      {&Terrain::GetChunkSAdjacentChunk, "S", 5, true, 4},   {&Terrain::GetChunkSAdjacentChunk, "S", 4, false, 0},
      {&Terrain::GetChunkEAdjacentChunk, "E", 5, true, 9},   {&Terrain::GetChunkEAdjacentChunk, "E", 9, false, 0},
      {&Terrain::GetChunkWAdjacentChunk, "W", 5, true, 1},   {&Terrain::GetChunkWAdjacentChunk, "W", 2, false, 0},
      {&Terrain::GetChunkNEAdjacentChunk, "NE", 5, true, 10}, {&Terrain::GetChunkNEAdjacentChunk, "NE", 7, false, 0},
      {&Terrain::GetChunkSEAdjacentChunk, "SE", 5, true, 8},  {&Terrain::GetChunkSEAdjacentChunk, "SE", 4, false, 0},
      {&Terrain::GetChunkNWAdjacentChunk, "NW", 5, true, 2},  {&Terrain::GetChunkNWAdjacentChunk, "NW", 1, false, 0},
      {&Terrain::GetChunkSWAdjacentChunk, "SW", 5, true, 0},  {&Terrain::GetChunkSWAdjacentChunk, "SW", 8, false, 0},
  };
  for (Case const& c : aCases) {
    unsigned int iNeighbour = 0xDEAD;
    EXPECT_EQ((oTerrain.*c.pQuery)(c.iChunk, iNeighbour), c.bExists) << c.pName << " of " << c.iChunk;
    if (c.bExists) {
      EXPECT_EQ(iNeighbour, c.iNeighbour) << c.pName << " of " << c.iChunk;
    }
  }
}

TEST_F(TerrainTest, AChunkBoxFollowsItsHeightsAndTheTerrainBoxFollowsWhenItMust) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 1, 32.0f, 5, [](unsigned int c, unsigned int, unsigned int i, unsigned int j) {
    return c == 1 && i == 2 && j == 2 ? 8.0f : float(c);
  });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  ASSERT_EQ(oTerrain.GetBoundingBox().GetMax().y, 8.0f);
  // Lowering the top vertex brings the box's top down to the highest chunk top that remains.
  oTerrain.GetChunkGeometryMapAt(1).SetHeight(2, 2, 0.5f);
  oTerrain.UpdateChunkBoundingBoxAt(1);
  EXPECT_EQ(oTerrain.GetChunkBoundingBoxAt(1).GetMax().y, 1.0f);
  EXPECT_EQ(oTerrain.GetBoundingBox().GetMax().y, 1.0f);
  // Raising one above the box lifts it.
  oTerrain.GetChunkGeometryMapAt(0).SetHeight(0, 0, 20.0f);
  oTerrain.UpdateChunkBoundingBoxAt(0);
  EXPECT_EQ(oTerrain.GetBoundingBox().GetMax().y, 20.0f);
  EXPECT_EQ(oTerrain.GetChunkTree().GetTerrainBox().GetMax().y, 20.0f);
}

TEST_F(TerrainTest, UnifiedBordersShareHeightsAndNormals) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2, 32.0f, 5, [](unsigned int c, unsigned int r, unsigned int i, unsigned int j) {
    return float(3 * c + 7 * r) + 0.25f * float(i * j);
  });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  for (unsigned int k = 0; k < 4; ++k) oTerrain.GetChunkGeometryMapAt(k).ComputeNormals(false);
  oTerrain.UnifyChunksBorders();
  TerrainGeometryMap& a = oTerrain.GetChunkGeometryMapAt(0);
  TerrainGeometryMap& north = oTerrain.GetChunkGeometryMapAt(1);  // next column, +X
  TerrainGeometryMap& east = oTerrain.GetChunkGeometryMapAt(2);   // next row, +Z
  // The corner (4, 4) is shared by four chunks, each pair evened in turn: it is left out.
  for (unsigned char r = 0; r < 4; ++r) {
    EXPECT_EQ(a.GetHeight(r, 4), north.GetHeight(r, 0)) << int(r);
    EXPECT_EQ(a.GetNormal(r, 4).x, north.GetNormal(r, 0).x) << int(r);
    EXPECT_EQ(a.GetNormal(r, 4).y, north.GetNormal(r, 0).y) << int(r);
    EXPECT_EQ(a.GetHeight(4, r), east.GetHeight(0, r)) << int(r);
    EXPECT_EQ(a.GetNormal(4, r).z, east.GetNormal(0, r).z) << int(r);
  }
  EXPECT_NE(a.GetHeight(2, 4), 0.25f * 8);  // the mean moved it
}

// Evening out one chunk's borders touches the vertices it shares with its four side neighbours and
// nothing else: each pair takes the mean height and the normalised sum of the normals (zero where
// they cancel), the pairs taken vertex by vertex in the order north, south, east, west, so a corner
// met twice takes its second neighbour's mean of the first mean.
TEST_F(TerrainTest, UnifyingAChunksBordersEvensEachSharedPairInTurn) {
  Terrain oTerrain;
  // Three by three chunks of three vertices a side; chunk c stands at height 10 c.
  MakeGrid(oTerrain, 3, 3, 32.0f, 3, [](unsigned int c, unsigned int r, unsigned int, unsigned int) {
    return 10.0f * float(c + 3 * r);
  });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  // The centre 4 faces up; north 5 down (their sum cancels), south 3 along X, east 7 along Z, west 1
  // up. The corners 0, 2, 6 and 8 face along X.
  Vector3 const aNormals[9] = {Vector3(1, 0, 0), Vector3(0, 1, 0),  Vector3(1, 0, 0),
                               Vector3(1, 0, 0), Vector3(0, 1, 0),  Vector3(0, -1, 0),
                               Vector3(1, 0, 0), Vector3(0, 0, 1),  Vector3(1, 0, 0)};
  for (unsigned int c = 0; c < 9; ++c) {
    oTerrain.GetChunkGeometryMapAt(c).Clear(oTerrain.GetChunkGeometryMapAt(c).GetHeight(0, 0), aNormals[c]);
  }
  oTerrain.UnifyChunkBorders(4);

  float const d = 89.0f / 127.0f;  // trunc(127 / sqrt 2) / 127
  struct Case {
    char const* sWhat;
    unsigned int iChunk;
    unsigned char i, j;  // (z index, x index)
    float fHeight;
    Vector3 vNormal;
  };
  Case const aCases[] = {
      {"north border", 4, 1, 2, 45.0f, Vector3(0, 0, 0)},
      {"its north partner", 5, 1, 0, 45.0f, Vector3(0, 0, 0)},
      {"south border", 4, 1, 0, 35.0f, Vector3(d, d, 0)},
      {"its south partner", 3, 1, 2, 35.0f, Vector3(d, d, 0)},
      {"east border", 4, 2, 1, 55.0f, Vector3(0, d, d)},
      {"its east partner", 7, 0, 1, 55.0f, Vector3(0, d, d)},
      {"west border", 4, 0, 1, 25.0f, Vector3(0, 1, 0)},
      {"its west partner", 1, 2, 1, 25.0f, Vector3(0, 1, 0)},
      // Corner (2, 2): north first (45, the normals cancel), then east from there.
      {"north-east corner", 4, 2, 2, 57.5f, Vector3(0, 0, 1)},
      {"north partner of that corner", 5, 2, 0, 45.0f, Vector3(0, 0, 0)},
      {"east partner of that corner", 7, 0, 2, 57.5f, Vector3(0, 0, 1)},
      // Corner (0, 0): south first (35, the normal (d, d, 0)), then west: (d, 1 + d, 0) normalised is
      // (0.381, 0.925, 0), stored as 48 and 117.
      {"south-west corner", 4, 0, 0, 22.5f, Vector3(48.0f / 127.0f, 117.0f / 127.0f, 0)},
      {"south partner of that corner", 3, 0, 2, 35.0f, Vector3(d, d, 0)},
      {"west partner of that corner", 1, 2, 0, 22.5f, Vector3(48.0f / 127.0f, 117.0f / 127.0f, 0)},
      {"the centre's inside", 4, 1, 1, 40.0f, Vector3(0, 1, 0)},
      {"a neighbour's far side", 5, 1, 2, 50.0f, Vector3(0, -1, 0)},
      {"a diagonal neighbour's corner", 8, 0, 0, 80.0f, Vector3(1, 0, 0)},
      {"another diagonal neighbour's corner", 0, 2, 2, 0.0f, Vector3(1, 0, 0)},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.sWhat);
    TerrainGeometryMap const& oMap = oTerrain.GetChunkGeometryMapAt(c.iChunk);
    EXPECT_EQ(oMap.GetHeight(c.i, c.j), c.fHeight);
    Vector3 const n = oMap.GetNormal(c.i, c.j);
    EXPECT_NEAR(n.x, c.vNormal.x, 1e-6f);
    EXPECT_NEAR(n.y, c.vNormal.y, 1e-6f);
    EXPECT_NEAR(n.z, c.vNormal.z, 1e-6f);
  }
}

// Raising a chunk's modified flag hands the change to the tree at once: the chunk's node takes the
// chunk's new map name (and the tree lowers the flag); lowering the flag hands nothing over.
TEST_F(TerrainTest, ARaisedModifiedFlagReachesTheTreeAndALoweredOneDoesNot) {
  using SetName = void (Terrain::*)(unsigned int, String const&);
  using SetFlag = void (Terrain::*)(unsigned int, bool);
  using GetFlag = bool (Terrain::*)(unsigned int) const;
  using NodeName = String const& (TerrainChunkTree::*)(unsigned int) const;
  struct Case {
    char const* pMap;
    SetName pSetName;
    SetFlag pSetFlag;
    GetFlag pGetFlag;
    NodeName pNodeName;
  };
  Case const aCases[] = {
      {"albedo", &Terrain::SetChunkAlbedoMapNameAt, &Terrain::SetChunkAlbedoMapModifiedFlagAt,
       &Terrain::GetChunkAlbedoMapModifiedFlagAt, &TerrainChunkTree::GetNodeAlbedoMapNameAt},
      {"normal", &Terrain::SetChunkNormalMapNameAt, &Terrain::SetChunkNormalMapModifiedFlagAt,
       &Terrain::GetChunkNormalMapModifiedFlagAt, &TerrainChunkTree::GetNodeNormalMapNameAt},
      {"light", &Terrain::SetChunkLightMapNameAt, &Terrain::SetChunkLightMapModifiedFlagAt,
       &Terrain::GetChunkLightMapModifiedFlagAt, &TerrainChunkTree::GetNodeLightMapNameAt},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pMap);
    Terrain oTerrain;
    MakeGrid(oTerrain, 2, 2);
    ASSERT_TRUE(oTerrain.RebuildChunkTree());
    TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
    unsigned int iNode = oTree.GetNodeCount();
    for (unsigned int n = 0; n < oTree.GetNodeCount(); ++n) {
      if (oTree.GetNodeChunkAt(n) == 3) iNode = n;
    }
    ASSERT_LT(iNode, oTree.GetNodeCount());
    (oTerrain.*c.pSetName)(3, String("first"));
    (oTerrain.*c.pSetFlag)(3, false);
    EXPECT_NE((oTree.*c.pNodeName)(iNode), String("first"));
    (oTerrain.*c.pSetFlag)(3, true);
    EXPECT_EQ((oTree.*c.pNodeName)(iNode), String("first"));
    EXPECT_FALSE((oTerrain.*c.pGetFlag)(3));
  }
  // The geometry flag sends the chunk's node and its ancestors back to have their meshes built.
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
  ASSERT_EQ(oTree.GetRootNodeCount(), 1u);
  unsigned int const iRoot = oTree.GetRootNodeAt(0);
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
  pCamera->GetTransform().SetTranslation(Vector3(32, 100000, 32), Transform::kSpaceGlobal);
  pCamera->Update(true);
  pCamera->GetCameraAttributes()->ComputeMatrices(0.75f, 0);
  oTerrain.GetChunkTree().Update(pCamera);
  pCamera->Release();
  ASSERT_EQ(oTree.GetNodeFlagsAt(iRoot) & TerrainChunkTree::kNodeFlagMeshToBuild, 0u);
  oTerrain.SetChunkGeometryModifiedFlagAt(3, false);
  EXPECT_EQ(oTree.GetNodeFlagsAt(iRoot) & TerrainChunkTree::kNodeFlagMeshToBuild, 0u);
  oTerrain.SetChunkGeometryModifiedFlagAt(3, true);
  EXPECT_NE(oTree.GetNodeFlagsAt(iRoot) & TerrainChunkTree::kNodeFlagMeshToBuild, 0u);
  EXPECT_FALSE(oTerrain.GetChunkGeometryModifiedFlagAt(3));
}

// A chunk handed a mesh draws it through its object's shape, which holds one reference to it for as
// long as it does, with a material of its own that casts and receives shadows; the object's box
// covers the mesh where the chunk stands. An index one past the chunks changes and reads nothing.
TEST_F(TerrainTest, AChunkHandedAMeshHoldsItDrawsItWithItsOwnMaterialAndIsBoundedByIt) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 1);
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  auto const BoxMesh = [&](float fSide) {
    auto* p = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(p->CreateSubset(), Vector3(fSide), Vector3(0.0f)));
    p->ComputeBoundingVolumes();
    return p;
  };
  GFXMesh* pFirst = BoxMesh(4.0f);
  GFXMesh* pSecond = BoxMesh(6.0f);
  EXPECT_EQ(oTerrain.GetChunkMeshAt(1), nullptr);

  struct Case {
    unsigned int iChunk;
    bool bTaken;
  };
  for (Case const c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.iChunk);
    oTerrain.SetChunkMeshAt(c.iChunk, pFirst);
    EXPECT_EQ(oTerrain.GetChunkMeshAt(c.iChunk), c.bTaken ? pFirst : nullptr);
    EXPECT_EQ(pFirst->GetRefCount(), 2u) << "the shape's reference, once";
  }
  EXPECT_EQ(oTerrain.GetChunkMeshAt(0), nullptr);
  Object* pObject = oTerrain.GetChunkObjectAt(1);
  GFXMaterial const* pMaterial = pObject->GetShapeAttributes()->GetMeshInstance()->GetMaterial(0);
  ASSERT_NE(pMaterial, nullptr);
  EXPECT_TRUE(pMaterial->IsDynLightingShadowCaster());
  EXPECT_TRUE(pMaterial->IsDynLightingShadowReceiver());
  EXPECT_EQ(pMaterial->GetRefCount(), 1u) << "the instance holds the only reference";
  Vector3 const T = oTerrain.GetChunkPositionAt(1);
  Box const& oBox = pObject->GetBoundingBox();
  for (int k = 0; k < 3; ++k) {
    EXPECT_FLOAT_EQ(oBox.GetMin()[k], T[k] - 2.0f) << k;
    EXPECT_FLOAT_EQ(oBox.GetMax()[k], T[k] + 2.0f) << k;
  }

  // A new mesh replaces the old one, which gets its reference back; so does the new one when its
  // chunk goes.
  oTerrain.SetChunkMeshAt(1, pSecond);
  EXPECT_EQ(oTerrain.GetChunkMeshAt(1), pSecond);
  EXPECT_EQ(pFirst->GetRefCount(), 1u);
  EXPECT_EQ(pSecond->GetRefCount(), 2u);
  EXPECT_FLOAT_EQ(pObject->GetBoundingBox().GetMax().x, T.x + 3.0f);
  oTerrain.RemoveChunkAt(1);
  EXPECT_EQ(pSecond->GetRefCount(), 1u);
  pFirst->Release();
  pSecond->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
