/*
 * Computes smooth gradient noise in one, two and three dimensions, and turbulence as a sum of its
 * octaves. Init fills static tables that all the noise functions share and only read, so it has to
 * run first: until then the tables are zero and so is the noise. Each Noise call splits its
 * coordinates into a lattice cell and offsets, picks the corners' gradients through the
 * permutation, and blends their contributions. The lattice repeats every 256 cells.
 */
#include "LowLevel/Core/Perlin.h"

#include <cmath>

#include "LowLevel/Core/CRuntimeRandom.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

// The tables need at least 2 * kSize + 2 places: the first kSize are drawn by Init, the rest
// repeat them so that sums of two indices need no wrapping.
int Perlin::aPermutation[kTableSize];
float Perlin::aGradient1[kTableSize];
float Perlin::aGradient2[kTableSize][2];
float Perlin::aGradient3[kTableSize][3];

namespace {

constexpr int kCellMask = 255;

// One gradient component in [-1, 1).
float RandomComponent() { return float((CRuntimeRandom::Next() % 8192) - 4096) / 4096.0f; }

// One coordinate's lattice cell (b0, b1) and its offsets from the two corners (r0, r1).
struct Lattice {
  int b0;
  int b1;
  float r0;
  float r1;
};

Lattice SetUp(float c) {
  float t = c + 4096.0f;
  int n = Math::FloatToInt(t);
  Lattice l;
  l.b0 = n & kCellMask;
  // Added as unsigned, since the largest int plus one would overflow. The mask makes cell 0 follow
  // cell 255.
  l.b1 = static_cast<int>(static_cast<unsigned int>(n) + 1u) & kCellMask;
  l.r0 = t - float(n);
  l.r1 = l.r0 - 1.0f;
  return l;
}

float Blend(float t, float a, float b) { return a + t * (b - a); }

}  // namespace

bool Perlin::Init() {
  // A fixed seed gives the same tables on each call. The order of the draws below matters as much:
  // moving one changes all the noise.
  CRuntimeRandom::Seed(0);
  for (int i = 0; i < kSize; ++i) {
    aPermutation[i] = i;
    aGradient1[i] = RandomComponent();
    float* g2 = aGradient2[i];
    g2[0] = RandomComponent();
    g2[1] = RandomComponent();
    float s = g2[0] * g2[0] + g2[1] * g2[1] + 1e-10f;
    // A gradient of zero length gets scale 0 and stays zero instead of being divided by zero. The
    // smallest other component, 1/4096, squares to about 6e-8, well above the limit.
    float scale = s > 1e-10f ? 1.0f / std::sqrt(s) : 0.0f;
    g2[0] *= scale;
    g2[1] *= scale;
    float* g3 = aGradient3[i];
    g3[0] = RandomComponent();
    g3[1] = RandomComponent();
    g3[2] = RandomComponent();
    s = g3[0] * g3[0] + g3[1] * g3[1] + g3[2] * g3[2];
    scale = s > 1e-10f ? 1.0f / std::sqrt(s) : 0.0f;
    g3[0] *= scale;
    g3[1] *= scale;
    g3[2] *= scale;
  }
  // Swapping keeps each index in the table exactly once.
  for (int i = 0; i < kSize; ++i) {
    int j = CRuntimeRandom::Next() % kSize;
    int k = aPermutation[i];
    aPermutation[i] = aPermutation[j];
    aPermutation[j] = k;
  }
  // Has to run upwards: the last two steps copy places kSize and kSize + 1, which the first two
  // have just filled.
  for (int i = 0; i < kSize + 2; ++i) {
    aPermutation[kSize + i] = aPermutation[i];
    aGradient1[kSize + i] = aGradient1[i];
    aGradient2[kSize + i][0] = aGradient2[i][0];
    aGradient2[kSize + i][1] = aGradient2[i][1];
    aGradient3[kSize + i][0] = aGradient3[i][0];
    aGradient3[kSize + i][1] = aGradient3[i][1];
    aGradient3[kSize + i][2] = aGradient3[i][2];
  }
  return true;
}

