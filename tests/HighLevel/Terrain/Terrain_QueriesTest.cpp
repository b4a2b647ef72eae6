// The terrain's queries and the visible vegetation of a frame: heights at the box's edge, chunk
// searches, circle points, the splat quad, the closest road, vegetation fades and the resources a
// pack must hold.

#include <gtest/gtest.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Graphics/GFXVertexV1N1T2.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

using TerrainQueriesTest = TerrainTest;

// A squared distance below 1e-8 allows points to differ by up to 0.0001 units.
bool Near(Vector3 const& a, Vector3 const& b) { return a.SqrDistTo(b) < 1e-8f; }

TEST_F(TerrainQueriesTest, HeightsAnswerOnTheBoxEdgeAndNotJustOutside) {
  Terrain oTerrain;
  // The ground rises without a break: chunk 0 ends at j = 8 with height 8, and chunk 1 starts
  // there with 8 and ends at 16.
  MakeGrid(oTerrain, 2, 1, 32.0f, 9, [](unsigned c, unsigned, unsigned, unsigned j) { return float(c * 8 + j); });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  float h = -1.0f;
  Vector3 n(0.0f);
  EXPECT_TRUE(oTerrain.GetHeight(0.0f, 32.0f, h));
  EXPECT_EQ(h, 0.0f);
  EXPECT_TRUE(oTerrain.GetHeightAndNormal(64.0f, 0.0f, h, n));
  EXPECT_NEAR(h, 16.0f, 1e-4f);
  h = -1.0f;
  EXPECT_FALSE(oTerrain.GetHeight(64.001f, 0.0f, h));
  EXPECT_FALSE(oTerrain.GetNormal(10.0f, -0.001f, n));
  // A query that fails leaves the caller's height as it was, here the -1 set before it.
  EXPECT_EQ(h, -1.0f);
  // The chunk under a point, with and without its height.
  unsigned int iChunk = 99;
  // The point is at x = 40, inside chunk 1, which covers 32 to 64, but at a height of 100, far
  // above that chunk's top at 16. The last argument decides whether the height is ignored or
  // tested.
  EXPECT_TRUE(oTerrain.GetContainingChunk(iChunk, Vector3(40, 100, 5), true));
  EXPECT_EQ(iChunk, 1u);
  EXPECT_FALSE(oTerrain.GetContainingChunk(iChunk, Vector3(40, 100, 5), false));
}

TEST_F(TerrainQueriesTest, TheNearestChunkOfTwoAtEqualDistanceIsTheLowerIndex) {
  Terrain oTerrain;
  unsigned int iChunk = 7;
  // A terrain without chunks has no nearest one and answers false.
  EXPECT_FALSE(oTerrain.GetNearestChunk(iChunk, Vector3(0.0f)));
  MakeGrid(oTerrain, 3, 1);
  // The chunk centres are at x = 16, 48 and 80, so x = 64 is 16 away from two of them and the tie
  // goes to the lower index. At x = 90 chunk 2 is nearest.
  EXPECT_TRUE(oTerrain.GetNearestChunk(iChunk, Vector3(64, 0, 16)));  // between chunks 1 and 2
  EXPECT_EQ(iChunk, 1u);
  EXPECT_TRUE(oTerrain.GetNearestChunk(iChunk, Vector3(90, 0, 16)));
  EXPECT_EQ(iChunk, 2u);
}

