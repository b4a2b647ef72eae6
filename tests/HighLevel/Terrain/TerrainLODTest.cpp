// The chunk tree's level of detail and node meshes: which nodes a camera makes active, the loading
// progress, and the grid and skirts of a node mesh at the sizes that matter.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Terrain/TerrainNodeTextures.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "TerrainTextureSourceDouble.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

class TerrainLODTest : public TerrainTest {
protected:
  void TearDown() override {
    if (pCamera) pCamera->Release();
    TerrainTest::TearDown();
  }

  Object* Camera(Vector3 const& vAt) {
    if (!pCamera) pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
    pCamera->GetTransform().SetTranslation(vAt, Transform::kSpaceGlobal);
    pCamera->Update(true);
    pCamera->GetCameraAttributes()->ComputeMatrices(0.75f, 0);
    return pCamera;
  }

  float ScreenSize(Box const& oBox) const { return pCamera->GetCameraAttributes()->ComputeScreenSize(oBox); }

  static std::set<unsigned int> Active(TerrainChunkTree const& oTree) {
    std::set<unsigned int> o;
    for (unsigned int i = 0; i < oTree.GetActiveNodeCount(); ++i) o.insert(oTree.GetActiveNodeIndexAt(i));
    return o;
  }

  Object* pCamera = nullptr;
};

GFXMeshSubset* NodeSubset(TerrainChunkTree const& oTree, unsigned int iNode) {
  Object* pObject = oTree.GetNodeObjectAt(iNode);
  GFXMeshInstance* pInstance = pObject && pObject->GetShapeAttributes() ? pObject->GetShapeAttributes()->GetMeshInstance() : nullptr;
  GFXMesh* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  return pMesh && pMesh->GetSubsetCount() ? pMesh->GetSubsetAt(0) : nullptr;
}