float Perlin::Noise(float x) {
  Lattice lx = SetUp(x);
  float u = lx.r0 * aGradient1[aPermutation[lx.b0]];
  float v = lx.r1 * aGradient1[aPermutation[lx.b1]];
  return Blend(SCurve(lx.r0), u, v);
}

// The x cell's permuted value plus the y cell indexes the permutation again, so each corner's
// gradient depends on both. In b10 the first digit is the x corner, the second the y corner.
float Perlin::Noise(float x, float y) {
  Lattice lx = SetUp(x);
  Lattice ly = SetUp(y);
  int i = aPermutation[lx.b0];
  int j = aPermutation[lx.b1];
  int b00 = aPermutation[i + ly.b0];
  int b10 = aPermutation[j + ly.b0];
  int b01 = aPermutation[i + ly.b1];
  int b11 = aPermutation[j + ly.b1];
  auto at = [](int g, float rx, float ry) { return rx * aGradient2[g][0] + ry * aGradient2[g][1]; };
  float sx = SCurve(lx.r0);
  float a = Blend(sx, at(b00, lx.r0, ly.r0), at(b10, lx.r1, ly.r0));
  float b = Blend(sx, at(b01, lx.r0, ly.r1), at(b11, lx.r1, ly.r1));
  return Blend(SCurve(ly.r0), a, b);
}

float Perlin::Noise(float x, float y, float z) {
  Lattice lx = SetUp(x);
  Lattice ly = SetUp(y);
  Lattice lz = SetUp(z);
  int i = aPermutation[lx.b0];
  int j = aPermutation[lx.b1];
  int b00 = aPermutation[i + ly.b0];
  int b10 = aPermutation[j + ly.b0];
  int b01 = aPermutation[i + ly.b1];
  int b11 = aPermutation[j + ly.b1];
  auto at = [](int g, float rx, float ry, float rz) {
    return rx * aGradient3[g][0] + ry * aGradient3[g][1] + rz * aGradient3[g][2];
  };
  float sx = SCurve(lx.r0);
  float sy = SCurve(ly.r0);
  // The layers take the gradient at the lattice index plus the z cell, not through the permutation.
  auto layer = [&](int bz, float rz) {
    float a = Blend(sx, at(b00 + bz, lx.r0, ly.r0, rz), at(b10 + bz, lx.r1, ly.r0, rz));
    float b = Blend(sx, at(b01 + bz, lx.r0, ly.r1, rz), at(b11 + bz, lx.r1, ly.r1, rz));
    return Blend(sy, a, b);
  };
  // Each layer blends its four corners in x and y; the two results are then blended in z.
  return Blend(SCurve(lz.r0), layer(lz.b0, lz.r0), layer(lz.b1, lz.r1));
}

// An infinite frequency would halve forever: the sum stops after its first octave then.
float Perlin::Turbulence(float x, float frequency) {
  // The frequency halves until it falls below 1, each octave weighing one over its frequency: from
  // 8 the octaves are 8, 4, 2 and 1 with weights 1/8, 1/4, 1/2 and 1. The first is added even when
  // it starts below 1.
  float sum = 0.0f;
  do {
    sum += Noise(x * frequency) / frequency;
    frequency *= 0.5f;
  } while (frequency >= 1.0f && std::isfinite(frequency));
  return sum;
}

float Perlin::Turbulence(float x, float y, float frequency) {
  float sum = 0.0f;
  do {
    sum += Noise(x * frequency, y * frequency) / frequency;
    frequency *= 0.5f;
  } while (frequency >= 1.0f && std::isfinite(frequency));
  return sum;
}

float Perlin::Turbulence(float x, float y, float z, float frequency) {
  float sum = 0.0f;
  do {
    sum += Noise(x * frequency, y * frequency, z * frequency) / frequency;
    frequency *= 0.5f;
  } while (frequency >= 1.0f && std::isfinite(frequency));
  return sum;
}

}  // namespace Veldra::EngineCore