TEST_F(TerrainQueriesTest, CirclePointsAndTheSplatQuad) {
  Terrain oTerrain;
  Array<Vector3, 0> aPoints;
  // Two points do not make a circle, so the call refuses them. With four, the points start at +X
  // and go a quarter turn at a time towards +Z; no node is active here, and they keep the height
  // they were given.
  EXPECT_FALSE(oTerrain.SearchActiveNodeProjectedCirclePoints(Vector3(0, 5, 0), 10.0f, 2, aPoints));
  ASSERT_TRUE(oTerrain.SearchActiveNodeProjectedCirclePoints(Vector3(0, 5, 0), 10.0f, 4, aPoints));
  ASSERT_EQ(aPoints.GetCount(), 4u);
  Vector3 const aCircle[4] = {Vector3(10, 5, 0), Vector3(0, 5, 10), Vector3(-10, 5, 0), Vector3(0, 5, -10)};
  for (unsigned int i = 0; i < 4; ++i) EXPECT_LT(aPoints[i].SqrDistTo(aCircle[i]), 1e-10f + 1e-9f * 100) << i;
  Array<GFXVertexV1N1T2, 0> aVertices;
  // The first component of both vectors runs along Z and the second along X. The centre is thus x
  // = 2, z = 1 and the size 6 by 4, which gives x from 2 - 3 = -1 to 2 + 3 = 5 and z from 1 - 2 =
  // -1 to 1 + 2 = 3.
  ASSERT_TRUE(oTerrain.ComputeSplatVertices(Vector2(1, 2), Vector2(4, 6), 0.0f, aVertices));
  ASSERT_EQ(aVertices.GetCount(), 4u);
  Vector3 const aSplat[4] = {Vector3(-1, 0, -1), Vector3(5, 0, -1), Vector3(5, 0, 3), Vector3(-1, 0, 3)};
  for (unsigned int i = 0; i < 4; ++i) EXPECT_TRUE(Near(aVertices[i].vPosition, aSplat[i])) << i;
  // The second corner lies at the high end of X and has a texture y of 1, so texture y follows X,
  // in step with the swapped axes above.
  EXPECT_EQ(aVertices[1].aTexCoords[0].y, 1.0f);
}

// Rays meet the meshes of the active nodes, each placed at its node's centre; distances come back
// squared, as the meshes report them.
TEST_F(TerrainQueriesTest, ARayMeetsTheActiveNodesWhereTheyStand) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2, 32.0f, 9, [](unsigned int, unsigned int, unsigned int, unsigned int) { return 3.0f; });
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  float fDistance = -1.0f;
  Ray3 const oDown(Vector3(20, 53, 10), Vector3(20, -47, 10));
  // Building the tree does not activate nodes; that takes an Update with a camera. Until then the
  // ray finds nothing and the distance stays untouched.
  EXPECT_FALSE(oTerrain.SearchNearestActiveNodeIntersection(oDown, &fDistance));  // nothing active yet
  EXPECT_EQ(fDistance, -1.0f);
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
  pCamera->GetTransform().SetTranslation(Vector3(32, 100000, 32), Transform::kSpaceGlobal);
  pCamera->Update(true);
  pCamera->GetCameraAttributes()->ComputeMatrices(0.75f, 0);
  oTerrain.GetChunkTree().Update(pCamera);
  pCamera->Release();
  ASSERT_GT(oTerrain.GetChunkTree().GetActiveNodeCount(), 0u);
  // A node standing at x = 0 would hide a missing move to the node's centre, so the test first
  // makes sure that there is a move to notice.
  ASSERT_NE(oTerrain.GetChunkTree().GetActiveNodeObjectAt(0)->GetTransform().GetTranslation(Transform::kSpaceGlobal).x, 0.0f);
  struct Case {
    char const* pWhy;
    Ray3 oRay;
    bool bHit;
    float fSqrDistance;
  };
  // The ground is flat at 3, so the downward ray from 53 travels 50, squared 2500. The slanting
  // one starts 10 above the ground and moves equally along each axis, so it lands at (20, 3, 20)
  // with 3 x 10 x 10 = 300. The last ray ends at height 4, one short of the ground: a ray does not
  // reach beyond its second point.
  Case const aCases[] = {
      {"straight down", oDown, true, 50.0f * 50.0f},
      {"slanting down to (20, 3, 20)", Ray3(Vector3(10, 13, 10), Vector3(40, -17, 40)), true, 300.0f},
      {"level, above the ground", Ray3(Vector3(-10, 10, 5), Vector3(80, 10, 60)), false, 0.0f},
      {"stopping short of the ground", Ray3(Vector3(20, 53, 10), Vector3(20, 4, 10)), false, 0.0f},
  };
  for (Case const& c : aCases) {
    fDistance = -1.0f;
    EXPECT_EQ(oTerrain.SearchNearestActiveNodeIntersection(c.oRay, &fDistance), c.bHit) << c.pWhy;
    if (c.bHit) {
      EXPECT_NEAR(fDistance, c.fSqrDistance, c.fSqrDistance * 1e-4f) << c.pWhy;
    } else {
      EXPECT_EQ(fDistance, -1.0f) << c.pWhy;
    }
  }
  // The distance is optional, and a null pointer asks for nothing but hit or miss.
  EXPECT_TRUE(oTerrain.SearchNearestActiveNodeIntersection(oDown, nullptr));
}

