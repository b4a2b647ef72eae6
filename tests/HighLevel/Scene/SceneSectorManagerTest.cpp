// Scene sectors: the tree a scene of shapes gets, the lookups the objects and sensors use, the
// visibility sets, the sectoring section of scene files, damaged ones included, and what a load does
// with the stored sectors.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Scene/SceneFileTesting.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {
namespace {

using namespace SceneFileTesting;
using M = SceneSectorManager;
constexpr std::uint32_t kNo = 0xFFFFFFFFu;

class SceneSectorManagerTest : public SceneTesting::SceneTest {
protected:
  // Two shapes whose boxes (a unit box around each place) span 64 x 8 x 64 from (-0.5, -0.5, -0.5).
  void AddCorners() {
    for (Vector3 const& v : {Vector3(0.0f, 0.0f, 0.0f), Vector3(63.0f, 7.0f, 63.0f)}) {
      Object* p = AddNew(Object::kTypeShape);
      p->GetTransform().SetTranslation(v, Transform::kSpaceParent);
      p->Update(true);
    }
  }
  M& Sectors() { return *pScene->GetSectorManager(); }

  static File FileOf(std::string const& s) {
    File oFile;
    oFile.GetStream().AddData(static_cast<unsigned int>(s.size()), s.data());
    return oFile;
  }
};

std::string Box(float a, float b) { return F32(a) + F32(a) + F32(a) + F32(b) + F32(b) + F32(b); }

// A sector record: links, no split, the set's stored bytes, a box.
std::string Record(std::uint32_t iParent, std::uint32_t iFirst, std::uint32_t iSecond, std::string const& sSet = "",
                   float a = 0.0f, float b = 1.0f) {
  return U32(iParent) + U32(iFirst) + U32(iSecond) + U8(0) + F32(0.0f) + U32(static_cast<std::uint32_t>(sSet.size())) +
         sSet + Box(a, b);
}

TEST_F(SceneSectorManagerTest, AFlatSceneIsCutAlongZAndXIntoSixteenUnitCellsNeverAlongY) {
  AddCorners();
  ASSERT_TRUE(Sectors().Sectorize());
  M const& m = Sectors();
  // The root is widened to 16 in height: 64 x 16 x 64.
  EXPECT_TRUE(m.GetSectorBoundingBox(0).GetSize().IsEqualTo(Vector3(64.0f, 16.0f, 64.0f), 1e-4f));
  EXPECT_EQ(m.GetSectorAt(0).iSplitAxis, M::kAxisZ) << "equal sides: Z first";
  ASSERT_EQ(m.GetSectorsCount(), 63u) << "16 cells, each with two unsplit copies of itself";
  unsigned int iCells = 0;
  for (unsigned int i = 0; i < m.GetSectorsCount(); ++i) {
    M::Sector const& o = m.GetSectorAt(i);
    EXPECT_NE(o.iSplitAxis, M::kAxisY) << i;
    if (o.iSplitAxis != M::kAxisNone) continue;
    EXPECT_TRUE(o.oBox.GetSize().IsEqualTo(Vector3(16.0f), 1e-4f)) << i;
    if (m.DoSectorHasChildren(i)) ++iCells;
  }
  EXPECT_EQ(iCells, 16u);
  EXPECT_EQ(Messages("0:Scene 'Level' successfully sectorized (63 sectors)"), 1);

  // Lookups: the root's max corner is inside, a hair past it is not.
  Vector3 const vMax = m.GetSectorBoundingBox(0).GetMax();
  EXPECT_NE(m.FindSector(vMax), M::kNone);
  EXPECT_EQ(m.FindSector(vMax + Vector3(0.01f, 0.0f, 0.0f)), M::kNone);
  // Ancestors overlap their descendants; siblings and cousins do not.
  unsigned int const iDeep = m.FindSector(Vector3(1.0f, 1.0f, 1.0f));
  ASSERT_NE(iDeep, M::kNone);
  unsigned int const iParent = m.GetSectorAt(iDeep).iParent;
  unsigned int const iGrand = m.GetSectorAt(iParent).iParent;
  EXPECT_TRUE(m.AreSectorsOverlapping(iGrand, iDeep));
  EXPECT_TRUE(m.AreSectorsOverlapping(iDeep, 0));
  EXPECT_TRUE(m.AreSectorsOverlapping(iDeep, M::kNone));
  M::Sector const& oGrand = m.GetSectorAt(iGrand);
  EXPECT_FALSE(m.AreSectorsOverlapping(oGrand.iFirstChild, oGrand.iSecondChild));
  unsigned int const iOther = m.FindSector(Vector3(60.0f, 1.0f, 60.0f));
  EXPECT_FALSE(m.AreSectorsOverlapping(iDeep, iOther));

  // Objects carry the deepest sector holding them whole: one across a split stays above it.
  Object* pAcross = AddNew(Object::kTypeShape);
  pAcross->GetTransform().SetTranslation(Vector3(31.5f, 0.0f, 31.5f), Transform::kSpaceParent);
  pAcross->Update(true);
  EXPECT_EQ(pAcross->GetSector(), 0u) << "the box crosses the root's own split";
  pAcross->GetTransform().SetTranslation(Vector3(1.0f, 1.0f, 1.0f), Transform::kSpaceParent);
  pAcross->Update(true);
  EXPECT_EQ(pAcross->GetSector(), iDeep);

  // Visibility sets: every leaf sees every other without terrain.
  ASSERT_TRUE(Sectors().RebuildPVS());
  EXPECT_TRUE(m.GetSectorAt(0).oPVS.HasBits());
  EXPECT_TRUE(m.AreSectorsMutuallyVisible(iDeep, iOther));
}

TEST_F(SceneSectorManagerTest, SevenSectorsOrFewerGetNoVisibilitySets) {
  // No shape: an all-zero root that cannot be split, with its two copies.
  EXPECT_FALSE(Sectors().RebuildPVS());
  EXPECT_EQ(Sectors().GetSectorsCount(), 3u);
  for (unsigned int i = 0; i < 3; ++i) EXPECT_FALSE(Sectors().GetSectorAt(i).oPVS.HasBits());
  SceneSectorPVS oSet;
  EXPECT_FALSE(oSet.Create(7));
  EXPECT_TRUE(oSet.IsSectorVisible(3));
  ASSERT_TRUE(oSet.Create(9));
  EXPECT_EQ(oSet.GetByteCount(), 2u);
  oSet.SetSectorVisible(8, false);
  SceneSectorPVS const oCopy = oSet;
  EXPECT_FALSE(oCopy.IsSectorVisible(8));
  EXPECT_TRUE(oCopy.IsSectorVisible(7));
}

TEST_F(SceneSectorManagerTest, WithATerrainTheSectorsAreStoredAndComeBack) {
  AddCorners();
  ASSERT_TRUE(pScene->CreateTerrain());
  ASSERT_TRUE(Sectors().RebuildPVS());
  File oSaved;
  ASSERT_TRUE(Sectors().Save(oSaved));
  M oLoaded;
  File oIn = FileOf(std::string(reinterpret_cast<char const*>(oSaved.GetStream().GetDataAt(0)), oSaved.GetLength()));
  ASSERT_TRUE(oLoaded.Load(oIn, Scene::kFileVersion));
  EXPECT_FALSE(oIn.HasReadPastEnd());
  ASSERT_EQ(oLoaded.GetSectorsCount(), Sectors().GetSectorsCount());
  EXPECT_TRUE(oLoaded.GetSectorAt(62).oPVS.HasBits());
  EXPECT_TRUE(oLoaded.GetSectorBoundingBox(5).GetMax().IsEqualTo(Sectors().GetSectorBoundingBox(5).GetMax(), 1e-6f));

  // Without terrain nothing is stored, and loading keeps what the manager had.
  pScene->DestroyTerrain();
  File oEmpty;
  ASSERT_TRUE(Sectors().Save(oEmpty));
  File oEmptyIn = FileOf(std::string(reinterpret_cast<char const*>(oEmpty.GetStream().GetDataAt(0)), oEmpty.GetLength()));
  ASSERT_TRUE(oLoaded.Load(oEmptyIn, Scene::kFileVersion));
  EXPECT_EQ(oLoaded.GetSectorsCount(), 63u);
}

// Four chunks of 32 along X: valleys (the ground rising from 0 to 2) with a ridge (50 to 60) second.
// Cells of 32 wide are cut at their chunk's top, and the ridge hides one valley's floor from another.
TEST_F(SceneSectorManagerTest, OverTerrainCellsAreCutAtTheGroundsTopAndTheGroundHidesSectors) {
  ASSERT_TRUE(pScene->CreateTerrain());
  Terrain& oTerrain = *pScene->GetTerrain();
  TerrainTesting::MakeGrid(oTerrain, 4, 1, 32.0f, 9, [](unsigned int c, unsigned int, unsigned int, unsigned int j) {
    return (c == 1 ? 50.0f + 1.25f * float(j) : 0.25f * float(j));
  });
  for (unsigned int c = 0; c < 4; ++c) oTerrain.GetChunkGeometryMapAt(c).SetUnitSize(4);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  Sectors().SetMinLeafSize(Vector3(32.0f, 4.0f, 32.0f));
  ASSERT_TRUE(Sectors().RebuildPVS());
  M const& m = Sectors();

  // The ground from 0 to 60, with a tenth of its height above and below.
  EXPECT_TRUE(m.GetSectorBoundingBox(0).GetMin().IsEqualTo(Vector3(0.0f, -6.0f, 0.0f), 1e-4f));
  EXPECT_TRUE(m.GetSectorBoundingBox(0).GetMax().IsEqualTo(Vector3(128.0f, 66.0f, 32.0f), 1e-4f));
  unsigned int const iValley = m.FindSector(Vector3(16.0f, 0.0f, 16.0f));
  unsigned int const iRidge = m.FindSector(Vector3(48.0f, 55.0f, 16.0f));
  unsigned int const iAboveRidge = m.FindSector(Vector3(48.0f, 65.0f, 16.0f));
  unsigned int const iFarValley = m.FindSector(Vector3(80.0f, 0.0f, 16.0f));
  unsigned int const iLastValley = m.FindSector(Vector3(112.0f, 0.0f, 16.0f));
  for (unsigned int i : {iValley, iRidge, iAboveRidge, iFarValley, iLastValley}) ASSERT_NE(i, M::kNone);
  // Under each chunk's top lies one sector, which is not cut again.
  EXPECT_FLOAT_EQ(m.GetSectorBoundingBox(iValley).GetMax().y, 2.0f);
  EXPECT_FLOAT_EQ(m.GetSectorBoundingBox(iRidge).GetMax().y, 60.0f);
  EXPECT_FLOAT_EQ(m.GetSectorBoundingBox(iRidge).GetMin().y, -6.0f);
  unsigned int const iRidgeCell = m.GetSectorAt(m.GetSectorAt(iRidge).iParent).iParent;
  EXPECT_EQ(m.GetSectorAt(iRidgeCell).iSplitAxis, M::kAxisY);
  EXPECT_FLOAT_EQ(m.GetSectorAt(iRidgeCell).fSplitPosition, 60.0f);
  EXPECT_EQ(m.GetSectorAt(m.GetSectorAt(iRidge).iParent).iSplitAxis, M::kAxisNone);

  EXPECT_FALSE(m.AreSectorsMutuallyVisible(iValley, iFarValley)) << "the ridge stands between";
  EXPECT_FALSE(m.AreSectorsMutuallyVisible(iFarValley, iValley));
  EXPECT_TRUE(m.AreSectorsMutuallyVisible(iFarValley, iLastValley)) << "side by side: no ground between";
  EXPECT_TRUE(m.AreSectorsMutuallyVisible(iValley, iAboveRidge)) << "seen over the valley's own ground";
}

// The flags word, stored from scene file version 30 on, can keep the root to the ground's sides: a
// shape beyond them then only raises or lowers it.
TEST_F(SceneSectorManagerTest, TheTerrainConstraintKeepsTheRootToTheGroundsSides) {
  for (unsigned char iVersion : {29, 30}) {
    M oLoaded;
    std::string const sFlags = iVersion >= 30 ? U32(1) : std::string();
    File oIn = FileOf(sFlags + U32(7) + F32(8.0f) + F32(8.0f) + F32(8.0f) + U32(0));
    ASSERT_TRUE(oLoaded.Load(oIn, iVersion));
    EXPECT_FALSE(oIn.HasReadPastEnd()) << int(iVersion);
    EXPECT_EQ(oLoaded.GetMaxDepth(), 7u) << int(iVersion);
    EXPECT_EQ(oLoaded.GetConstraintToTerrainHBounds(), iVersion >= 30) << int(iVersion);
  }

  ASSERT_TRUE(pScene->CreateTerrain());
  Terrain& oTerrain = *pScene->GetTerrain();
  TerrainTesting::MakeGrid(oTerrain, 1, 1, 32.0f, 9,
                           [](unsigned int, unsigned int, unsigned int, unsigned int j) { return 0.25f * float(j); });
  oTerrain.GetChunkGeometryMapAt(0).SetUnitSize(4);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  Vector3 const vGroundMin = oTerrain.GetBoundingBox().GetMin();
  Vector3 const vGroundMax = oTerrain.GetBoundingBox().GetMax();
  Object* pTower = AddNew(Object::kTypeShape);
  pTower->GetTransform().SetTranslation(Vector3(vGroundMax.x + 50.0f, 40.0f, vGroundMin.z - 50.0f),
                                        Transform::kSpaceParent);
  pTower->Update(true);
  auto const oTower = pTower->GetBoundingBox();
  for (bool bConstrained : {true, false}) {
    SCOPED_TRACE(bConstrained);
    Sectors().SetConstraintToTerrainHBounds(bConstrained);
    ASSERT_TRUE(Sectors().Sectorize());
    auto const& oRoot = Sectors().GetSectorBoundingBox(0);
    EXPECT_FLOAT_EQ(oRoot.GetMax().y, oTower.GetMax().y);
    EXPECT_FLOAT_EQ(oRoot.GetMax().x, bConstrained ? vGroundMax.x : oTower.GetMax().x);
    EXPECT_FLOAT_EQ(oRoot.GetMin().z, bConstrained ? vGroundMin.z : oTower.GetMin().z);
    EXPECT_FLOAT_EQ(oRoot.GetMin().x, vGroundMin.x);
  }
}

// A scene with a terrain stores its sectors. Loaded, a root without size on some axis is cut anew
// from the shapes, and a sound one is kept.
TEST_F(SceneSectorManagerTest, ALoadedRootWithoutSizeOnAnAxisIsCutAnew) {
  oTemp.MakeFolder("Scenes");
  AddCorners();
  ASSERT_TRUE(pScene->CreateTerrain());
  struct {
    char const* pWhat;
    Vector3 oMax;
    bool bAnew;
  } const aCases[] = {
      {"no width along X", Vector3(0.0f, 8.0f, 64.0f), true},
      {"no height", Vector3(64.0f, 0.0f, 64.0f), true},
      {"no depth along Z", Vector3(64.0f, 8.0f, 0.0f), true},
      {"sound", Vector3(64.0f, 8.0f, 64.0f), false},
  };
  for (auto const& c : aCases) {
    std::string const sRoot = U32(kNo) + U32(kNo) + U32(kNo) + U8(0) + F32(0.0f) + U32(0) + F32(0.0f) + F32(0.0f) +
                              F32(0.0f) + F32(c.oMax.x) + F32(c.oMax.y) + F32(c.oMax.z);
    File oIn = FileOf(U32(0) + U32(10) + F32(16.0f) + F32(16.0f) + F32(16.0f) + U32(1) + sRoot);
    ASSERT_TRUE(Sectors().Load(oIn, Scene::kFileVersion));
    ASSERT_EQ(Sectors().GetSectorsCount(), 1u) << c.pWhat;
    ASSERT_TRUE(pScene->Save()) << c.pWhat;
    KernelTesting::gMessages.clear();
    ASSERT_TRUE(pScene->Reload()) << c.pWhat;
    EXPECT_EQ(Messages("3:Sectorizing scene 'Level'"), c.bAnew ? 1 : 0) << c.pWhat;
    EXPECT_EQ(Sectors().GetSectorsCount(), c.bAnew ? 63u : 1u) << c.pWhat;
  }
}

// The terrain's nodes are made while the file loads, before its sectors are read: the load places
// them in the stored sectors afterwards.
TEST_F(SceneSectorManagerTest, ALoadedTerrainsNodesTakeTheirPlaceInTheStoredSectors) {
  oTemp.MakeFolder("Scenes");
  ASSERT_TRUE(pScene->CreateTerrain());
  TerrainTesting::MakeGrid(*pScene->GetTerrain(), 2, 2);
  ASSERT_TRUE(pScene->GetTerrain()->RebuildChunkTree());
  ASSERT_TRUE(Sectors().Sectorize());
  ASSERT_TRUE(pScene->Save());
  KernelTesting::gMessages.clear();
  ASSERT_TRUE(pScene->Reload());
  EXPECT_EQ(Messages("3:Sectorizing scene 'Level'"), 0) << "the stored sectors are kept";
  ASSERT_GT(Sectors().GetSectorsCount(), 1u);
  TerrainChunkTree const& oTree = pScene->GetTerrain()->GetChunkTree();
  unsigned int iPlaced = 0;
  for (unsigned int i = 0; i < oTree.GetNodeCount(); ++i) {
    Object const* pNode = oTree.GetNodeObjectAt(i);
    if (!pNode) continue;
    EXPECT_NE(pNode->GetSector(), M::kNone) << i;
    ++iPlaced;
  }
  EXPECT_GT(iPlaced, 0u);
}

TEST_F(SceneSectorManagerTest, DamagedSectionsLoadCleanly) {
  std::string const sHead = U32(0) + U32(10) + F32(16.0f) + F32(16.0f) + F32(16.0f);
  std::string const sThree = Record(0xFFFFFFFFu, 1, 2) + Record(0, 0xFFFFFFFFu, 0xFFFFFFFFu) +
                             Record(0, 0xFFFFFFFFu, 0xFFFFFFFFu);
  struct Case {
    char const* pWhat;
    std::string sSection;
    unsigned int iCount;  // sectors kept
    unsigned int iDepth;
  };
  Case const aCases[] = {
      {"a sound tree", sHead + U32(3) + sThree, 3, 10},
      {"a set longer than the count's bytes",
       sHead + U32(9) + Record(kNo, 1, 2, std::string(4000, '\xFF')) + Record(0, 3, 4) + Record(0, 5, 6) +
           Record(1, 7, 8) + Record(1, kNo, kNo) + Record(2, kNo, kNo) + Record(2, kNo, kNo) + Record(3, kNo, kNo) +
           Record(3, kNo, kNo, std::string("\x0F\x00\x00", 3), 2.0f, 3.0f),
       9, 10},
      {"a set for few sectors", sHead + U32(3) + Record(0xFFFFFFFFu, 1, 2, "\x01\x02") + Record(0, 0xFFFFFFFFu, 0xFFFFFFFFu) +
                                    Record(0, 0xFFFFFFFFu, 0xFFFFFFFFu),
       3, 10},
      {"a child out of range", sHead + U32(3) + Record(0xFFFFFFFFu, 1, 9) + Record(0, 0xFFFFFFFFu, 0xFFFFFFFFu) +
                                   Record(0, 0xFFFFFFFFu, 0xFFFFFFFFu),
       0, 10},
      {"a child that loops back", sHead + U32(3) + Record(0xFFFFFFFFu, 1, 2) + Record(0, 0, 0) +
                                      Record(0, 0xFFFFFFFFu, 0xFFFFFFFFu),
       0, 10},
      {"a parent out of range", sHead + U32(3) + Record(0xFFFFFFFFu, 1, 2) + Record(70000, 0xFFFFFFFFu, 0xFFFFFFFFu) +
                                    Record(0, 0xFFFFFFFFu, 0xFFFFFFFFu),
       0, 10},
      {"a count past the data", sHead + U32(0x7FFFFFFFu) + sThree, 0, 10},
      {"a depth that would explode", U32(0) + U32(0xFFFFFFF0u) + F32(16.0f) + F32(16.0f) + F32(16.0f) + U32(0), 0, 12},
  };
  for (Case const& c : aCases) {
    M oManager;
    File oIn = FileOf(c.sSection);
    EXPECT_TRUE(oManager.Load(oIn, Scene::kFileVersion)) << c.pWhat;
    EXPECT_EQ(oManager.GetSectorsCount(), c.iCount) << c.pWhat;
    EXPECT_EQ(oManager.GetMaxDepth(), c.iDepth) << c.pWhat;
    if (c.iCount == 9) {
      // The reader kept its place past the long set: the last box is where it was written.
      EXPECT_EQ(oManager.GetSectorBoundingBox(8).GetMax().x, 3.0f) << c.pWhat;
      EXPECT_TRUE(oManager.GetSectorAt(8).oPVS.IsSectorVisible(3)) << c.pWhat;
      EXPECT_FALSE(oManager.GetSectorAt(8).oPVS.IsSectorVisible(8)) << c.pWhat;
    }
    // What stays can be walked.
    oManager.FindSector(Vector3(0.5f));
    oManager.AreSectorsOverlapping(oManager.GetSectorsCount() - 1, 1);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
