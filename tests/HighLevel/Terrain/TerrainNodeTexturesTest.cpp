// Node textures through a recording stand-in for the pack, pre-load and download caches: roots load
// their three maps in one call, other nodes one; files of one CRC are shared; lower qualities borrow
// an ancestor's part; downloads go one at a time and a failed one fails its map only; map names that
// climb out of the texture folder fail; the game's quality option is kept within 0 to 4; renaming a
// map unloads it and forgets its failure.

#include <gtest/gtest.h>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/GameFiles.h"
#include "Support/TempFolder.h"
#include "TerrainTextureSourceDouble.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

using Map = TerrainChunkTree::Map;

class TerrainNodeTexturesTest : public TerrainTest {
protected:
  void TearDown() override {
    for (GFXTexture* p : aTextures) p->Release();
    TerrainTest::TearDown();
  }

  GFXTexture* Texture() {
    auto* p = static_cast<GFXTexture*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTexture));
    aTextures.push_back(p);
    return p;
  }

  // A terrain of n x n chunks and its tree, node textures from the stand-in.
  TerrainChunkTree& Tree(Terrain& oTerrain, unsigned int n) {
    oTerrain.SetChunkSize(2);
    MakeGrid(oTerrain, n, n, 32.0f, 2);
    EXPECT_TRUE(oTerrain.RebuildChunkTree());
    oTerrain.GetChunkTree().SetTextureSource(&oSource);
    return oTerrain.GetChunkTree();
  }

  TextureSourceDouble oSource;
  std::vector<GFXTexture*> aTextures;
};

TEST_F(TerrainNodeTexturesTest, ARootLoadsItsThreeMapsInOneCallAndOtherNodesOneACall) {
  Terrain oTerrain;
  TerrainChunkTree& oTree = Tree(oTerrain, 2);
  oTree.SetNodeMapNameAt(0, TerrainChunkTree::kMapAlbedo, String("ra"));
  oTree.SetNodeMapNameAt(0, TerrainChunkTree::kMapNormal, String("rn"));
  oTree.SetNodeMapNameAt(0, TerrainChunkTree::kMapLight, String("rl"));
  for (char const* p : {"Pack/ra", "Pack/rn", "Pack/rl", "Pack/a1", "Pack/n1"}) oSource.oTextures[p] = Texture();
  EXPECT_TRUE(oTree.LoadNodeTextures(0));
  for (Map m : {TerrainChunkTree::kMapAlbedo, TerrainChunkTree::kMapNormal, TerrainChunkTree::kMapLight}) {
    EXPECT_NE(oTree.GetNodeTextureAt(0, m), nullptr) << m;
  }
  EXPECT_EQ(oTree.GetRootNodeAlbedoMapAt(0), oSource.oTextures["Pack/ra"]);
  // Leaf 1 names two maps, both ready in the pre-load cache: one a call.
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapAlbedo, String("a1"));
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapNormal, String("n1"));
  oSource.oPreloads["Pack/Resources/Textures/a1.dds"] = TerrainTextureSource::kPreloadReady;
  oSource.oPreloads["Pack/Resources/Textures/n1.dds"] = TerrainTextureSource::kPreloadReady;
  EXPECT_TRUE(oTree.LoadNodeTextures(1));
  EXPECT_NE(oTree.GetNodeTextureAt(1, TerrainChunkTree::kMapAlbedo), nullptr);
  EXPECT_EQ(oTree.GetNodeTextureAt(1, TerrainChunkTree::kMapNormal), nullptr);
  EXPECT_TRUE(oTree.LoadNodeTextures(1));
  EXPECT_NE(oTree.GetNodeTextureAt(1, TerrainChunkTree::kMapNormal), nullptr);
  EXPECT_EQ(oSource.Count("PushPackName()"), oSource.Count("PopPackName()"));
  // A map not yet in the pre-load cache is asked for and waits; one the factory cannot read fails.
  oTree.SetNodeMapNameAt(2, TerrainChunkTree::kMapAlbedo, String("late"));
  EXPECT_FALSE(oTree.LoadNodeTextures(2));
  EXPECT_EQ(oSource.Count("PreloadFile(Pack/Resources/Textures/late.dds)"), 1);
  oSource.oPreloads["Pack/Resources/Textures/late.dds"] = TerrainTextureSource::kPreloadReady;
  EXPECT_FALSE(oTree.LoadNodeTextures(2));
  EXPECT_TRUE(oTree.NodeTexturesCanBeIgnored(2));  // failed
}