TEST_F(TerrainQueriesTest, TheClosestRoadPointAndPrecisionsThatCannotEnd) {
  Terrain oTerrain;
  unsigned int l = 0, c = 0;
  Vector3 vClosest;
  // A failed search also overwrites both indices with kInvalidIndex, so a caller cannot take an
  // old result for a new one.
  EXPECT_FALSE(oTerrain.FindClosestRoad(Vector3(0.0f), l, c, vClosest, 0.5f, true));
  EXPECT_EQ(l, Terrain::kInvalidIndex);
  EXPECT_EQ(c, Terrain::kInvalidIndex);
  unsigned int iLayer = 0, iCurve = 0;
  ASSERT_TRUE(oTerrain.AddRoadLayer(iLayer));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(iLayer, iCurve));
  for (float x : {0.0f, 10.0f, 20.0f, 30.0f}) oTerrain.AddRoadLayerCurvePointAt(iLayer, iCurve, Vector3(x, 0, 0));
  // The road runs along the X axis, so the closest point to (12, 50, 4) is (12, 0, 0). The error
  // in x is bounded by the precision asked for, 0.1.
  ASSERT_TRUE(oTerrain.FindClosestRoad(Vector3(12, 50, 4), l, c, vClosest, 0.1f, true));
  EXPECT_EQ(l, 0u);
  EXPECT_NEAR(vClosest.x, 12.0f, 0.1f);
  EXPECT_NEAR(vClosest.z, 0.0f, 1e-4f);
  // A search refined until its error drops below the precision could not finish for zero, a
  // negative number or NaN, so these are refused even though a road is there.
  for (float fPrecision : {0.0f, -1.0f, std::nanf("")}) {
    EXPECT_FALSE(oTerrain.FindClosestRoad(Vector3(12, 0, 4), l, c, vClosest, fPrecision, true)) << fPrecision;
  }
  // A disabled layer is skipped as if it did not exist, and the index found earlier, 0, goes back
  // to invalid.
  oTerrain.SetRoadLayerEnabledAt(iLayer, false);
  EXPECT_FALSE(oTerrain.FindClosestRoad(Vector3(12, 0, 4), l, c, vClosest, 0.1f, true));
  EXPECT_EQ(l, Terrain::kInvalidIndex);
}

