// The terrain section: a terrain saved as version 36 loads back the same (borders unified, the
// border-normal bit of every geometry map following flag 0x40);
// hand-made older sections load by their version gates; chunk records of versions 17 and 29, and
// modifier records of versions 9 to 36 (layers: TerrainLayerTest).

#include <gtest/gtest.h>

#include "HighLevel/Terrain/TerrainHeightMap.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

using TerrainFileTest = TerrainTest;

// The length in front counts the content alone and tells the loader where the next section starts,
// whatever it made of this one. An empty list, U16(0), thus becomes six bytes: a length of 2 and a
// count of 0.
std::string Section(std::string const& s) { return U32(unsigned(s.size())) + s; }
std::string V3(float x, float y, float z) { return F32(x) + F32(y) + F32(z); }

// A 2 x 2 sample geometry map, flat at h.
std::string FlatMap(float h) {
  // Seven bytes come first, then six for each of the four samples, a height and two zero bytes: 31
  // bytes in all, whatever the height.
  std::string s = U8(1) + U8(2) + U8(1) + U8(0) + U8(0) + U16(4);
  for (int k = 0; k < 4; ++k) s += F32(h) + U8(0) + U8(0);
  return s;
}

// A chunk record of chunk (c, r) of side 32, with one vegetation entry of one anchor.
std::string ChunkRecord(unsigned char v, unsigned int c, unsigned int r) {
  float const x = float(c) * 32, z = float(r) * 32;
  // The flags hold the four modified bits (0x1E) and one other bit (0x100), so that a load can be
  // seen to lower the former and keep the latter. The centre and the box's low and high corners
  // follow: chunk (1, 0) stands at (48, 0, 16) in a box from (32, 0, 0) to (64, 1, 32).
  std::string s = U32(0x1E | 0x100) + V3(x + 16, 0, z + 16) + V3(x, 0, z) + V3(x + 32, 1, z + 32) + FlatMap(1.0f) +
                  Str("albedo") + Str("normal");
  if (v >= 18) s += Str("light");
  s += U32(1) + U32(7) + U32(1) + V3(1, 2, 3) + std::string(9, char(127));
  // Both forms must load as the colour 1, 3, 4, 5. From version 30 those four bytes are written as
  // they are; older records have five, of which the loader drops the second, here the 2.
  s += v >= 30 ? U8(1) + U8(3) + U8(4) + U8(5) : U8(1) + U8(2) + U8(3) + U8(4) + U8(5);
  return s;
}

// A section of version v over a grid of iCountX x iCountZ chunks, with no modifier and no layer.
std::string SectionRecord(unsigned char v, unsigned int iCountX, unsigned int iCountZ, unsigned int iFlags,
                          std::string const& sTree = U16(0) + U16(0)) {
  // The order of the sections is fixed: chunks, modifiers, material, vegetation layers, road
  // layers from version 32, the tree from version 12, then the flags from version 17. A field
  // written for the wrong version shifts the bytes behind it, which the tests notice when the load
  // does not stop exactly at the end of the file.
  std::string sChunks;
  if (v > 10) sChunks += V3(0, 0, 0) + V3(0, 0, 0);
  sChunks += U16(iCountX * iCountZ);
  if (v > 10) sChunks += U16(iCountX) + U16(iCountZ);
  if (v > 30) sChunks += U8(16);
  if (v > 33) sChunks += U16(512);
  for (unsigned int r = 0; r < iCountZ; ++r) {
    for (unsigned int c = 0; c < iCountX; ++c) sChunks += ChunkRecord(v, c, r);
  }
  std::string sMaterial;
  // From version 26 the emissive colour stands ahead of the other three. Older sections lack it,
  // and the terrain then keeps 0x000000FF.
  if (v > 25) sMaterial += U32(0x11223344);
  if (v > 3) sMaterial += U32(0x55667788) + U32(0x99AABBCC) + U32(0xDDEEFF00);
  sMaterial += U16(0);
  std::string s = U8(v) + Section(sChunks) + Section(U16(0)) + Section(sMaterial) + Section(U16(0));
  if (v > 31) s += Section(U16(0));
  if (v > 11) s += Section(sTree);
  if (v > 16) s += U32(iFlags);
  return s;
}