TEST_F(TerrainNodeTexturesTest, FilesOfOneCRCShareOneTextureThatOutlivesOneUnload) {
  Terrain oTerrain;
  TerrainChunkTree& oTree = Tree(oTerrain, 2);
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapAlbedo, String("a"));
  oTree.SetNodeMapNameAt(2, TerrainChunkTree::kMapAlbedo, String("b"));
  oSource.oCRCs["Pack/Resources/Textures/a.dds"] = 77;
  oSource.oCRCs["Pack/Resources/Textures/b.dds"] = 77;
  oSource.oPreloads["Pack/Resources/Textures/a.dds"] = TerrainTextureSource::kPreloadReady;
  GFXTexture* pShared = Texture();
  oSource.oTextures["Pack/a"] = pShared;
  ASSERT_TRUE(oTree.LoadNodeTextures(1));
  ASSERT_TRUE(oTree.LoadNodeTextures(2));
  EXPECT_EQ(oTree.GetNodeTextureAt(2, TerrainChunkTree::kMapAlbedo), pShared);
  EXPECT_EQ(oSource.Count("GetTexture(Pack/b)"), 0);
  EXPECT_EQ(pShared->GetRefCount(), 3u);
  oTree.UnloadNodeAlbedoTexture(1);
  EXPECT_EQ(oTree.SearchForTextureWithSameCrc32(77), pShared);
  EXPECT_EQ(pShared->GetRefCount(), 2u);
  oTree.UnloadNodeAlbedoTexture(2);
  EXPECT_EQ(oTree.SearchForTextureWithSameCrc32(77), nullptr);
  EXPECT_EQ(oTree.GetSharedTextureCount(), 0u);
  EXPECT_EQ(pShared->GetRefCount(), 1u);
}

TEST_F(TerrainNodeTexturesTest, AtQualityZeroALevelThreeNodeBorrowsItsPartOfTheRootsMaps) {
  Terrain oTerrain;
  TerrainChunkTree& oTree = Tree(oTerrain, 32);
  ASSERT_EQ(oTree.GetNodeLevelAt(0), 5);
  oTree.SetNodeMapNameAt(0, TerrainChunkTree::kMapAlbedo, String("root"));
  oSource.oTextures["Pack/root"] = Texture();
  ASSERT_TRUE(oTree.LoadNodeTextures(0));
  unsigned int const iLevel4 = unsigned(oTree.GetNodeChildAt(0, 0));
  unsigned int const iLevel3 = unsigned(oTree.GetNodeChildAt(iLevel4, 0));
  ASSERT_EQ(oTree.GetNodeLevelAt(iLevel3), 3);
  for (unsigned int n : {iLevel4, iLevel3}) oTree.SetNodeMapNameAt(n, TerrainChunkTree::kMapAlbedo, String("own"));
  oTree.SetVisualQuality(0);
  EXPECT_TRUE(oTree.NodeTexturesCanBeIgnored(iLevel3));
  ASSERT_TRUE(oTree.AddActiveNode(iLevel3));
  EXPECT_EQ(oTree.ChooseBestTexturesAndUVsForActiveNode(0), -1);
  EXPECT_EQ(oTree.GetActiveNodeAlbedoMapAt(0), oSource.oTextures["Pack/root"]);
  EXPECT_EQ(oTree.GetActiveNodeUVOffsetAt(0).x, 0.0f);
  EXPECT_EQ(oTree.GetActiveNodeUVOffsetAt(0).y, 0.0f);
  EXPECT_EQ(oTree.GetActiveNodeUVScaleAt(0).x, 0.25f);
  EXPECT_EQ(oTree.GetActiveNodeUVScaleAt(0).y, 0.25f);
  // At quality 4 every inner node keeps its own maps; the level-4 node missing them is loaded first.
  oTree.SetVisualQuality(4);
  EXPECT_FALSE(oTree.NodeTexturesCanBeIgnored(iLevel3));
  EXPECT_EQ(oTree.ChooseBestTexturesAndUVsForActiveNode(0), int(iLevel4));
  // Loaded at quality 4, the inner levels' own maps are dropped when the quality falls to 0; the
  // root keeps its.
  oSource.oTextures["Pack/own"] = Texture();
  oSource.oPreloads["Pack/Resources/Textures/own.dds"] = TerrainTextureSource::kPreloadReady;
  ASSERT_TRUE(oTree.LoadNodeTextures(iLevel4));
  ASSERT_TRUE(oTree.LoadNodeTextures(iLevel3));
  oTree.SetVisualQuality(0);
  EXPECT_EQ(oTree.GetNodeTextureAt(iLevel4, TerrainChunkTree::kMapAlbedo), nullptr);
  EXPECT_EQ(oTree.GetNodeTextureAt(iLevel3, TerrainChunkTree::kMapAlbedo), nullptr);
  EXPECT_EQ(oTree.GetNodeTextureAt(0, TerrainChunkTree::kMapAlbedo), oSource.oTextures["Pack/root"]);
}