TEST_F(TerrainQueriesTest, VegetationFadesOutToTheViewDistance) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 1, 1);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  unsigned int iLayer = 0;
  ASSERT_TRUE(oTerrain.AddVegetationLayer(iLayer));
  oTerrain.SetVegetationLayerGrassViewDistanceAt(iLayer, 10.0f);
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(0, iLayer));
  Vector3 const P(16, 1, 40), Q = oTerrain.GetChunkPositionAt(0);
  // At the view distance, at half its square, and just past it.
  for (Vector3 const& W : {Vector3(16, 1, 30), Vector3(17, 1, 33), Vector3(16, 1, 29.9f)}) {
    // Anchors are given relative to the chunk's position, hence the subtraction. Seen from (16, 1,
    // 40), their squared distances are 100, 1 + 49 = 50 and about 102, against a limit of 10 x 10
    // = 100.
    ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(0, iLayer, W - Q, Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1),
                                                  1.0f, GFXColor(0x10203040u)));
  }
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
  pCamera->GetTransform().SetTranslation(P, Transform::kSpaceGlobal);
  pCamera->Update(true);
  pCamera->GetCameraAttributes()->ComputeMatrices(0.75f, 0);
  oTerrain.Update(pCamera);
  pCamera->Release();
  auto const& aVisible = oTerrain.GetVegetationLayerVisibleAnchors(iLayer);
  // The anchor at a distance of 10.1 is dropped, while the one at exactly 10 is kept with nothing
  // left of its opacity.
  ASSERT_EQ(aVisible.GetCount(), 2u);
  // Sorted far to near: the one at the view distance first.
  EXPECT_EQ(aVisible[0].oColor.GetValue(), 0x10203000u);
  // The lowest colour byte is replaced by the fade, whatever was stored there: the 0x40 given
  // above becomes 0xFF here, since fading has not begun at half the squared view distance.
  EXPECT_EQ(aVisible[1].oColor.GetValue(), 0x102030FFu);
  Vector3 vRight, vUp, vFront, vAt;
  aVisible[1].oMatrix.Get(vRight, vUp, vFront, vAt);
  // The matrix places the instance in the world: the chunk's position has been added back to the
  // anchor's relative one.
  EXPECT_TRUE(Near(vAt, Vector3(17, 1, 33)));
  EXPECT_NEAR(vRight.x, 1.0f, 1e-5f);
  EXPECT_NEAR(vUp.y, 1.0f, 1e-5f);
}

// The chunks' instances come far chunk first, whatever the chunks' order; a mesh layer without a
// model has no size to test against the view and gives nothing.
TEST_F(TerrainQueriesTest, FarChunksComeFirstAndAMeshLayerWithoutAModelGivesNothing) {
  Terrain oTerrain;
  // The two chunks lie one behind the other along Z with their centres at 16 and 48. From z = -10
  // their anchors are 26 and 58 away, so chunk 1 must come first although its index is higher.
  MakeGrid(oTerrain, 1, 2);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  unsigned int iGrass = 0, iMesh = 0;
  ASSERT_TRUE(oTerrain.AddVegetationLayer(iGrass));
  ASSERT_TRUE(oTerrain.AddVegetationLayer(iMesh));
  oTerrain.SetVegetationLayerTypeAt(iMesh, TerrainVegetationLayer::kTypeMesh);
  for (unsigned int iLayer : {iGrass, iMesh}) {
    // The view distance of 100 covers both anchors of both layers, so distance cannot be the
    // reason for the mesh layer's empty list.
    oTerrain.SetVegetationLayerGrassViewDistanceAt(iLayer, 100.0f);
    for (unsigned int c : {0u, 1u}) {
      ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(c, iLayer));
      Vector3 const W(16, 1, 16 + 32 * float(c));
      ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(c, iLayer, W - oTerrain.GetChunkPositionAt(c), Vector3(1, 0, 0),
                                                    Vector3(0, 1, 0), Vector3(0, 0, 1), 1.0f, GFXColor(0x10203000u)));
    }
  }
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
  pCamera->GetTransform().SetTranslation(Vector3(16, 1, -10), Transform::kSpaceGlobal);
  // This quaternion is half a turn about Y. A camera looks along -z when unrotated, and the chunks
  // lie towards +z.
  pCamera->GetTransform().SetRotation(Quaternion(0, 1, 0, 0), Transform::kSpaceGlobal);  // looking along +z
  pCamera->Update(true);
  pCamera->GetCameraAttributes()->ComputeMatrices(0.75f, 0);
  oTerrain.Update(pCamera);
  pCamera->Release();
  auto const& aVisible = oTerrain.GetVegetationLayerVisibleAnchors(iGrass);
  ASSERT_EQ(aVisible.GetCount(), 2u);
  Vector3 vRight, vUp, vFront, vFirst, vLast;
  aVisible[0].oMatrix.Get(vRight, vUp, vFront, vFirst);
  aVisible[1].oMatrix.Get(vRight, vUp, vFront, vLast);
  EXPECT_TRUE(Near(vFirst, Vector3(16, 1, 48)));
  EXPECT_TRUE(Near(vLast, Vector3(16, 1, 16)));
  EXPECT_TRUE(oTerrain.GetVegetationLayerVisibleAnchors(iMesh).IsEmpty());
}

