// Selecting in the editor: group hierarchies selected whole or one member at a time, the list and the
// objects' selected bits in step, questions about the selection, road-point codes, and objects that
// leave the scene leaving no trace in the selection.

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "EditionLevel/Scene/SceneEditionTesting.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Curve3.h"

namespace Veldra::EngineCore {
namespace {

class SceneEditionManagerSelectionTest : public SceneTesting::SceneEditionTest {
protected:
  void SetUp() override {
    SceneEditionTest::SetUp();
    if (HasFatalFailure()) return;
    // A group holding a light and a subgroup that holds a shape.
    pGroup = AddNew(Object::kTypeGroup);
    pLight = AddNew(Object::kTypeLight);
    pInner = AddNew(Object::kTypeGroup);
    pShape = AddNew(Object::kTypeShape);
    ASSERT_TRUE(pInner->GetGroupAttributes()->AddSubObject(pShape));
    ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pLight));
    ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pInner));
  }
  static unsigned int Bits(Object const* p) { return p->GetEditionData()->GetFlags() & 0x3; }

  Object* pGroup = nullptr;
  Object* pLight = nullptr;
  Object* pInner = nullptr;
  Object* pShape = nullptr;
};

TEST_F(SceneEditionManagerSelectionTest, AClickOnAMemberSelectsTheWholeHierarchyInGroupModeZero) {
  pManager->ToggleObjectSelection(pShape);
  EXPECT_EQ(Bits(pGroup), 0x1u);
  EXPECT_EQ(Bits(pLight), 0x3u);
  EXPECT_EQ(Bits(pShape), 0x3u);
  EXPECT_EQ(pManager->GetSelectedObjectCount(), 4u);
  EXPECT_EQ(pManager->GetLastSelectedObject(0x7FFFFFFF, false), pGroup);
  EXPECT_TRUE(pManager->IsSelectionMatchingPattern(2));
  EXPECT_TRUE(pManager->IsSelectionMatchingPattern(3));
  EXPECT_TRUE(pManager->IsSelectionMatchingPattern(5));
  EXPECT_FALSE(pManager->IsSelectionMatchingPattern(1));
  EXPECT_EQ(pManager->SearchSelectedObjectCount(Object::kTypeGroup), 2u);
  EXPECT_EQ(pManager->GetFirstSelectedObject(Object::kTypeGroup, true), pGroup);
  EXPECT_EQ(pManager->GetLastSelectedObject(Object::kTypeCamera, false), nullptr);
  EXPECT_FALSE(pManager->AreAllSelectedObjectsOfClass(Object::kTypeGroup));

  // The same click again lets the whole hierarchy go.
  pManager->ToggleObjectSelection(pLight);
  EXPECT_EQ(pManager->GetSelectedObjectCount(), 0u);
  for (Object* p : {pGroup, pLight, pInner, pShape}) EXPECT_EQ(Bits(p), 0u);
  EXPECT_TRUE(pManager->IsSelectionMatchingPattern(0));
  EXPECT_TRUE(pManager->AreAllSelectedObjectsOfClass(Object::kTypeCamera));

  // With members ignored, a click on one changes nothing.
  pManager->SetSelectionMode(SceneEditionManager::kSelectionModeMembersIgnored);
  pManager->ToggleObjectSelection(pShape);
  EXPECT_EQ(pManager->GetSelectedObjectCount(), 0u);
}

TEST_F(SceneEditionManagerSelectionTest, GroupModeOneSelectsObjectsOneByOne) {
  pManager->SetGroupMode(SceneEditionManager::kGroupModeSingleObject);
  pManager->ToggleObjectSelection(pShape);
  EXPECT_EQ(pManager->GetSelectedObjectCount(), 1u);
  EXPECT_EQ(Bits(pShape), 0x1u);
  EXPECT_EQ(Bits(pGroup), 0u);
  pManager->ToggleObjectSelection(pGroup);
  EXPECT_EQ(Bits(pLight), 0u);
  ASSERT_EQ(pManager->GetSelectedObjectCount(), 2u);
  EXPECT_EQ(pManager->GetNextSelectedObject(pShape, 0x7FFFFFFF, false), pGroup);
  EXPECT_EQ(pManager->GetNextSelectedObject(pGroup, 0x7FFFFFFF, false), nullptr);
  EXPECT_EQ(pManager->GetNextSelectedObject(pLight, 0x7FFFFFFF, false), nullptr);

  pManager->BackupObjectSelection();
  ASSERT_EQ(pManager->GetCopyBuffer().GetCount(), 2u);
  EXPECT_EQ(pManager->GetCopyBuffer()[0]->GetType(), Object::kTypeShape);
  pManager->ClearObjectSelection(false);
  EXPECT_EQ(Bits(pShape), 0u);
  EXPECT_EQ(pManager->GetSelectedObjectCount(), 0u);
}

