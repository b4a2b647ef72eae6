#pragma once
// The terrain tests' fixture: a player kernel (for the chunk objects) and terrains made of a grid of
// chunks, chunk (column c, row r) covering X from c x side and Z from r x side, stored row after row.

#include <gtest/gtest.h>

#include <functional>

#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainRecords.h"
#include "Kernel/KernelFixture.h"

namespace Veldra::EngineCore::TerrainTesting {

// The height of the sample (first index i along Z, second j along X) of chunk (c, r).
using HeightFunction = std::function<float(unsigned int c, unsigned int r, unsigned int i, unsigned int j)>;

inline void MakeGrid(Terrain& oTerrain, unsigned int iCountX, unsigned int iCountZ, float fSide = 32.0f,
                     unsigned char iSamples = 9, HeightFunction fHeight = nullptr) {
  for (unsigned int r = 0; r < iCountZ; ++r) {
    for (unsigned int c = 0; c < iCountX; ++c) {
      unsigned int iIndex = 0;
      ASSERT_TRUE(oTerrain.AddChunk(iIndex));
      TerrainGeometryMap& oMap = oTerrain.GetChunkGeometryMapAt(iIndex);
      ASSERT_TRUE(oMap.SetSize(iSamples));
      float fLow = 0.0f, fHigh = 0.0f;
      for (unsigned int j = 0; j < iSamples; ++j) {
        for (unsigned int i = 0; i < iSamples; ++i) {
          float const h = fHeight ? fHeight(c, r, i, j) : 0.0f;
          oMap.SetHeight(static_cast<unsigned char>(i), static_cast<unsigned char>(j), h);
          fLow = i + j == 0 || h < fLow ? h : fLow;
          fHigh = i + j == 0 || h > fHigh ? h : fHigh;
        }
      }
      Vector3 const vMin(float(c) * fSide, fLow, float(r) * fSide);
      Vector3 const vMax(float(c + 1) * fSide, fHigh, float(r + 1) * fSide);
      oTerrain.SetChunkBoundingBoxAt(iIndex, Box(vMin, vMax));
      oTerrain.SetChunkPositionAt(iIndex, (vMin + vMax) * 0.5f);
    }
  }
}

// The scene's collider terrain of the script and native terrain tests: two chunks 32 wide side by side
// along X from the origin, standing at height 0 with a sample every 4 units, the ground rising half a
// unit a unit along X, and one vegetation layer; the scene's static collision rebuilt around it.
inline void MakeSlopeTerrain(Scene& oScene) {
  ASSERT_TRUE(oScene.CreateTerrain());
  Terrain& oTerrain = *oScene.GetTerrain();
  oTerrain.SetCollider(true);
  MakeGrid(oTerrain, 2, 1, 32.0f, 9, [](unsigned int c, unsigned int, unsigned int, unsigned int j) {
    return 0.5f * (32.0f * float(c) + 4.0f * float(j));
  });
  for (unsigned int c = 0; c < 2; ++c) {
    oTerrain.SetChunkPositionAt(c, Vector3(16.0f + 32.0f * float(c), 0.0f, 16.0f));
    oTerrain.GetChunkGeometryMapAt(c).SetUnitSize(4);
    oTerrain.GetChunkGeometryMapAt(c).ComputeNormals(false);
  }
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  unsigned int iLayer = 0;
  ASSERT_TRUE(oTerrain.AddVegetationLayer(iLayer));
  ASSERT_NE(oScene.GetDynamicsManager(), nullptr);
  oScene.GetDynamicsManager()->ODERebuildSceneStaticGeom();
}

class TerrainTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  }
};

}  // namespace Veldra::EngineCore::TerrainTesting