// A chunk's first sort may not depend on a last position it never had: a viewer straight above the
// origin once matched the zero that position happened to hold, and the anchors stayed as added.
TEST_F(TerrainQueriesTest, TheFirstVegetationUpdateSortsWhereverTheViewerStands) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 1, 1);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  unsigned int iLayer = 0;
  ASSERT_TRUE(oTerrain.AddVegetationLayer(iLayer));
  // The farthest anchor, (2, 1, 12), is about 12.2 away, well within 20, so all three are visible
  // and only their order is in question.
  oTerrain.SetVegetationLayerGrassViewDistanceAt(iLayer, 20.0f);
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(0, iLayer));
  Vector3 const Q = oTerrain.GetChunkPositionAt(0);
  // Added near to far from a viewer at (0, 1, 0) looking along +z.
  for (float z : {4.0f, 8.0f, 12.0f}) {
    ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(0, iLayer, Vector3(2, 1, z) - Q, Vector3(1, 0, 0), Vector3(0, 1, 0),
                                                  Vector3(0, 0, 1), 1.0f, GFXColor(0x10203000u | unsigned(z))));
  }
  Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
  pCamera->GetTransform().SetTranslation(Vector3(0, 1, 0), Transform::kSpaceGlobal);
  pCamera->GetTransform().SetRotation(Quaternion(0, 1, 0, 0), Transform::kSpaceGlobal);
  pCamera->Update(true);
  pCamera->GetCameraAttributes()->ComputeMatrices(0.75f, 0);
  oTerrain.Update(pCamera);
  pCamera->Release();
  auto const& aVisible = oTerrain.GetVegetationLayerVisibleAnchors(iLayer);
  ASSERT_EQ(aVisible.GetCount(), 3u);
  Vector3 vRight, vUp, vFront, vFirst, vLast;
  aVisible[0].oMatrix.Get(vRight, vUp, vFront, vFirst);
  aVisible[2].oMatrix.Get(vRight, vUp, vFront, vLast);
  // The anchors were added near to far, so finding z = 12 in front and z = 4 at the end proves
  // that the first update sorted them.
  EXPECT_TRUE(Near(vFirst, Vector3(2, 1, 12)));
  EXPECT_TRUE(Near(vLast, Vector3(2, 1, 4)));
}