TEST_F(TerrainNodeTexturesTest, QualityOptionsPastFourAreTakenAsFour) {
  Testing::TempFolder oTemp;
  ASSERT_TRUE(oTemp.IsValid());
  oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
  GameFiles::WriteEmptyGame(oTemp, "Game");
  Game* pGame = oKernel.GetGameFactory()->GetGame("Game");
  ASSERT_NE(pGame, nullptr);
  Terrain oTerrain;
  TerrainChunkTree& oTree = Tree(oTerrain, 4);
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
  pCamera->GetTransform().SetTranslation(Vector3(64, 30, 64), Transform::kSpaceGlobal);
  pCamera->Update(true);
  pCamera->GetCameraAttributes()->ComputeMatrices(0.75f, 0);
  for (unsigned int q : {5u, 255u, 0xFFFFFFFFu}) {
    pGame->SetOption(Game::kOptionTerrainsQuality, q, false);
    oTree.Update(pCamera);
    EXPECT_EQ(oTree.GetVisualQuality(), 4) << q;
    for (unsigned int n = 0; n < oTree.GetNodeCount(); ++n) EXPECT_FALSE(oTree.NodeTexturesCanBeIgnored(n)) << n;
  }
  pCamera->Release();
  pGame->Release();
}

TEST_F(TerrainNodeTexturesTest, DownloadsGoOneAtATimeAndAFailedOneFailsItsMapOnly) {
  Terrain oTerrain;
  TerrainChunkTree& oTree = Tree(oTerrain, 2);
  oTerrain.SetDatasURL(String("http://data.example/game"));
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapAlbedo, String("N"));
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapNormal, String("M"));
  EXPECT_FALSE(oTree.LoadNodeTextures(1));
  ASSERT_EQ(oSource.aCalls.size(), 1u);
  EXPECT_EQ(oSource.aCalls[0], "AddCacheFile(N.dds, http://data.example/game/Resources/Textures/N.dds, , false)");
  EXPECT_EQ(oTree.GetPendingDownload(), String("N.dds"));
  // While N downloads nothing else is asked for.
  oSource.oStatus["N.dds"] = 0.5f;
  EXPECT_FALSE(oTree.LoadNodeTextures(1));
  EXPECT_EQ(oSource.aCalls.size(), 1u);
  // The download fails: only the albedo map is marked, and the normal map's download starts.
  oSource.oStatus["N.dds"] = -1.0f;
  EXPECT_FALSE(oTree.LoadNodeTextures(1));
  EXPECT_NE(oTree.GetNodeFlagsAt(1) & TerrainChunkTree::kNodeFlagAlbedoMapFailed, 0u);
  EXPECT_EQ(oTree.GetNodeFlagsAt(1) & TerrainChunkTree::kNodeFlagNormalMapFailed, 0u);
  EXPECT_EQ(oTree.GetPendingDownload(), String("M.dds"));
  EXPECT_EQ(oSource.aCalls.back(), "AddCacheFile(M.dds, http://data.example/game/Resources/Textures/M.dds, , false)");
  EXPECT_FALSE(oTree.LoadNodeTextures(1));
  // Once in the cache the factory reads it by its bare name.
  oSource.oStatus["M.dds"] = 1.0f;
  oSource.oTextures["M"] = Texture();
  EXPECT_TRUE(oTree.LoadNodeTextures(1));
  EXPECT_EQ(oTree.GetNodeTextureAt(1, TerrainChunkTree::kMapNormal), oSource.oTextures["M"]);
  EXPECT_TRUE(oTree.GetPendingDownload().IsEmpty());
}

// A download under way belongs to the map naming that very file, not to a map whose name merely
// begins it: "N" must not take the texture of "NX" when "NX.dds" arrives.
TEST_F(TerrainNodeTexturesTest, ADownloadIsTakenOnlyByTheMapNamingThatFile) {
  Terrain oTerrain;
  TerrainChunkTree& oTree = Tree(oTerrain, 2);
  oTerrain.SetDatasURL(String("http://data.example/"));
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapNormal, String("NX"));
  EXPECT_FALSE(oTree.LoadNodeTextures(1));
  ASSERT_EQ(oTree.GetPendingDownload(), String("NX.dds"));
  oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapAlbedo, String("N"));
  oSource.oStatus["NX.dds"] = 1.0f;
  oSource.oTextures["N"] = Texture();
  oSource.oTextures["NX"] = Texture();
  EXPECT_TRUE(oTree.LoadNodeTextures(1));
  EXPECT_EQ(oTree.GetNodeTextureAt(1, TerrainChunkTree::kMapAlbedo), nullptr);
  EXPECT_EQ(oTree.GetNodeTextureAt(1, TerrainChunkTree::kMapNormal), oSource.oTextures["NX"]);
  EXPECT_EQ(oTree.GetNodeFlagsAt(1) & TerrainChunkTree::kNodeFlagAlbedoMapFailed, 0u);
}

