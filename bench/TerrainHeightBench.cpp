// Terrain height queries: the chunk tree's interpolated height at a million random points of a
// terrain of 16 x 16 chunks (33 samples a side, 32 units wide), against a plain bilinear lookup
// written here over copies of the same height arrays, in the same run. Both find the chunk under
// the point, its local fractions and the four samples around it; the engine also clamps the
// fractions and goes through the chunk's geometry map.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Log.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kChunks = 16;
constexpr unsigned int kSamples = 33;
constexpr float kSide = 32.0f;
constexpr unsigned int kPoints = 1000000;

void Quiet(int, char const*) {}

// The heights of every chunk, sample (i along Z, j along X) at i + 33 j, chunk c + 16 r.
struct PlainHeights {
  std::vector<float> aHeights;

  float Get(float x, float z) const {
    float const fx = x / (kSide * kChunks), fz = z / (kSide * kChunks);
    unsigned int cx = static_cast<unsigned int>(fx * kChunks), cz = static_cast<unsigned int>(fz * kChunks);
    if (cx >= kChunks) cx = kChunks - 1;
    if (cz >= kChunks) cz = kChunks - 1;
    float const u = (z - float(cz) * kSide) / kSide * float(kSamples - 1);
    float const v = (x - float(cx) * kSide) / kSide * float(kSamples - 1);
    unsigned int i0 = static_cast<unsigned int>(u), j0 = static_cast<unsigned int>(v);
    if (i0 > kSamples - 2) i0 = kSamples - 2;
    if (j0 > kSamples - 2) j0 = kSamples - 2;
    float const fu = u - float(i0), fv = v - float(j0);
    float const* h = &aHeights[std::size_t(cx + cz * kChunks) * kSamples * kSamples];
    float const h00 = h[i0 + kSamples * j0], h10 = h[i0 + 1 + kSamples * j0];
    float const h01 = h[i0 + kSamples * (j0 + 1)], h11 = h[i0 + 1 + kSamples * (j0 + 1)];
    return fv * (h11 * fu + h01 * (1 - fu)) + (1 - fv) * (h10 * fu + h00 * (1 - fu));
  }
};

void GetVertexHeight(benchmark::State& oState) {
  Log::SetMessageCallback(&Quiet);
  Terrain oTerrain;
  PlainHeights oPlain;
  oPlain.aHeights.resize(std::size_t(kChunks) * kChunks * kSamples * kSamples);
  std::mt19937 oRandom(47);
  std::uniform_real_distribution<float> oHeight(0.0f, 40.0f);
  for (unsigned int r = 0; r < kChunks; ++r) {
    for (unsigned int c = 0; c < kChunks; ++c) {
      unsigned int iIndex = 0;
      if (!oTerrain.AddChunk(iIndex) || !oTerrain.GetChunkGeometryMapAt(iIndex).SetSize(kSamples)) {
        oState.SkipWithError("the terrain cannot be made");
        return;
      }
      TerrainGeometryMap& oMap = oTerrain.GetChunkGeometryMapAt(iIndex);
      for (unsigned int j = 0; j < kSamples; ++j) {
        for (unsigned int i = 0; i < kSamples; ++i) {
          float const h = oHeight(oRandom);
          oMap.SetHeight(static_cast<unsigned char>(i), static_cast<unsigned char>(j), h);
          oPlain.aHeights[std::size_t(iIndex) * kSamples * kSamples + i + kSamples * j] = h;
        }
      }
      Vector3 const vMin(float(c) * kSide, 0.0f, float(r) * kSide);
      oTerrain.SetChunkBoundingBoxAt(iIndex, Box(vMin, vMin + Vector3(kSide, 40.0f, kSide)));
    }
  }
  if (!oTerrain.RebuildChunkTree()) {
    oState.SkipWithError("the tree cannot be built");
    return;
  }
  std::uniform_real_distribution<float> oWhere(0.0f, kSide * kChunks - 0.001f);
  std::vector<float> aX(kPoints), aZ(kPoints);
  for (unsigned int k = 0; k < kPoints; ++k) {
    aX[k] = oWhere(oRandom);
    aZ[k] = oWhere(oRandom);
  }
  TerrainChunkTree const& oTree = oTerrain.GetChunkTree();
  // Both sums must agree: the same heights are read at the same points. The sums stay local in the
  // loops (only the results are handed to DoNotOptimize): a sum whose address had been taken would
  // be kept in memory across the engine's out-of-line fallback call on every point.
  double fEngineSum = 0, fPlainSum = 0;
  Veldra::Bench::SideBySide(
      oState,
      [&] {
        double s = 0;
        for (unsigned int k = 0; k < kPoints; ++k) s += oTree.GetVertexHeight(aX[k], aZ[k], true);
        fEngineSum = s;
        benchmark::DoNotOptimize(fEngineSum);
        return true;
      },
      [&] {
        double s = 0;
        for (unsigned int k = 0; k < kPoints; ++k) s += oPlain.Get(aX[k], aZ[k]);
        fPlainSum = s;
        benchmark::DoNotOptimize(fPlainSum);
        return std::fabs(s - fEngineSum) < 1e-3 * std::fabs(s) + 1.0;
      });
  Log::SetMessageCallback(nullptr);
}

}  // namespace

BENCHMARK(GetVertexHeight)->Unit(benchmark::kMillisecond);