// A chunk sorts its anchors far to near again only when the viewer has moved enough since the last
// sort: near the chunk a step of more than 0.01, far from it a turn past a dot of 0.9 seen from the
// chunk or a walk longer than the chunk's diagonal; a viewer exactly at the origin always re-sorts.
// Each step lays two anchors near then far from the viewer and tells by their order whether it sorted.
TEST_F(TerrainQueriesTest, AnchorsAreSortedAgainOnlyWhenTheViewerHasMovedEnough) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 1, 1);  // 32 a side: the diagonal's square is 2048
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  unsigned int iLayer = 0;
  ASSERT_TRUE(oTerrain.AddVegetationLayer(iLayer));
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(0, iLayer));
  TerrainChunk& oChunk = oTerrain.GetChunkAt(0);
  Vector3 const T = oTerrain.GetChunkPositionAt(0);
  ASSERT_TRUE(Near(T, Vector3(16, 0, 16)));
  struct Step {
    char const* sWhat;
    Vector3 vViewer;
    bool bSorts;
  };
  // Each step is compared with the viewer's place at the last sort, not at the last call. From
  // (56, 96) in X and Z, the walk to (76, 136) has a square of 400 + 1600 = 2000, below 2048, and
  // does not sort; going on to (80, 144) makes it 576 + 2304 = 2880, which does. The order of the
  // steps therefore matters, and a step put in between changes what the later ones test.
  Step const aSteps[] = {
      {"the first call", Vector3(5, 3, 16), true},
      {"near, a step of 0.005", Vector3(5.005f, 3, 16), false},
      {"near, only the height changed", Vector3(5, 40, 16), false},
      {"near, a step of 0.02", Vector3(5.02f, 3, 16), true},
      // Far: 80 and more from the chunk; the turns below move the viewer by less than the diagonal.
      {"far, seen from the chunk in another direction", Vector3(16, 3, 96), true},
      {"far, turned to a dot of 0.924", Vector3(47, 3, 91), false},
      {"far, turned to a dot of 0.894", Vector3(56, 3, 96), true},
      {"far, walked straight out by less than the diagonal", Vector3(76, 3, 136), false},
      {"far, walked straight out by more than the diagonal", Vector3(80, 3, 144), true},
      {"at the origin", Vector3(0, 0, 0), true},
      {"at the origin again", Vector3(0, 0, 0), true},
      {"near the origin, a step of 0.005", Vector3(0.005f, 0, 0), false},
      // The near zone ends where the square of the distance from the chunk reaches the diagonal's.
      {"near, 40 from the chunk", Vector3(16, 3, 56), true},
      {"near, 41 from the chunk, a step of 1 straight out", Vector3(16, 3, 57), true},
      {"far, 46 from the chunk, a step of 5 straight out", Vector3(16, 3, 62), false},
  };
  for (Step const& s : aSteps) {
    SCOPED_TRACE(s.sWhat);
    Vector3 const vGround(s.vViewer.x, T.y, s.vViewer.z);
    // Both anchors lie on the line from the viewer through the chunk's centre, at half and at one
    // and a half times the distance. For the viewer at (5, 3, 16) they are at x = 10.5 and x =
    // 21.5, so there is no doubt about which is farther.
    Vector3 const vNear = vGround + (T - vGround) * 0.5f, vFar = T + (T - vGround) * 0.5f;
    // Clearing and refilling the list does not make the chunk forget where it last sorted;
    // otherwise each step would sort and the table would tell nothing.
    oTerrain.ClearChunkVegetationAnchorList(0, iLayer);
    for (Vector3 const& W : {vNear, vFar}) {
      ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(0, iLayer, W - T, Vector3(1, 0, 0), Vector3(0, 1, 0),
                                                    Vector3(0, 0, 1), 1.0f, GFXColor(0x808080FFu)));
    }
    // The chunk is updated directly with a position, so no camera, culling or fade takes part in
    // the result.
    oChunk.UpdateVegetationLayer(s.vViewer, 0);
    // With a sort the far anchor moves to index 0; without one the near anchor stays there as
    // added.
    EXPECT_TRUE(Near(oTerrain.GetChunkVegetationAnchorPosition(0, iLayer, 0), (s.bSorts ? vFar : vNear) - T));
  }
}

// Nine sectors: the camera at (16, 1, 40) stands in sector 5; sector 4 (z 0 to 35) cannot see it.
std::string SectorRecord(bool bHidden) {
  struct S {
    unsigned int p, a, b;
    float z0, z1, x0, x1;
  };
  unsigned int const N = 0xFFFFFFFFu;
  // The records form a tree of two-way splits, with N where there is no link. Sector 0 is cut at z
  // = 35 into 1 and 2, sector 1 at z = 0 into 3 and 4, sector 2 at z = 500 into 5 and 6, and
  // sector 3 at x = 0 into 7 and 8. The camera's z of 40 falls in 35 to 500, which is sector 5.
  S const aSectors[9] = {{N, 1, 2, -1000, 1000, -1000, 1000}, {0, 3, 4, -1000, 35, -1000, 1000},
                         {0, 5, 6, 35, 1000, -1000, 1000},    {1, 7, 8, -1000, 0, -1000, 1000},
                         {1, N, N, 0, 35, -1000, 1000},       {2, N, N, 35, 500, -1000, 1000},
                         {2, N, N, 500, 1000, -1000, 1000},   {3, N, N, -1000, 0, -1000, 0},
                         {3, N, N, -1000, 0, 0, 1000}};
  std::string s = U32(0) + U32(8) + F32(1) + F32(1) + F32(1) + U32(9);
  for (unsigned int i = 0; i < 9; ++i) {
    S const& o = aSectors[i];
    s += U32(o.p) + U32(o.a) + U32(o.b) + U8(3) + F32(0);
    // Sector 4's set: every sector but 5.
    if (i == 4) {
      // The set holds one bit for each sector, lowest bit first, so nine sectors need two bytes.
      // Clearing bit 5 turns the first byte from 0xFF into 0xDF, and the second byte carries
      // sector 8.
      s += U32(2) + U8(bHidden ? 0xFF & ~(1u << 5) : 0xFF) + U8(0xFF);
    } else {
      s += U32(0);
    }
    s += F32(o.x0) + F32(-1000) + F32(o.z0) + F32(o.x1) + F32(1000) + F32(o.z1);
  }
  return s;
}