TEST_F(TerrainFileTest, ASavedTerrainLoadsBackTheSame) {
  for (bool bBorderNormals : {false, true}) {
    Terrain oTerrain;
    // Neighbours disagree on purpose along the edge they share: at i = 2, chunk 0 gives 0 + 1 - 1
    // = 0 at j = 4, while chunk 1 gives 1 + 1 - 0 = 2 at j = 0. The border checks further down can
    // hold only if the edges were evened on the way.
    MakeGrid(oTerrain, 2, 2, 32.0f, 5, [](unsigned int c, unsigned int r, unsigned int i, unsigned int j) {
      return float(c + 2 * r) + 0.5f * float(i) - 0.25f * float(j);
    });
    for (unsigned int k = 0; k < 4; ++k) oTerrain.GetChunkGeometryMapAt(k).ComputeNormals(false);
    oTerrain.SetComputeNormalsAtLoadingTime(bBorderNormals);
    oTerrain.SetCollider(true);
    // The light map name goes to chunk 2, the vegetation to chunk 1 and the modifier to chunk 3,
    // so a record loaded into the wrong chunk shows.
    oTerrain.SetChunkLightMapNameAt(2, String("lm2"));
    TerrainChunk::VegetationInfos oInfos{};
    TerrainChunk::EntityAnchor oAnchor{Vector3(1, 2, 3), {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 20, 30, 40}, 0.0f};
    oInfos.aAnchors.Add(oAnchor);
    ASSERT_TRUE(oTerrain.GetChunkAt(1).GetVegetation().Add(5, oInfos));
    unsigned int iModifier = 0;
    ASSERT_TRUE(oTerrain.AddGeometryModifier(iModifier));
    oTerrain.GetGeometryModifierAt(iModifier).fAmount = 3.0f;
    oTerrain.AddGeometryModifierAffectedChunkAt(iModifier, 3);
    ASSERT_TRUE(oTerrain.GetGeometryModifierAffectedChunkMaskMap(iModifier, 3)->SetSize(2));
    // Only the far corner of the 2 x 2 mask is given a value, so a mask loaded short or at another
    // size would lose the 77.
    oTerrain.GetGeometryModifierAffectedChunkMaskMap(iModifier, 3)->SetValue(1, 1, 77);
    ASSERT_TRUE(oTerrain.RebuildChunkTree());

    File oFile;
    ASSERT_TRUE(oTerrain.Save(oFile));
    std::string const sSaved = BytesOf(oFile);
    ASSERT_EQ(sSaved[0], 36);
    oFile.Goto(0);
    Terrain oBack;
    ASSERT_TRUE(oBack.Load(oFile));
    // Stopping exactly at the end shows that each field written was also read; a field left out on
    // either side would move the offset.
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
    ASSERT_EQ(oBack.GetChunkCount(), 4u);
    EXPECT_EQ(oBack.GetFlags(), oTerrain.GetFlags());
    EXPECT_EQ(oBack.GetChunkCountInX(), 2u);
    // Four leaves, one for each chunk, and the single root above them.
    EXPECT_EQ(oBack.GetChunkTree().GetNodeCount(), 5u);
    EXPECT_EQ(oBack.GetChunkLightMapNameAt(2), String("lm2"));
    // Chunk 3 is column 1, row 1, so its centre in Z is (32 + 64) / 2 = 48.
    EXPECT_EQ(oBack.GetChunkPositionAt(3).z, 48.0f);
    ASSERT_EQ(oBack.GetGeometryModifierCount(), 1u);
    EXPECT_EQ(oBack.GetGeometryModifierAt(0).fAmount, 3.0f);
    EXPECT_EQ(oBack.GetGeometryModifierAffectedChunkMaskMap(0, 3)->GetValue(1, 1), 77);
    TerrainChunk::VegetationInfos const* pInfos = oBack.GetChunkAt(1).GetVegetation().Get(5);
    ASSERT_NE(pInfos, nullptr);
    ASSERT_EQ(pInfos->aAnchors.GetCount(), 1u);
    EXPECT_EQ(pInfos->aAnchors[0].aColour[3], 40);
    for (unsigned int k = 0; k < 4; ++k) {
      TerrainGeometryMap& oMap = oBack.GetChunkGeometryMapAt(k);
      EXPECT_EQ(oMap.ComputeNormalsAtLoadingTime(), bBorderNormals);
      for (unsigned char j = 0; j < 5; ++j) {
        for (unsigned char i = 0; i < 5; ++i) {
          // Steps come back through the single-precision 0.01: equal to a few millionths.
          EXPECT_NEAR(oMap.GetHeight(i, j), oTerrain.GetChunkGeometryMapAt(k).GetHeight(i, j), 1e-5f);
          // Interior normals computed at loading time follow the evened borders: only stored ones compare.
          if (!bBorderNormals) {
            // The tolerance is one and a half steps of 1/127, about 0.012, which leaves room for a
            // stored normal to round to a neighbouring step.
            EXPECT_NEAR(oMap.GetNormal(i, j).x, oTerrain.GetChunkGeometryMapAt(k).GetNormal(i, j).x, 1.5f / 127);
          }
        }
      }
    }
    unsigned int iNorth = 0;
    ASSERT_TRUE(oBack.GetChunkNAdjacentChunk(0, iNorth));
    EXPECT_NEAR(oBack.GetChunkGeometryMapAt(0).GetHeight(2, 4), oBack.GetChunkGeometryMapAt(iNorth).GetHeight(2, 0), 1e-5f);
    // Both sides of a shared edge must hold the very same normal, hence the exact comparison here,
    // where heights are allowed a small error.
    EXPECT_EQ(oBack.GetChunkGeometryMapAt(0).GetNormal(2, 4).z, oBack.GetChunkGeometryMapAt(iNorth).GetNormal(2, 0).z);
    // Saved again, the same layout: only normals may move by a step as borders are evened again.
    File oAgain;
    ASSERT_TRUE(oBack.Save(oAgain));
    EXPECT_EQ(BytesOf(oAgain).size(), sSaved.size()) << bBorderNormals;
  }
}

