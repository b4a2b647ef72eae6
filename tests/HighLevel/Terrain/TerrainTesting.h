#pragma once
// The terrain tests' fixture: a player kernel (for the chunk objects) and terrains made of a grid of
// chunks, chunk (column c, row r) covering X from c x side and Z from r x side, stored row after row.

#include <gtest/gtest.h>

#include <functional>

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

class TerrainTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  }
};

}  // namespace Veldra::EngineCore::TerrainTesting