TEST_F(TerrainQueriesTest, ChunksInSectorsThatCannotSeeTheCameraGiveNoVegetation) {
  Scene* pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  for (bool bHidden : {false, true}) {
    File oRecord;
    Fill(oRecord, SectorRecord(bHidden));
    // Both passes load into the same scene, and the count of nine after the second shows that a
    // load replaces the sectors instead of adding to them.
    ASSERT_TRUE(pScene->GetSectorManager()->Load(oRecord, 36));
    ASSERT_EQ(pScene->GetSectorManager()->GetSectorsCount(), 9u);
    Terrain oTerrain;
    oTerrain.SetScene(pScene);
    MakeGrid(oTerrain, 1, 1);
    ASSERT_TRUE(oTerrain.RebuildChunkTree());
    // The chunk's sector is set by hand, so the test does not depend on how objects are sorted
    // into sectors.
    oTerrain.GetChunkObjectAt(0)->SetSector(4);
    unsigned int iLayer = 0;
    ASSERT_TRUE(oTerrain.AddVegetationLayer(iLayer));
    oTerrain.SetVegetationLayerGrassViewDistanceAt(iLayer, 10.0f);
    ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(0, iLayer));
    // With the chunk at (16, 0, 16) the anchor stands at (17, 1, 33), a squared distance of 50
    // from the camera and inside the view distance of 10. Only the sector's set can make it
    // vanish.
    ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(0, iLayer, Vector3(1, 1, 17) - Vector3(0, 0, 0), Vector3(1, 0, 0),
                                                  Vector3(0, 1, 0), Vector3(0, 0, 1), 1.0f, GFXColor(0xFFFFFFFFu)));
    Object* pCamera = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 0);
    pCamera->GetTransform().SetTranslation(Vector3(16, 1, 40), Transform::kSpaceGlobal);
    pCamera->Update(true);
    pCamera->GetCameraAttributes()->ComputeMatrices(0.75f, 0);
    oTerrain.Update(pCamera);
    pCamera->Release();
    EXPECT_EQ(oTerrain.GetVegetationLayerVisibleAnchors(iLayer).GetCount(), bHidden ? 0u : 1u) << bHidden;
  }
  pScene->Release();
}

