/*
 * Checks the engine's Perlin noise against an independent double-precision rebuild and against
 * properties that noise should have. ReferenceTables fills its permutation and gradient tables on
 * construction, and its const noise functions then only read them, so one instance serves a whole
 * test. The tests that sample noise call Perlin::Init first, because the sampled values come from
 * state shared behind the static Perlin functions. The remaining checks cover lattice zeros,
 * repetition, octave sums and the interpolation helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "LowLevel/Core/Perlin.h"

namespace Veldra::EngineCore {
namespace {

// The noise tables rebuilt here from the runtime's generator itself (state * 214013 + 2531011, bits 16
// to 30), in double precision, to check sampled values against.
struct ReferenceTables {
  std::vector<int> perm = std::vector<int>(4096);
  std::vector<double> g1 = std::vector<double>(4096);
  std::vector<double> g2x = std::vector<double>(4096), g2y = std::vector<double>(4096);
  std::vector<double> g3[3] = {std::vector<double>(4096), std::vector<double>(4096), std::vector<double>(4096)};

  // The order of draws is part of the result: six per entry (one for g1, two for g2, three for
  // g3), then one per entry for the shuffle. Adding, dropping or reordering a draw shifts all
  // later values.
  ReferenceTables() {
    std::uint32_t state = 0;
    auto draw = [&state] {
      // Unsigned 32-bit arithmetic wraps, as the sequence needs. From state 0 the first step gives
      // 2531011, whose bits from 16 up are 38.
      state = state * 214013u + 2531011u;
      return int((state >> 16) & 0x7FFF);
    };
    // Maps a draw to the range -1 to 4095/4096; the first draw, 38, becomes -4058/4096, about
    // -0.99.
    auto component = [&draw] { return double((draw() % 8192) - 4096) / 4096.0; };
    for (int i = 0; i < 4096; ++i) {
      perm[i] = i;
      g1[i] = component();
      double x = component(), y = component();
      double len = std::sqrt(x * x + y * y);
      // Both components can be drawn as 0; the gradient then stays zero instead of dividing by
      // zero.
      g2x[i] = len > 0 ? x / len : 0;
      g2y[i] = len > 0 ? y / len : 0;
      double g[3];
      for (double& c : g) c = component();
      double len3 = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
      for (int k = 0; k < 3; ++k) g3[k][i] = len3 > 0 ? g[k] / len3 : 0;
    }
    // Swapping keeps each index in perm exactly once. The shuffle continues the same sequence, so
    // it has to follow the gradient loop.
    for (int i = 0; i < 4096; ++i) std::swap(perm[i], perm[draw() % 4096]);
  }

  static double S(double t) { return t * t * (3 - 2 * t); }
  // The wrap is needed for sums such as 4095 + 255 = 4350, which reads entry 254.
  int P(int i) const { return perm[i % 4096]; }

  double Noise1(double x) const {
    // The offset makes int() round down for negative x above -4096: -2.5 gives 4093.5, so cell
    // 4093 and fraction 0.5. As 4096 is a multiple of 256, the masked cell is unaffected.
    double t = x + 4096;
    int n = int(t);
    double r0 = t - n;
    double u = r0 * g1[P(n & 255)];
    double v = (r0 - 1) * g1[P((n + 1) & 255)];
    return u + S(r0) * (v - u);
  }

  double Noise2(double x, double y) const {
    double tx = x + 4096, ty = y + 4096;
    int nx = int(tx), ny = int(ty);
    double rx0 = tx - nx, ry0 = ty - ny, rx1 = rx0 - 1, ry1 = ry0 - 1;
    int i = P(nx & 255), j = P((nx + 1) & 255);
    auto at = [this](int g, double rx, double ry) { return rx * g2x[g] + ry * g2y[g]; };
    // Each corner hashes x first, then adds the masked y cell and hashes again. The first digit of
    // the name is the x step, the second the y step.
    int b00 = P(i + (ny & 255)), b10 = P(j + (ny & 255)), b01 = P(i + ((ny + 1) & 255)), b11 = P(j + ((ny + 1) & 255));
    double sx = S(rx0), sy = S(ry0);
    double a = at(b00, rx0, ry0) + sx * (at(b10, rx1, ry0) - at(b00, rx0, ry0));
    double b = at(b01, rx0, ry1) + sx * (at(b11, rx1, ry1) - at(b01, rx0, ry1));
    return a + sy * (b - a);
  }

  // The layers read the 3D gradient at the lattice index plus the z cell, without a further
  // permutation; tables repeat behind entry 4095, so the index wraps.
  double Noise3(double x, double y, double z) const {
    // The lattice set-up in single precision, as the engine does it: at 4096 a float keeps only about
    // 1/2048 of the fraction.
    double tx = float(x) + 4096.0f, ty = float(y) + 4096.0f, tz = float(z) + 4096.0f;
    int nx = int(tx), ny = int(ty), nz = int(tz);
    double rx0 = tx - nx, ry0 = ty - ny, rz0 = tz - nz, rx1 = rx0 - 1, ry1 = ry0 - 1, rz1 = rz0 - 1;
    int i = P(nx & 255), j = P((nx + 1) & 255);
    int b00 = P(i + (ny & 255)), b10 = P(j + (ny & 255)), b01 = P(i + ((ny + 1) & 255)), b11 = P(j + ((ny + 1) & 255));
    auto at = [this](int g, double rx, double ry, double rz) {
      g %= 4096;
      return rx * g3[0][g] + ry * g3[1][g] + rz * g3[2][g];
    };
    double sx = S(rx0), sy = S(ry0), sz = S(rz0);
    // Blends the four corners of one z plane in x, then y; the two planes are then blended in z.
    auto layer = [&](int bz, double rz) {
      double a = at(b00 + bz, rx0, ry0, rz) + sx * (at(b10 + bz, rx1, ry0, rz) - at(b00 + bz, rx0, ry0, rz));
      double b = at(b01 + bz, rx0, ry1, rz) + sx * (at(b11 + bz, rx1, ry1, rz) - at(b01 + bz, rx0, ry1, rz));
      return a + sy * (b - a);
    };
    double c = layer(nz & 255, rz0), d = layer((nz + 1) & 255, rz1);
    return c + sz * (d - c);
  }
};

TEST(PerlinTest, SampledValuesMatchTablesBuiltFromTheRuntimeSequence) {
  ASSERT_TRUE(Perlin::Init());
  ReferenceTables ref;
  // The samples include a negative value and 255.9, whose right-hand neighbour wraps from cell 255
  // to cell 0.
  double const xs[] = {0.3, 17.75, -2.5, 100.125, 255.9};
  bool anyLarge = false;
  for (double x : xs) {
    EXPECT_NEAR(Perlin::Noise(float(x)), ref.Noise1(x), 2e-4) << x;
    anyLarge = anyLarge || std::fabs(ref.Noise1(x)) > 0.05;
    for (double y : xs) {
      EXPECT_NEAR(Perlin::Noise(float(x), float(y)), ref.Noise2(x, y), 2e-4) << x << ", " << y;
      double z = 0.5 * y - 3.3;
      EXPECT_NEAR(Perlin::Noise(float(x), float(y), float(z)), ref.Noise3(x, y, z), 2e-4) << x << ", " << y << ", " << z;
    }
  }
  // Guards against a comparison that passes merely because both sides are close to zero.
  EXPECT_TRUE(anyLarge) << "the samples should not all be near 0";
}

TEST(PerlinTest, ZeroAtLatticePointsPeriodicAndRepeatable) {
  ASSERT_TRUE(Perlin::Init());
  for (int i = -5; i <= 5; ++i) {
    // Exact equality holds because the offset to the near corner is zero and the S-curve weight of
    // the far corners is zero too.
    EXPECT_EQ(Perlin::Noise(float(i)), 0.0f);
    EXPECT_EQ(Perlin::Noise(float(i), float(3 - i)), 0.0f);
    EXPECT_EQ(Perlin::Noise(float(i), 7.0f, float(-i)), 0.0f);
  }
  float const samples[] = {0.37f, -3.2f, 41.9f, -4000.5f};
  float before[4][3];
  for (int k = 0; k < 4; ++k) {
    float x = samples[k];
    // Cells are masked with 255, so noise repeats every 256 units. The tolerance is there because
    // x and x + 256 round differently in float.
    EXPECT_NEAR(Perlin::Noise(x), Perlin::Noise(x + 256.0f), 1e-3f) << x;
    before[k][0] = Perlin::Noise(x);
    before[k][1] = Perlin::Noise(x, x * 0.5f);
    before[k][2] = Perlin::Noise(x, 1.5f, -x);
    EXPECT_LE(std::fabs(before[k][2]), 1.5f);
  }
  // A second Init has to leave the noise bit-identical, hence the exact comparisons with the
  // stored values.
  ASSERT_TRUE(Perlin::Init());
  for (int k = 0; k < 4; ++k) {
    float x = samples[k];
    EXPECT_EQ(Perlin::Noise(x), before[k][0]);
    EXPECT_EQ(Perlin::Noise(x, x * 0.5f), before[k][1]);
    EXPECT_EQ(Perlin::Noise(x, 1.5f, -x), before[k][2]);
  }
}

TEST(PerlinTest, TurbulenceSumsOctavesDownToFrequencyOne) {
  ASSERT_TRUE(Perlin::Init());
  float x = 3.3f, y = -1.7f, z = 8.1f;
  // A starting frequency below 1 still yields one octave; from 4 the sum runs over 4, 2 and 1,
  // each octave divided by its frequency.
  EXPECT_FLOAT_EQ(Perlin::Turbulence(x, 0.5f), Perlin::Noise(0.5f * x) / 0.5f);
  EXPECT_FLOAT_EQ(Perlin::Turbulence(x, 4.0f),
                  Perlin::Noise(4 * x) / 4 + Perlin::Noise(2 * x) / 2 + Perlin::Noise(x));
  EXPECT_FLOAT_EQ(Perlin::Turbulence(x, y, 2.0f), Perlin::Noise(2 * x, 2 * y) / 2 + Perlin::Noise(x, y));
  EXPECT_FLOAT_EQ(Perlin::Turbulence(x, y, z, 2.0f), Perlin::Noise(2 * x, 2 * y, 2 * z) / 2 + Perlin::Noise(x, y, z));
  // An infinite frequency would halve forever; the sum stops after one octave (the calls return).
  Perlin::Turbulence(x, INFINITY);
  Perlin::Turbulence(x, y, z, INFINITY);
}

TEST(PerlinTest, InterpolationHelpers) {
  EXPECT_EQ(Perlin::SCurve(0.0f), 0.0f);
  EXPECT_EQ(Perlin::SCurve(0.5f), 0.5f);
  EXPECT_EQ(Perlin::SCurve(1.0f), 1.0f);
  // The weight comes first: 4 + 0.25 * (8 - 4) = 5. These inputs and results are exact in float,
  // so equality is usable.
  EXPECT_EQ(Perlin::Lerp(0.25f, 4.0f, 8.0f), 5.0f);
  EXPECT_EQ(Perlin::Lerp(0.5f, Vector2(0, 2), Vector2(2, 4)), Vector2(1, 3));
  EXPECT_EQ(Perlin::Lerp(0.5f, Vector3(0, 2, 4), Vector3(2, 4, 6)), Vector3(1, 3, 5));
}

}  // namespace
}  // namespace Veldra::EngineCore