TEST_F(SceneEditionManagerSelectionTest, AnObjectLeavingTheSceneLeavesTheSelectionAndALoadRebuildsIt) {
  pManager->SetGroupMode(SceneEditionManager::kGroupModeSingleObject);
  Object* pLoose = AddNew(Object::kTypeSfx);
  pManager->ToggleObjectSelection(pLoose);
  pManager->ToggleObjectSelection(pLight);
  pManager->SetMainObject(pLoose);
  ASSERT_TRUE(pManager->IsSelectionMatchingPattern(4));
  // Destroyed by any path: the list and the main object no longer name it (ASan checks the rest).
  ASSERT_TRUE(pScene->RemoveObject(pLoose, true));
  ASSERT_EQ(pManager->GetSelectedObjectCount(), 1u);
  EXPECT_EQ(pManager->GetSelectedObjectAt(0), pLight);
  EXPECT_EQ(pManager->GetMainObject(), nullptr);
  EXPECT_EQ(pManager->GetFirstSelectedObject(0x7FFFFFFF, false), pLight);

  // The objects' records keep the selection across a save.
  oTemp.MakeFolder("Scenes");
  ASSERT_TRUE(pScene->Save());
  ASSERT_TRUE(pScene->Reload());
  pManager = pScene->GetEditionManager();
  ASSERT_EQ(pManager->GetSelectedObjectCount(), 1u);
  EXPECT_EQ(pManager->GetSelectedObjectAt(0)->GetType(), Object::kTypeLight);
}

TEST_F(SceneEditionManagerSelectionTest, RoadPointCodesRoundTripAndWiderIndexesHaveNone) {
  unsigned int const iCode = SceneEditionManager::EncodeTerrainRoadPoint(1, 2, 3);
  EXPECT_EQ(iCode, (1u << 20) | (2u << 8) | 3u);
  unsigned int iLayer = 0, iRoad = 0, iPoint = 0;
  SceneEditionManager::DecodeTerrainRoadPoint(iCode, iLayer, iRoad, iPoint);
  EXPECT_EQ(iLayer, 1u);
  EXPECT_EQ(iRoad, 2u);
  EXPECT_EQ(iPoint, 3u);
  for (auto [l, r, p] : std::vector<std::tuple<unsigned, unsigned, unsigned>>{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 256}}) {
    unsigned int const iWide = SceneEditionManager::EncodeTerrainRoadPoint(l, r, p);
    EXPECT_EQ(iWide, SceneEditionManager::kNone);
    pManager->ToggleTerrainRoadPointSelection(iWide);
  }
  EXPECT_EQ(pManager->GetSelectedTerrainRoadPointCount(), 0u);
  EXPECT_EQ(pManager->GetLastSelectedTerrainRoadPoint(), SceneEditionManager::kNone);

  // Chunks: append keeps duplicates, the other forms do not.
  pManager->SetTerrainChunkSelected(4, true, false);
  pManager->SetTerrainChunkSelected(4, true, false);
  pManager->SetTerrainChunkSelected(4, true, true);
  EXPECT_EQ(pManager->GetSelectedTerrainChunkCount(), 2u);
  pManager->ToggleTerrainChunkSelection(7);
  pManager->ToggleTerrainChunkSelection(4);
  EXPECT_TRUE(pManager->IsTerrainChunkSelected(7));
  EXPECT_TRUE(pManager->IsTerrainChunkSelected(4));
  pManager->SetTerrainModifierSelected(2, true);
  pManager->SetTerrainModifierSelected(2, true);
  EXPECT_EQ(pManager->GetSelectedTerrainModifierCount(), 1u);
  pManager->SetTerrainModifierSelected(2, false);
  EXPECT_EQ(pManager->GetSelectedTerrainModifierCount(), 0u);
}