TEST_F(TerrainNodeTexturesTest, AMapNameThatClimbsOutOfTheTextureFolderFails) {
  Terrain oTerrain;
  TerrainChunkTree& oTree = Tree(oTerrain, 2);
  oTerrain.SetDatasURL(String("http://data.example/"));
  struct Case {
    char const* pName;
    bool bFails;
  };
  for (Case const c : {Case{"../../secret", true}, Case{"/etc/passwd", true}, Case{"a..b/x", true}, Case{"sub/ok", false}}) {
    oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapAlbedo, String(c.pName));
    oSource.aCalls.clear();
    oTree.LoadNodeTextures(1);
    EXPECT_EQ((oTree.GetNodeFlagsAt(1) & TerrainChunkTree::kNodeFlagAlbedoMapFailed) != 0, c.bFails) << c.pName;
    EXPECT_EQ(oSource.aCalls.empty(), c.bFails) << c.pName;
    oTree.SetNodeMapNameAt(1, TerrainChunkTree::kMapAlbedo, String());
  }
}

// A new name drops that map's texture and its failure, and leaves the node's other two maps alone;
// the name it already has changes nothing.
TEST_F(TerrainNodeTexturesTest, RenamingOneMapUnloadsItAndClearsItsFailureOnly) {
  using Setter = void (TerrainChunkTree::*)(unsigned int, String const&);
  using Getter = String const& (TerrainChunkTree::*)(unsigned int) const;
  struct Row {
    Setter fSet;
    Getter fGet;
    Map eMap;
    unsigned int iFailed;
    char const* pName;
  };
  Row const aRows[] = {
      {&TerrainChunkTree::SetNodeAlbedoMapNameAt, &TerrainChunkTree::GetNodeAlbedoMapNameAt,
       TerrainChunkTree::kMapAlbedo, TerrainChunkTree::kNodeFlagAlbedoMapFailed, "a"},
      {&TerrainChunkTree::SetNodeNormalMapNameAt, &TerrainChunkTree::GetNodeNormalMapNameAt,
       TerrainChunkTree::kMapNormal, TerrainChunkTree::kNodeFlagNormalMapFailed, "n"},
      {&TerrainChunkTree::SetNodeLightMapNameAt, &TerrainChunkTree::GetNodeLightMapNameAt, TerrainChunkTree::kMapLight,
       TerrainChunkTree::kNodeFlagLightMapFailed, "l"},
  };
  for (char const* p : {"Pack/a", "Pack/n", "Pack/l"}) oSource.oTextures[p] = Texture();
  for (Row const& r : aRows) {
    SCOPED_TRACE(r.pName);
    Terrain oTerrain;
    TerrainChunkTree& oTree = Tree(oTerrain, 2);
    for (Row const& o : aRows) (oTree.*o.fSet)(0, String(o.pName));
    ASSERT_TRUE(oTree.LoadNodeTextures(0));
    (oTree.*r.fSet)(0, String(r.pName));
    EXPECT_NE(oTree.GetNodeTextureAt(0, r.eMap), nullptr);
    (oTree.*r.fSet)(0, String("gone"));
    EXPECT_EQ((oTree.*r.fGet)(0), String("gone"));
    EXPECT_EQ(oTree.GetNodeTextureAt(0, r.eMap), nullptr);
    for (Row const& o : aRows) {
      if (o.eMap == r.eMap) continue;
      EXPECT_EQ((oTree.*o.fGet)(0), String(o.pName));
      EXPECT_NE(oTree.GetNodeTextureAt(0, o.eMap), nullptr);
    }
    oTree.LoadNodeTextures(0);
    unsigned int const iFlags = oTree.GetNodeFlagsAt(0);
    EXPECT_EQ(iFlags & (TerrainChunkTree::kNodeFlagAlbedoMapFailed | TerrainChunkTree::kNodeFlagNormalMapFailed |
                        TerrainChunkTree::kNodeFlagLightMapFailed),
              r.iFailed);
    (oTree.*r.fSet)(0, String("back"));
    EXPECT_EQ(oTree.GetNodeFlagsAt(0), iFlags & ~r.iFailed);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting

namespace Veldra::EngineCore::TerrainTesting {
namespace {

// A chunk's raised flag reaches its leaf and every ancestor: a changed map is dropped in all of them
// with its failure forgotten and the leaf takes the chunk's new name; changed geometry marks their
// meshes for a rebuild; the other maps, the other branches and the chunk's flags are left lowered.
TEST_F(TerrainNodeTexturesTest, AChunkModificationRefreshesItsLeafAndItsAncestors) {
  Terrain oTerrain;
  TerrainChunkTree& oTree = Tree(oTerrain, 2);
  unsigned int const iLeaf = 1;  // child 0 of the root: chunk 0
  ASSERT_EQ(oTree.GetNodeChunkAt(iLeaf), 0);
  oTree.SetNodeMapNameAt(0, TerrainChunkTree::kMapAlbedo, String("ra"));
  oTree.SetNodeMapNameAt(0, TerrainChunkTree::kMapNormal, String("rn"));  // the factory cannot read it
  oTree.SetNodeMapNameAt(iLeaf, TerrainChunkTree::kMapAlbedo, String("a1"));
  oTree.SetNodeMapNameAt(iLeaf, TerrainChunkTree::kMapNormal, String("n1"));  // nor this one
  oSource.oTextures["Pack/ra"] = Texture();
  oSource.oTextures["Pack/a1"] = Texture();
  oSource.oPreloads["Pack/Resources/Textures/a1.dds"] = TerrainTextureSource::kPreloadReady;
  oSource.oPreloads["Pack/Resources/Textures/n1.dds"] = TerrainTextureSource::kPreloadReady;
  EXPECT_TRUE(oTree.LoadNodeTextures(0));
  EXPECT_TRUE(oTree.LoadNodeTextures(iLeaf));
  EXPECT_FALSE(oTree.LoadNodeTextures(iLeaf));
  for (unsigned int n = 0; n < oTree.GetNodeCount(); ++n) oTree.BuildNodeMesh(n);
  unsigned int const iNormalFailed = TerrainChunkTree::kNodeFlagNormalMapFailed;
  ASSERT_EQ(oTree.GetNodeFlagsAt(0), iNormalFailed);
  ASSERT_EQ(oTree.GetNodeFlagsAt(iLeaf), iNormalFailed);
  ASSERT_NE(oTree.GetNodeTextureAt(0, TerrainChunkTree::kMapAlbedo), nullptr);
  ASSERT_NE(oTree.GetNodeTextureAt(iLeaf, TerrainChunkTree::kMapAlbedo), nullptr);

  oTerrain.SetChunkAlbedoMapNameAt(0, String("a1new"));
  oTerrain.SetChunkAlbedoMapModifiedFlagAt(0, true);
  EXPECT_EQ(oTree.GetNodeAlbedoMapNameAt(iLeaf), String("a1new"));
  EXPECT_EQ(oTree.GetNodeAlbedoMapNameAt(0), String("ra"));
  EXPECT_EQ(oTree.GetNodeTextureAt(iLeaf, TerrainChunkTree::kMapAlbedo), nullptr);
  EXPECT_EQ(oTree.GetNodeTextureAt(0, TerrainChunkTree::kMapAlbedo), nullptr);
  EXPECT_EQ(oTree.GetNodeFlagsAt(0), iNormalFailed);  // the normal maps were not touched
  EXPECT_EQ(oTree.GetNodeFlagsAt(iLeaf), iNormalFailed);
  EXPECT_FALSE(oTerrain.GetChunkAlbedoMapModifiedFlagAt(0));

  oTerrain.SetChunkNormalMapNameAt(0, String("n1new"));
  oTerrain.SetChunkNormalMapModifiedFlagAt(0, true);
  EXPECT_EQ(oTree.GetNodeNormalMapNameAt(iLeaf), String("n1new"));
  EXPECT_EQ(oTree.GetNodeFlagsAt(0), 0u);
  EXPECT_EQ(oTree.GetNodeFlagsAt(iLeaf), 0u);
  EXPECT_FALSE(oTerrain.GetChunkNormalMapModifiedFlagAt(0));

  oTerrain.SetChunkGeometryModifiedFlagAt(0, true);
  for (unsigned int n = 0; n < oTree.GetNodeCount(); ++n) {
    EXPECT_EQ(oTree.GetNodeFlagsAt(n), n == 0 || n == iLeaf ? TerrainChunkTree::kNodeFlagMeshToBuild : 0u) << n;
  }
  EXPECT_FALSE(oTerrain.GetChunkGeometryModifiedFlagAt(0));
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