TEST_F(TerrainFileTest, OlderSectionsLoadByTheirVersionGates) {
  {
    // Version 11: no tree (built), no flags but 0x10, no light map names, five colour bytes.
    File oFile;
    // The flags passed as 0 never reach the file, since version 11 writes none; the 0x10 found
    // after the load comes from the loader.
    Fill(oFile, SectionRecord(11, 2, 1, 0));
    Terrain oTerrain;
    ASSERT_TRUE(oTerrain.Load(oFile));
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
    EXPECT_EQ(oTerrain.GetChunkCount(), 2u);
    EXPECT_EQ(oTerrain.GetChunkTree().GetNodeCount(), 2u);  // two roots of one chunk each
    EXPECT_EQ(oTerrain.GetFlags(), 0x10u);
    EXPECT_TRUE(oTerrain.GetChunkLightMapNameAt(1).IsEmpty());
    EXPECT_EQ(oTerrain.GetChunkAlbedoMapNameAt(1), String("albedo"));
    EXPECT_EQ(oTerrain.GetChunkAt(0).GetFlags(), 0x100u);  // modified flags lowered, others kept
    EXPECT_EQ(oTerrain.GetMaterialAmbient().GetValue(), 0x55667788u);
    EXPECT_EQ(oTerrain.GetMaterialEmissive().GetValue(), 0x000000FFu);
    TerrainChunk::EntityAnchor const& oAnchor = oTerrain.GetChunkAt(0).GetVegetation().Get(7)->aAnchors[0];
    EXPECT_EQ(oAnchor.aColour[0], 1);
    EXPECT_EQ(oAnchor.aColour[1], 3);
    EXPECT_EQ(oAnchor.aColour[3], 5);
  }
  struct Case {
    unsigned char iVersion;
    unsigned int iStored, iLoaded;
  };
  // The first two cases stand on either side of a gate: the same stored 0x02 gains 0x10 in version
  // 21 and stays 0x02 in version 22. The later versions show that other bits are kept as stored
  // too.
  for (Case const c : {Case{21, 0x02, 0x12}, Case{22, 0x02, 0x02}, Case{30, 0x22, 0x22}, Case{36, 0x40, 0x40}}) {
    File oFile;
    Fill(oFile, SectionRecord(c.iVersion, 2, 2, c.iStored));
    Terrain oTerrain;
    ASSERT_TRUE(oTerrain.Load(oFile));
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength()) << int(c.iVersion);
    EXPECT_EQ(oTerrain.GetFlags(), c.iLoaded) << int(c.iVersion);
    EXPECT_EQ(oTerrain.GetChunkLightMapNameAt(3), String("light")) << int(c.iVersion);
    EXPECT_EQ(oTerrain.GetChunkCountInZ(), 2u);
    EXPECT_EQ(oTerrain.GetMaterialEmissive().GetValue(), c.iVersion > 25 ? 0x11223344u : 0x000000FFu);
    EXPECT_EQ(oTerrain.GetChunkAt(0).GetVegetation().Get(7)->aAnchors[0].aColour[1], 3);
  }
}