TEST_F(TerrainLODTest, AFarCameraMakesTheRootsActiveAndANodeAtTheThresholdIsRefined) {
  Terrain oTerrain;
  oTerrain.SetChunkSize(4);
  MakeGrid(oTerrain, 8, 4);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  ASSERT_EQ(oTree.GetRootNodeCount(), 2u);
  oTree.Update(Camera(Vector3(0, 100000, 0)));
  EXPECT_EQ(Active(oTree), (std::set<unsigned int>{oTree.GetRootNodeAt(0), oTree.GetRootNodeAt(1)}));
  EXPECT_EQ(oTree.GetNodeFlagsAt(oTree.GetRootNodeAt(0)) & 0x02u, 0u);  // its mesh was built

  // A node descends while at least one child is as large as the threshold: with the threshold at
  // the first root's largest child's very size, that child is refined (and drawn itself, its own
  // children being smaller), so the root gives way to its four children.
  Camera(Vector3(-300, 50, 0));
  unsigned int const iRoot = oTree.GetRootNodeAt(0);
  float s = 0.0f;
  for (int k = 0; k < 4; ++k) s = std::max(s, ScreenSize(oTree.GetNodeAABBoxAt(unsigned(oTree.GetNodeChildAt(iRoot, k)))));
  ASSERT_GT(ScreenSize(oTree.GetNodeAABBoxAt(iRoot)), s);
  oTerrain.SetNodeScreenSizeThreshold(s);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  oTree.Update(pCamera);
  std::set<unsigned int> const oActive = Active(oTree);
  EXPECT_EQ(oActive.count(iRoot), 0u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(oActive.count(unsigned(oTree.GetNodeChildAt(iRoot, k))), 1u) << k;
  // Just above that size no child is refined and the root is drawn whole.
  oTerrain.SetNodeScreenSizeThreshold(std::nextafter(s, 1.0f));
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  oTree.Update(pCamera);
  EXPECT_EQ(Active(oTree).count(iRoot), 1u);
}

TEST_F(TerrainLODTest, ARefinedChildListsItsSiblingsAndItsOwnEntriesNeverTheParent) {
  Terrain oTerrain;
  oTerrain.SetChunkSize(4);
  MakeGrid(oTerrain, 4, 4);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  Camera(Vector3(-40, 30, -40));
  float fChild0 = ScreenSize(oTree.GetNodeAABBoxAt(unsigned(oTree.GetNodeChildAt(0, 0))));
  float fOthers = 0.0f;
  for (int k = 1; k < 4; ++k) fOthers = std::max(fOthers, ScreenSize(oTree.GetNodeAABBoxAt(unsigned(oTree.GetNodeChildAt(0, k)))));
  float const t = (fChild0 + fOthers) * 0.5f;
  ASSERT_GT(fChild0, fOthers);
  ASSERT_GE(ScreenSize(oTree.GetNodeAABBoxAt(0)), t);
  oTerrain.SetNodeScreenSizeThreshold(t);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  oTree.Update(pCamera);
  std::set<unsigned int> const oActive = Active(oTree);
  EXPECT_EQ(oActive.count(0u), 0u);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(oActive.count(unsigned(oTree.GetNodeChildAt(0, k))), 1u) << k;
  unsigned int const iChild0 = unsigned(oTree.GetNodeChildAt(0, 0));
  bool bChild0Covered = oActive.count(iChild0) == 1;
  for (int k = 0; k < 4; ++k) bChild0Covered = bChild0Covered || oActive.count(unsigned(oTree.GetNodeChildAt(iChild0, k))) == 1;
  EXPECT_TRUE(bChild0Covered);
  // Entries in the frustum come first, nearer ones first within each group.
  for (unsigned int e = 1; e < oTree.GetActiveNodeCount(); ++e) {
    auto const& a = oTree.GetActiveNodeAt(e - 1);
    auto const& b = oTree.GetActiveNodeAt(e);
    EXPECT_TRUE(a.bInFrustum > b.bInFrustum || (a.bInFrustum == b.bInFrustum && a.fDistanceKey <= b.fDistanceKey));
  }
}

TEST_F(TerrainLODTest, ProgressCountsTheEntriesStillWaitingForATexture) {
  Terrain oTerrain;
  oTerrain.SetChunkSize(4);
  MakeGrid(oTerrain, 2, 2);
  oTerrain.SetChunkAlbedoMapNameAt(3, String("far"));
  oTerrain.SetNodeScreenSizeThreshold(0.0f);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  TextureSourceDouble oSource;
  oSource.bPreloading = true;
  oTree.SetTextureSource(&oSource);
  oTree.Update(Camera(Vector3(32, 200, 32)));
  ASSERT_EQ(oTree.GetActiveNodeCount(), 4u);
  EXPECT_FLOAT_EQ(oTree.GetLoadingProgress(), 0.75f);
  oTree.SetTextureSource(nullptr);
}

// One texture load succeeds a frame; a node refined again whose children are all too small is drawn
// whole and gives up the meshes and textures of the nodes below it.
TEST_F(TerrainLODTest, OneTextureLoadSucceedsAFrameAndACoarseRootUnloadsItsSubtree) {
  Terrain oTerrain;
  oTerrain.SetChunkSize(4);
  MakeGrid(oTerrain, 2, 2);
  char const* const aNames[4] = {"t0", "t1", "t2", "t3"};
  for (unsigned int c = 0; c < 4; ++c) oTerrain.SetChunkAlbedoMapNameAt(c, String(aNames[c]));
  oTerrain.SetNodeScreenSizeThreshold(0.0f);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  TextureSourceDouble oSource;
  std::vector<GFXTexture*> aTextures;
  for (char const* p : aNames) {
    auto* t = static_cast<GFXTexture*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTexture));
    aTextures.push_back(t);
    oSource.oTextures[std::string("Pack/") + p] = t;
    oSource.oPreloads[std::string("Pack/Resources/Textures/") + p + ".dds"] = TerrainTextureSource::kPreloadReady;
  }
  oTree.SetTextureSource(&oSource);
  Camera(Vector3(32, 200, 32));
  for (unsigned int iFrame = 1; iFrame <= 5; ++iFrame) {
    SCOPED_TRACE(iFrame);
    oTree.Update(pCamera);
    ASSERT_EQ(oTree.GetActiveNodeCount(), 4u);
    unsigned int iLoaded = 0;
    for (unsigned int n = 1; n < 5; ++n) iLoaded += oTree.GetNodeTextureAt(n, TerrainChunkTree::kMapAlbedo) != nullptr;
    EXPECT_EQ(iLoaded, std::min(iFrame, 4u));
    EXPECT_EQ(oSource.Count("GetTexture(Pack/t0)") + oSource.Count("GetTexture(Pack/t1)") +
                  oSource.Count("GetTexture(Pack/t2)") + oSource.Count("GetTexture(Pack/t3)"),
              int(std::min(iFrame, 4u)));
    // The entries still missing their map wait; the one served this frame does not.
    EXPECT_FLOAT_EQ(oTree.GetLoadingProgress(), float(std::min(iFrame, 4u)) / 4.0f);
  }
  // At the root's own size the root is refined, its children are too small: the root is drawn.
  oTree.SetScreenSizeThreshold(ScreenSize(oTree.GetNodeAABBoxAt(0)));
  oTree.Update(pCamera);
  ASSERT_EQ(oTree.GetActiveNodeCount(), 1u);
  EXPECT_EQ(oTree.GetActiveNodeIndexAt(0), 0u);
  for (unsigned int n = 1; n < 5; ++n) {
    EXPECT_EQ(oTree.GetNodeTextureAt(n, TerrainChunkTree::kMapAlbedo), nullptr) << n;
    EXPECT_EQ(oTree.GetNodeFlagsAt(n) & TerrainChunkTree::kNodeFlagMeshToBuild, TerrainChunkTree::kNodeFlagMeshToBuild) << n;
  }
  oTree.SetTextureSource(nullptr);
  for (GFXTexture* t : aTextures) t->Release();
}