TEST_F(SceneEditionManagerSelectionTest, DeletingSelectedRoadPointsDropsEmptiedRoadsAndKeepsTheOthersPoints) {
  ASSERT_TRUE(pScene->CreateTerrain());
  Terrain& oTerrain = *pScene->GetTerrain();
  unsigned int iLayer = 0;
  ASSERT_TRUE(oTerrain.AddRoadLayer(iLayer));
  // Road 0 has three points, road 1 one, road 2 two; the x of each point names it.
  std::vector<std::vector<float>> const aRoads = {{0.0f, 1.0f, 2.0f}, {10.0f}, {20.0f, 21.0f}};
  for (std::vector<float> const& aXs : aRoads) {
    unsigned int iRoad = 0;
    ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(iLayer, iRoad));
    for (float x : aXs) ASSERT_TRUE(oTerrain.AddRoadLayerCurvePointAt(iLayer, iRoad, Vector3(x, 0.0f, 0.0f)));
  }
  // Selected in rising order: deleting in that order would renumber the points and roads still to go.
  for (auto [r, p] : std::vector<std::pair<unsigned, unsigned>>{{0, 0}, {0, 2}, {1, 0}, {2, 1}}) {
    pManager->ToggleTerrainRoadPointSelection(SceneEditionManager::EncodeTerrainRoadPoint(iLayer, r, p));
  }
  pManager->DeleteSelectedTerrainRoadPoints();

  EXPECT_EQ(pManager->GetSelectedTerrainRoadPointCount(), 0u);
  ASSERT_EQ(oTerrain.GetRoadLayerCurveCountAt(iLayer), 2u) << "the road of one point went";
  std::vector<std::vector<float>> aLeft;
  for (unsigned int r = 0; r < oTerrain.GetRoadLayerCurveCountAt(iLayer); ++r) {
    Curve3 const& oRoad = oTerrain.GetRoadLayerPositionCurveAt(iLayer, r);
    aLeft.emplace_back();
    for (unsigned int p = 0; p < oRoad.GetPointCount(); ++p) aLeft.back().push_back(oRoad.GetPointAt(p).x);
  }
  EXPECT_EQ(aLeft, (std::vector<std::vector<float>>{{1.0f}, {20.0f}}));
}

// The sphere around the selection is centred on the average of what is selected and reaches the
// farthest of it; road points count once the terrain has them.
TEST_F(SceneEditionManagerSelectionTest, TheSelectionSphereIsCentredOnTheAverageAndReachesTheFarthest) {
  Sphere oSphere(Vector3(1.0f), 1.0f);
  EXPECT_FALSE(pManager->ComputeSelectionBoundingSphere(oSphere));
  ASSERT_TRUE(pScene->CreateTerrain());
  Terrain& oTerrain = *pScene->GetTerrain();
  unsigned int iLayer = 0, iRoad = 0;
  ASSERT_TRUE(oTerrain.AddRoadLayer(iLayer));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(iLayer, iRoad));
  for (Vector3 const& v : {Vector3(0.0f), Vector3(6.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 6.0f)}) {
    ASSERT_TRUE(oTerrain.AddRoadLayerCurvePointAt(iLayer, iRoad, v));
  }
  for (unsigned int p = 0; p < 3; ++p) {
    pManager->SetTerrainRoadPointSelected(SceneEditionManager::EncodeTerrainRoadPoint(iLayer, iRoad, p), true);
  }
  EXPECT_TRUE(pManager->GetLastSelectedTerrainRoadPointPosition().IsEqualTo(Vector3(0.0f, 0.0f, 6.0f), 1e-6f));
  ASSERT_TRUE(pManager->ComputeSelectionBoundingSphere(oSphere));
  EXPECT_TRUE(oSphere.GetCenter().IsEqualTo(Vector3(2.0f, 0.0f, 2.0f), 1e-5f));
  EXPECT_NEAR(oSphere.GetRadius(), std::sqrt(20.0f), 1e-5f);
}

}  // namespace
}  // namespace Veldra::EngineCore