// A section without a tree to trust (older than version 12, or damaged) has its tree built at load:
// left as a loaded tree is, with its roots' meshes built, it saves what loads and saves again the same.
TEST_F(TerrainFileTest, ATreeBuiltAtLoadIsLeftAsALoadedOneIs) {
  struct Case {
    char const* pWhy;
    std::string sSection;
  };
  // The second case has a tree section that names one root, node 7, and then a count of zero
  // nodes. The loader has to notice this and build the tree from the chunks, just as it does for a
  // version that has no tree at all.
  Case const aCases[] = {
      {"version 11, without a tree", SectionRecord(11, 2, 2, 0)},
      {"a root past the nodes", SectionRecord(36, 2, 2, 0, U16(1) + U16(7) + U16(0))},
  };
  for (Case const& c : aCases) {
    File oFile;
    Fill(oFile, c.sSection);
    Terrain oTerrain;
    ASSERT_TRUE(oTerrain.Load(oFile)) << c.pWhy;
    TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
    ASSERT_EQ(oTree.GetRootNodeCount(), 1u) << c.pWhy;
    // A root still marked for building would mean that the load had stopped halfway, after making
    // the nodes but before making their meshes.
    EXPECT_EQ(oTree.GetNodeFlagsAt(oTree.GetRootNodeAt(0)) & TerrainChunkTree::kNodeFlagMeshToBuild, 0u) << c.pWhy;
    File oSaved;
    ASSERT_TRUE(oTerrain.Save(oSaved));
    std::string const sSaved = BytesOf(oSaved);
    oSaved.Goto(0);
    // The first load may well have warned about the damaged tree. Clearing the list leaves only
    // the warnings of the second load, and each of those is a failure, because what was just saved
    // must be sound.
    KernelTesting::gWarnings.clear();
    Terrain oBack;
    ASSERT_TRUE(oBack.Load(oSaved));
    for (std::string const& sWarning : KernelTesting::gWarnings) ADD_FAILURE() << c.pWhy << ": " << sWarning;
    File oAgain;
    ASSERT_TRUE(oBack.Save(oAgain));
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
    EXPECT_TRUE(BytesOf(oAgain) == sSaved) << c.pWhy;
  }
}