// A finished download frees the one download slot at the next frame even when no node asks for the
// file any more, so the other maps' downloads can start.
TEST_F(TerrainLODTest, AFinishedDownloadIsNoLongerPendingAfterAFrame) {
  Terrain oTerrain;
  oTerrain.SetChunkSize(4);
  MakeGrid(oTerrain, 2, 2);
  oTerrain.SetDatasURL(String("http://data.example/"));
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  TextureSourceDouble oSource;
  oTree.SetTextureSource(&oSource);
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapAlbedo, String("N"));
  EXPECT_FALSE(oTree.LoadNodeTextures(1));
  ASSERT_EQ(oTree.GetPendingDownload(), String("N.dds"));
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapAlbedo, String());
  oTree.Update(Camera(Vector3(32, 200, 32)));
  EXPECT_EQ(oTree.GetPendingDownload(), String("N.dds")) << "still on its way";
  oSource.oStatus["N.dds"] = 1.0f;
  oTree.Update(pCamera);
  EXPECT_TRUE(oTree.GetPendingDownload().IsEmpty());
  oTree.SetTextureSource(nullptr);
}

TEST_F(TerrainLODTest, ANodeMeshIsAGridWithFourSkirts) {
  Terrain oTerrain;
  // Heights rise along X from 0 to 16 over the chunk.
  MakeGrid(oTerrain, 1, 1, 100.0f, 9, [](unsigned, unsigned, unsigned, unsigned j) { return float(j) * 2.0f; });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  ASSERT_TRUE(oTree.BuildNodeMesh(0));
  GFXMeshSubset* pSubset = NodeSubset(oTree, 0);
  ASSERT_NE(pSubset, nullptr);
  GFXVertexBuffer* pVB = pSubset->GetVB();
  GFXIndexBuffer* pIB = pSubset->GetIB();
  ASSERT_EQ(pVB->GetVertexCount(), 1221u);
  ASSERT_EQ(pIB->GetIndexCount(), 6912u);
  EXPECT_EQ(pIB->GetIndexSize(), 2);
  ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  // Step 3 over 96 units centred on the node object: (zi, xi) at zi + 33 xi.
  EXPECT_EQ(pVB->GetPosition(0)[0], -48.0f);
  EXPECT_EQ(pVB->GetPosition(0)[2], -48.0f);
  EXPECT_EQ(pVB->GetPosition(32 * 33)[0], 48.0f);
  EXPECT_EQ(pVB->GetPosition(5)[2], -48.0f + 15.0f);
  EXPECT_EQ(pVB->GetTexCoord(5 + 2 * 33, 0)[0], 5.0f / 32.0f);
  for (unsigned int v = 33 * 33; v < 1221; ++v) {
    EXPECT_GE(pVB->GetPosition(v)[1], oTerrain.GetBoundingBox().GetMin().y) << v;
  }
  // The xi = n edge stands at 16: its skirt hangs 10 lower; the xi = 0 edge's stops at the floor 0.
  EXPECT_EQ(pVB->GetPosition(33 * 33 + 3 * 33 + 4)[1], pVB->GetPosition(4 + 32 * 33)[1] - 10.0f);
  EXPECT_EQ(pVB->GetPosition(33 * 33 + 2 * 33 + 4)[1], 0.0f);
  pVB->Unlock();
  ASSERT_TRUE(pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(pIB->GetIndex(0), 0u);
  EXPECT_EQ(pIB->GetIndex(2), 34u);
  // The first quad of each skirt, a and b its two grid vertices, s0 and s1 the skirt's.
  struct Quad {
    unsigned int a, b, s0;
    unsigned int aOrder[6];  // 0 a, 1 b, 2 s0, 3 s1
  };
  unsigned int const gg = 33 * 33;
  Quad const aQuads[4] = {{0, 33, gg, {0, 3, 2, 3, 0, 1}},
                          {32, 32 + 33, gg + 33, {0, 2, 3, 3, 1, 0}},
                          {0, 1, gg + 66, {0, 2, 3, 3, 1, 0}},
                          {32 * 33, 32 * 33 + 1, gg + 99, {0, 3, 2, 1, 3, 0}}};
  for (unsigned int k = 0; k < 4; ++k) {
    unsigned int const aVertex[4] = {aQuads[k].a, aQuads[k].b, aQuads[k].s0, aQuads[k].s0 + 1};
    for (unsigned int i = 0; i < 6; ++i) {
      EXPECT_EQ(pIB->GetIndex(6 * 32 * 32 + k * 6 * 32 + i), aVertex[aQuads[k].aOrder[i]]) << "skirt " << k + 1 << " " << i;
    }
  }
  pIB->Unlock();
  // Drawn with the tree's one material, which casts and receives shadows and takes light maps.
  GFXMeshInstance* pInstance = oTree.GetNodeObjectAt(0)->GetShapeAttributes()->GetMeshInstance();
  GFXMaterial* pMaterial = oTree.GetNodeMaterial();
  ASSERT_NE(pMaterial, nullptr);
  EXPECT_EQ(pInstance->GetMaterial(0), pMaterial);
  EXPECT_TRUE(pInstance->GetRenderOption(1));
  EXPECT_TRUE(pMaterial->IsDynLightingShadowCaster());
  EXPECT_TRUE(pMaterial->IsDynLightingShadowReceiver());
  EXPECT_TRUE(pMaterial->IsPreLightingReceiver());
  EXPECT_EQ(pMaterial->GetPreLightingType(), GFXMaterial::kPreLightingTypeLightmap);
  // Building again replaces the mesh.
  GFXMesh* pFirst = oTree.GetNodeObjectAt(0)->GetShapeAttributes()->GetMesh();
  ASSERT_TRUE(oTree.BuildNodeMesh(0));
  EXPECT_NE(oTree.GetNodeObjectAt(0)->GetShapeAttributes()->GetMesh(), pFirst);
  // The editor drops the chunk's mesh, marked for a rebuild, and asks for it again.
  oTree.EditionNeedsChunkMeshToBeLoaded(0, false);
  EXPECT_EQ(oTree.GetNodeObjectAt(0)->GetShapeAttributes()->GetMesh(), nullptr);
  EXPECT_EQ(oTree.GetNodeFlagsAt(0) & TerrainChunkTree::kNodeFlagMeshToBuild, TerrainChunkTree::kNodeFlagMeshToBuild);
  oTree.EditionNeedsChunkMeshToBeLoaded(0, true);
  EXPECT_NE(oTree.GetNodeObjectAt(0)->GetShapeAttributes()->GetMesh(), nullptr);
  EXPECT_EQ(oTree.GetNodeFlagsAt(0) & TerrainChunkTree::kNodeFlagMeshToBuild, 0u);
}

TEST_F(TerrainLODTest, ChunkSizesZeroAndTwoHundredFiftyFiveBuildSafely) {
  struct Case {
    unsigned char n;
    bool bMesh;
    unsigned char iIndexSize;
  };
  for (Case const c : {Case{0, false, 0}, Case{255, true, 4}}) {
    Terrain oTerrain;
    oTerrain.SetChunkSize(c.n);
    MakeGrid(oTerrain, 1, 1, 512.0f);
    ASSERT_TRUE(oTerrain.RebuildChunkTree());
    TerrainChunkTree& oTree = oTerrain.GetChunkTree();
    EXPECT_TRUE(oTree.BuildNodeMesh(0));
    EXPECT_EQ(oTree.GetNodeFlagsAt(0) & 0x02u, 0u);
    GFXMeshSubset* pSubset = NodeSubset(oTree, 0);
    ASSERT_EQ(pSubset != nullptr, c.bMesh) << int(c.n);
    if (!pSubset) continue;
    EXPECT_EQ(pSubset->GetVB()->GetVertexCount(), 256u * 256 + 1024);
    ASSERT_EQ(pSubset->GetIB()->GetIndexSize(), c.iIndexSize);
    ASSERT_TRUE(pSubset->GetIB()->Lock(GFXIndexBuffer::kLockModeRead, 0, 0));
    // The last skirt's last quad reaches the last vertex.
    unsigned int const iLast = pSubset->GetIB()->GetIndexCount() - 1;
    EXPECT_EQ(pSubset->GetIB()->GetIndex(iLast - 1), 256u * 256 + 1024 - 1);
    pSubset->GetIB()->Unlock();
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
