// A collider terrain's chunks as static meshes: vertices on whole coordinates spaced by the floor of
// the chunk width over its cells, rays cast down reporting the chunk and its height, and chunks of
// fewer than two samples a side making no mesh.

#include <gtest/gtest.h>

#include "HighLevel/Dynamics/DynamicsTesting.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Core/Ray3.h"

namespace Veldra::EngineCore {
namespace {

class SceneDynamicsManagerTerrainTest : public DynamicsTesting::DynamicsTest {
protected:
  // A collider terrain of one row of chunks of that width and side samples, height 2 + column.
  Terrain& MakeTerrain(std::vector<std::pair<float, unsigned char>> const& aChunks) {
    EXPECT_TRUE(pScene->CreateTerrain());
    Terrain& oTerrain = *pScene->GetTerrain();
    float x = 0.0f;
    for (auto const& c : aChunks) {
      unsigned int iIndex = 0;
      EXPECT_TRUE(oTerrain.AddChunk(iIndex));
      TerrainGeometryMap& oMap = oTerrain.GetChunkGeometryMapAt(iIndex);
      EXPECT_TRUE(oMap.SetSize(c.second));
      for (unsigned int j = 0; j < c.second; ++j) {
        for (unsigned int i = 0; i < c.second; ++i) oMap.SetHeight(i, j, 2.0f + float(iIndex));
      }
      Box const oBox(Vector3(x, 0.0f, 0.0f), Vector3(x + c.first, 4.0f, c.first));
      oTerrain.SetChunkBoundingBoxAt(iIndex, oBox);
      oTerrain.SetChunkPositionAt(iIndex, Vector3(oBox.GetCenter().x, 0.0f, oBox.GetCenter().z));
      x += c.first;
    }
    oTerrain.SetCollider(true);
    return oTerrain;
  }
};

TEST_F(SceneDynamicsManagerTerrainTest, ChunkMeshesLieOnWholeCoordinatesAndRaysFindTheChunkAndItsHeight) {
  MakeTerrain({{32.0f, 33}, {100.0f, 33}});
  World().ODERebuildSceneStaticGeom();
  ASSERT_EQ(World().GetTerrainStaticGeomCount(), 2u);
  struct Case {
    unsigned int iChunk;
    float fFirst, fStep, fLast;
  };
  for (Case const& c : {Case{0, -16.0f, 1.0f, 16.0f}, Case{1, -48.0f, 3.0f, 48.0f}}) {
    Array<Vector3> aVertices;
    ASSERT_TRUE(World().GetTerrainStaticGeomVertices(c.iChunk, aVertices));
    ASSERT_EQ(aVertices.GetCount(), 33u * 33u);
    EXPECT_EQ(aVertices[0].x, c.fFirst);
    EXPECT_EQ(aVertices[0].z, c.fFirst);
    EXPECT_EQ(aVertices[1].x, c.fFirst + c.fStep);
    EXPECT_EQ(aVertices[1].z, c.fFirst);
    EXPECT_EQ(aVertices[33].z, c.fFirst + c.fStep);
    EXPECT_EQ(aVertices[33 * 33 - 1].x, c.fLast);
    EXPECT_EQ(aVertices[33 * 33 - 1].y, 2.0f + float(c.iChunk));
  }
  // Down onto the second chunk, whose centre is at x = 82.
  unsigned int iChunk = 99;
  Vector3 vPoint, vNormal;
  float fDistance = 0.0f;
  unsigned char iSurface = 7;
  ASSERT_TRUE(World().LaunchRayOnTerrainStaticGeom(Ray3(Vector3(90.0f, 20.0f, 50.0f), Vector3(90.0f, -20.0f, 50.0f)),
                                                   iChunk, vPoint, vNormal, fDistance, iSurface));
  EXPECT_EQ(iChunk, 1u);
  EXPECT_NEAR(vPoint.y, 3.0f, 1e-4f);
  EXPECT_NEAR(fDistance, 17.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(vNormal.y), 1.0f, 1e-4f);
  EXPECT_EQ(iSurface, 0);
  Vector3 vOrigin, vDirection;
  float fLength = -1.0f;
  ASSERT_TRUE(World().GetRay(vOrigin, vDirection, fLength));
  EXPECT_EQ(fLength, 0.0f);

  World().ODEClearSceneStaticGeom();
  EXPECT_EQ(World().GetTerrainStaticGeomCount(), 0u);
  EXPECT_FALSE(World().LaunchRayOnTerrainStaticGeom(Ray3(Vector3(90.0f, 20.0f, 50.0f), Vector3(90.0f, -20.0f, 50.0f)),
                                                    iChunk, vPoint, vNormal, fDistance, iSurface));
}

// Vertex (row i, column j) takes the height of map element j * N + i; an even side count puts one
// more line on the positive side.
TEST_F(SceneDynamicsManagerTerrainTest, AnEvenSideRunsFromMinus15StepsTo16AndRowsTakeTheMapsColumns) {
  Terrain& oTerrain = MakeTerrain({{31.0f, 32}});
  TerrainGeometryMap& oMap = oTerrain.GetChunkGeometryMapAt(0);
  for (unsigned int e = 0; e < 32u * 32u; ++e) oMap.SetHeight(e % 32, e / 32, float(e));
  World().ODERebuildSceneStaticGeom();
  Array<Vector3> aVertices;
  ASSERT_TRUE(World().GetTerrainStaticGeomVertices(0, aVertices));
  ASSERT_EQ(aVertices.GetCount(), 32u * 32u);
  EXPECT_EQ(aVertices[0].x, -15.0f);
  EXPECT_EQ(aVertices[32 * 32 - 1].x, 16.0f);
  EXPECT_EQ(aVertices[32 * 32 - 1].z, 16.0f);
  for (unsigned int k : {1u, 32u, 5u * 32u + 3u}) {
    unsigned int const i = k / 32, j = k % 32;
    EXPECT_EQ(aVertices[k].y, float(j * 32 + i)) << k;
  }
}

TEST_F(SceneDynamicsManagerTerrainTest, ChunksOfFewerThanTwoSamplesASideMakeNoMesh) {
  Terrain& oTerrain = MakeTerrain({{32.0f, 1}, {32.0f, 0}, {32.0f, 2}});
  World().ODERebuildSceneStaticGeom();
  Array<Vector3> aVertices;
  EXPECT_FALSE(World().GetTerrainStaticGeomVertices(0, aVertices));
  EXPECT_FALSE(World().GetTerrainStaticGeomVertices(1, aVertices));
  ASSERT_TRUE(World().GetTerrainStaticGeomVertices(2, aVertices));
  EXPECT_EQ(aVertices.GetCount(), 4u);
  // A terrain that is no collider has no meshes.
  World().ODEClearSceneStaticGeom();
  oTerrain.SetCollider(false);
  World().ODERebuildSceneStaticGeom();
  EXPECT_EQ(World().GetTerrainStaticGeomCount(), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