TEST_F(TerrainFileTest, LoadingLogsTheChunkNodeAndLevelCounts) {
  Terrain oTerrain;
  // A 4 x 4 grid gives 16 leaves, 4 nodes above them and 1 root: the 21 nodes and 3 levels of the
  // expected message.
  MakeGrid(oTerrain, 4, 4);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  File oFile;
  ASSERT_TRUE(oTerrain.Save(oFile));
  oFile.Goto(0);
  KernelTesting::gMessages.clear();
  Terrain oBack;
  ASSERT_TRUE(oBack.Load(oFile));
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "3:Terrain loaded (16 chunks, 21 nodes, 3 levels)"), 1);
}

TEST_F(TerrainFileTest, ChunkRecordsOfVersions17And29And30) {
  // Version 17 has no light map name and five colour bytes, 29 has the name and still five bytes,
  // and 30 has the name and four bytes.
  for (unsigned char v : {17, 29, 30}) {
    File oFile;
    // The extra 0xEE stands right behind the record. Reading it back as the next byte proves that
    // the load took the whole record and nothing more.
    Fill(oFile, ChunkRecord(v, 0, 0) + U8(0xEE));
    TerrainChunk oChunk;
    ASSERT_TRUE(oChunk.Load(oFile, v));
    unsigned char iNext = 0;
    oFile >> iNext;
    EXPECT_EQ(iNext, 0xEE) << int(v);
    EXPECT_EQ(oChunk.GetLightTextureName().IsEmpty(), v < 18);
    TerrainChunk::EntityAnchor const& oAnchor = oChunk.GetVegetation().Get(7)->aAnchors[0];
    EXPECT_EQ(oAnchor.aColour[0], 1);
    EXPECT_EQ(oAnchor.aColour[1], 3);  // the second of five is skipped
    EXPECT_EQ(oAnchor.aColour[3], 5);
    // The four modified bits of the record are lowered; any other bit stays.
    EXPECT_EQ(oChunk.GetFlags(), 0x100u) << int(v);
    EXPECT_EQ(oAnchor.aBasis[8], 127);
    EXPECT_EQ(oAnchor.vPosition.z, 3.0f);
  }
}

// Entry 7 claims 0x10000000 anchors, but 12 bytes are left, enough for a position and not for the
// nine basis and four colour bytes that complete an anchor. The count is therefore cut to 0 while
// the entry itself stays. The count has to be cut before reading, or the file would report a read
// past its end.
TEST_F(TerrainFileTest, ChunkRecordCountsBeyondTheirBytesAreCut) {
  // An entry count of four billion and an anchor count past the record.
  std::string const s = U32(0) + V3(0, 0, 0) + V3(0, 0, 0) + V3(1, 1, 1) + FlatMap(0) + Str("") + Str("") + Str("") +
                        U32(0xFFFFFFFF) + U32(7) + U32(0x10000000) + V3(1, 1, 1);
  File oFile;
  Fill(oFile, s);
  TerrainChunk oChunk;
  ASSERT_TRUE(oChunk.Load(oFile, 36));
  ASSERT_NE(oChunk.GetVegetation().Get(7), nullptr);
  EXPECT_EQ(oChunk.GetVegetation().Get(7)->aAnchors.GetCount(), 0u);
  EXPECT_FALSE(oFile.HasReadPastEnd());
}

// A modifier record as written by version v.
std::string ModifierRecord(unsigned char v, std::string const& sResources = U8(0) + U8(0)) {
  // The third byte appears from version 19, and its 0x02 turns the modifier off; older records
  // have no such byte and load as enabled.
  std::string s = U8(4) + U8(2);
  if (v > 18) s += U8(0x02);
  s += F32(2.0f);
  if (v > 13) s += F32(0.75f);
  // The last eight of these twelve floats land in aParameters, so aParameters[7] is 11; the four
  // before them go elsewhere.
  for (int k = 0; k < 12; ++k) s += F32(float(k));
  if (v > 9) s += sResources;
  // Two affected chunks follow, 1 and 3. From version 13 each carries a mask with its size first:
  // chunk 1 has one value, 200, and chunk 3 a mask of size 0.
  s += U16(2) + U16(1);
  if (v > 12) s += U8(1) + U8(200);
  s += U16(3);
  if (v > 12) s += U8(0);
  return s;
}