TEST_F(TerrainQueriesTest, APackHoldsTheNodeAndLayerMapsUnlessLeftOut) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2);
  for (unsigned int i = 0; i < 4; ++i) oTerrain.SetChunkAlbedoMapNameAt(i, String("albedo"));
  oTerrain.SetChunkNormalMapNameAt(3, String("normal3"));
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  unsigned int m = 0;
  ASSERT_TRUE(oTerrain.AddMaterialLayer(m));
  oTerrain.SetMaterialLayerAlbedoMapNameAt(m, String("rock"));
  Array<ResourceRef, 0> aList;
  EXPECT_TRUE(oTerrain.SearchReferencedResources(Resource::kTypeAny, aList, false, false));
  EXPECT_EQ(aList.GetCount(), 3u);  // albedo once, normal3, rock
  // The texture names are already in the list from the search before. The answer tells whether
  // something was added, not whether something matched, so it is false here.
  EXPECT_FALSE(oTerrain.SearchReferencedResources(Resource::kTypeTexture, aList, false, false));
  aList.RemoveAll();
  // Leaving textures out applies to the maps of the nodes, albedo and normal3; the material
  // layer's rock is still listed.
  oTerrain.SetExcludeTexturesFromPack(true);
  EXPECT_TRUE(oTerrain.SearchReferencedResources(Resource::kTypeTexture, aList, false, false));
  ASSERT_EQ(aList.GetCount(), 1u);
  EXPECT_EQ(aList[0].GetName(), String("rock"));
  aList.RemoveAll();
  EXPECT_FALSE(oTerrain.SearchReferencedResources(Resource::kTypeSound, aList, false, true));

  // A modifier's height map is a layer map; names are never modified, a loaded resource may be.
  oTerrain.SetExcludeTexturesFromPack(false);
  Resource* pMap = oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeHeightMap);
  ASSERT_NE(pMap, nullptr);
  unsigned int iModifier = 0;
  ASSERT_TRUE(oTerrain.AddGeometryModifier(iModifier));
  oTerrain.SetGeometryModifierResourceAt(iModifier, 1, pMap);
  struct Case {
    char const* pWhy;
    int iType;
    bool bOnlyModified, bSkipLayerMaps, bMapModified;
    unsigned int iCount;
  };
  // The four entries are albedo, normal3, rock and the height map. Skipping layer maps leaves the
  // first two. Asking only for modified resources drops the three names and keeps the height map
  // just when it is marked as modified.
  Case const aCases[] = {
      {"height maps", Resource::kTypeHeightMap, false, false, false, 1},
      {"every type", Resource::kTypeAny, false, false, false, 4},
      {"skipping layer maps", Resource::kTypeAny, false, true, false, 2},
      {"only modified, the map not", Resource::kTypeAny, true, false, false, 0},
      {"only modified, the map too", Resource::kTypeAny, true, false, true, 1},
  };
  for (Case const& c : aCases) {
    pMap->SetModified(c.bMapModified);
    // The list must be emptied before each case, because a search does not add what is already
    // there.
    aList.RemoveAll();
    EXPECT_EQ(oTerrain.SearchReferencedResources(c.iType, aList, c.bOnlyModified, c.bSkipLayerMaps), c.iCount > 0) << c.pWhy;
    ASSERT_EQ(aList.GetCount(), c.iCount) << c.pWhy;
    bool bMapListed = false;
    for (unsigned int i = 0; i < aList.GetCount(); ++i) {
      bMapListed |= aList[i].GetType() == Resource::kTypeHeightMap && aList[i].GetName() == pMap->GetName();
    }
    // The map is expected when it is asked for by type, or when layer maps are not skipped and the
    // modified filter lets it through.
    EXPECT_EQ(bMapListed, c.iType == Resource::kTypeHeightMap || (!c.bSkipLayerMaps && (!c.bOnlyModified || c.bMapModified)))
        << c.pWhy;
  }
  pMap->Release();
}

TEST_F(TerrainQueriesTest, AScenesSearchListsItsTerrainsMaps) {
  Scene* pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  Array<ResourceRef, 0> aList;
  // Before a terrain exists the scene refers to nothing, so what the second search finds comes
  // from the terrain.
  EXPECT_FALSE(pScene->SearchReferencedResources(Object::kTypeAll, Resource::kTypeAny, aList, false, true, false));
  ASSERT_TRUE(pScene->CreateTerrain());
  MakeGrid(*pScene->GetTerrain(), 2, 2);
  for (unsigned int i = 0; i < 4; ++i) pScene->GetTerrain()->SetChunkAlbedoMapNameAt(i, String("albedo"));
  ASSERT_TRUE(pScene->GetTerrain()->RebuildChunkTree());
  EXPECT_TRUE(pScene->SearchReferencedResources(Object::kTypeAll, Resource::kTypeAny, aList, false, true, false));
  // Four chunks share one albedo name, and the scene's search lists it once.
  ASSERT_EQ(aList.GetCount(), 1u);
  EXPECT_EQ(aList[0].GetName(), String("albedo"));
  pScene->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