TEST_F(TerrainFileTest, ModifierRecordsOfEachVersion) {
  // The versions sit on both sides of each gate in ModifierRecord: resources after 9, masks after
  // 12, softness after 13 and the flag byte after 18.
  for (unsigned char v : {9, 12, 13, 18, 19}) {
    std::string s = SectionRecord(v, 1, 1, 0);
    // The modifiers section follows the chunks section: replace its empty count.
    std::string const sEmpty = Section(U16(0));
    // The search starts inside the chunks section, behind the version byte and the section's
    // length. The first empty list after that point is the modifiers one, and Section writes a new
    // length for what replaces it.
    size_t const iAt = s.find(sEmpty, 1 + 4 + U32(0).size());
    ASSERT_NE(iAt, std::string::npos);
    s.replace(iAt, sEmpty.size(), Section(U16(1) + ModifierRecord(v)));
    File oFile;
    Fill(oFile, s);
    Terrain oTerrain;
    ASSERT_TRUE(oTerrain.Load(oFile));
    ASSERT_EQ(oTerrain.GetGeometryModifierCount(), 1u) << int(v);
    Terrain::GeometryModifier const& m = oTerrain.GetGeometryModifierAt(0);
    EXPECT_EQ(m.iType, 4);
    EXPECT_EQ(m.iOperatorType, 2);
    EXPECT_EQ(oTerrain.IsGeometryModifierEnabledAt(0), v <= 18) << int(v);
    EXPECT_EQ(m.fAmount, 2.0f);
    EXPECT_EQ(m.fSoftness, v > 13 ? 0.75f : 0.5f) << int(v);
    EXPECT_EQ(m.aParameters[7], 11.0f);
    EXPECT_EQ(oTerrain.GetGeometryModifierAffectedChunkCountAt(0), 2u);
    // Chunk 3 is kept as an affected chunk although this terrain has a single chunk: the index is
    // not checked against the grid at load.
    EXPECT_EQ(oTerrain.GetGeometryModifierAffectedChunkAt(0, 1), 3u);
    TerrainMaskMap* pMask = oTerrain.GetGeometryModifierAffectedChunkMaskMap(0, 1);
    ASSERT_NE(pMask, nullptr);
    // A record without masks affects its chunks fully, so an older version reads as 255.
    EXPECT_EQ(pMask->GetValue(0, 0), v > 12 ? 200 : 255) << int(v);
    EXPECT_TRUE(oTerrain.IsChunkAffectedByGeometryModifier(3, 0));
  }
}

TEST_F(TerrainFileTest, AModifierFetchesItsHeightMapIntoTheSlotThatNamesOne) {
  Testing::TempFolder oTemp;
  oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
  // The file must lie under the work path set just above, because the modifier record gives no
  // more than the name Dune. Its one value, 5, is what GetValue returns below.
  oTemp.Write("work/Resources/HeightMaps/Dune.hmp", Header("HMP", 0) + U16(1) + U16(1) + U16(1) + U8(0) + U8(0) + U32(1) + F32(5));
  std::string s = SectionRecord(36, 1, 1, 0);
  std::string const sEmpty = Section(U16(0));
  size_t const iAt = s.find(sEmpty, 5);
  // The first slot has type 0 and no name, the second type 23 and a name. The map must end up in
  // slot 1 and leave slot 0 null, and saving has to write the same bytes again.
  s.replace(iAt, sEmpty.size(), Section(U16(1) + ModifierRecord(36, U8(0) + U8(23) + Str("Dune"))));
  File oFile;
  Fill(oFile, s);
  std::string sSaved;
  {
    Terrain oTerrain;
    ASSERT_TRUE(oTerrain.Load(oFile));
    EXPECT_EQ(oTerrain.GetGeometryModifierResourceAt(0, 0), nullptr);
    auto* pMap = static_cast<TerrainHeightMap*>(oTerrain.GetGeometryModifierResourceAt(0, 1));
    ASSERT_NE(pMap, nullptr);
    EXPECT_EQ(pMap->GetValue(0, 0), 5.0f);
    File oOut;
    ASSERT_TRUE(oTerrain.Save(oOut));
    sSaved = BytesOf(oOut);
  }
  EXPECT_NE(sSaved.find(U8(0) + U8(23) + Str("Dune")), std::string::npos);
  unsigned int iAdded = 0;
  Terrain oOther;
  ASSERT_TRUE(oOther.AddGeometryModifier(iAdded));
  oOther.AddGeometryModifierAffectedChunkAt(iAdded, 3);
  // Adding the same chunk twice leaves one entry, so a caller need not look for it first.
  oOther.AddGeometryModifierAffectedChunkAt(iAdded, 3);
  EXPECT_EQ(oOther.GetGeometryModifierAffectedChunkCountAt(iAdded), 1u);
  // The default is the smallest positive normal float, not the most negative one.
  EXPECT_EQ(oOther.GetGeometryModifierAt(iAdded).fHeightMin, 1.1754944e-38f);
  EXPECT_TRUE(oOther.IsGeometryModifierEnabledAt(iAdded));
}

// A count that its section's bytes cannot hold reads the records that are there and no more: a
// damaged file neither makes thousands of empty chunks or layers nor moves the sections after it.
TEST_F(TerrainFileTest, CountsPastTheirSectionsReadOnlyTheRecordsThere) {
  struct Case {
    char const* pList;
    unsigned short aCounts[5];  // chunks, modifiers, material, vegetation and road layers
    unsigned int aLoaded[5];
  };
  Case const aCases[] = {
      {"chunks", {60000, 0, 0, 0, 0}, {2, 0, 0, 0, 0}},
      {"modifiers", {2, 60000, 0, 0, 0}, {2, 1, 0, 0, 0}},
      {"material layers", {2, 0, 60000, 0, 0}, {2, 0, 0, 0, 0}},
      {"vegetation layers", {2, 0, 0, 60000, 0}, {2, 0, 0, 0, 0}},
      {"road layers", {2, 0, 0, 0, 60000}, {2, 0, 0, 0, 0}},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pList);
    // The grid size of 2 x 1 and the two records agree with each other; only the count in front of
    // them is wrong in the first case.
    std::string const sChunks = V3(0, 0, 0) + V3(0, 0, 0) + U16(c.aCounts[0]) + U16(2) + U16(1) + U8(16) + U16(512) +
                                ChunkRecord(36, 0, 0) + ChunkRecord(36, 1, 0);
    std::string const sMaterial = U32(0x000000FF) + U32(0x404040FF) + U32(0x808080FF) + U32(0x000000FF) + U16(c.aCounts[2]);
    File oFile;
    Fill(oFile, U8(36) + Section(sChunks) + Section(U16(c.aCounts[1]) + (c.aCounts[1] ? ModifierRecord(36, U8(0) + U8(23) + Str(std::string(60, 'm'))) : "")) + Section(sMaterial) + Section(U16(c.aCounts[3])) +
                    Section(U16(c.aCounts[4])) + Section(U16(0) + U16(0)) + U32(0x22));
    Terrain oTerrain;
    ASSERT_TRUE(oTerrain.Load(oFile));
    EXPECT_EQ(oTerrain.GetChunkCount(), c.aLoaded[0]);
    EXPECT_EQ(oTerrain.GetGeometryModifierCount(), c.aLoaded[1]);
    EXPECT_EQ(oTerrain.GetMaterialLayerCount(), c.aLoaded[2]);
    EXPECT_EQ(oTerrain.GetVegetationLayerCount(), c.aLoaded[3]);
    EXPECT_EQ(oTerrain.GetRoadLayerCount(), c.aLoaded[4]);
    // The flags are the last field of the file. Reading 0x22 here shows that no inflated count
    // made the loader lose its place in the sections before it.
    EXPECT_EQ(oTerrain.GetFlags(), 0x22u);
    EXPECT_FALSE(oFile.HasReadPastEnd());
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
