/*
 * Checks a two-dimensional inverse Fourier transform on square grids. The order of use is
 * Initialize with the side length, SetSource with a grid of complex numbers (x real, y imaginary),
 * Execute, and then optionally Normalize, which maps the results to 0..1 in place. Results are
 * compared with values worked out by hand and with a direct summation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "LowLevel/Core/IFFTransform.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

constexpr double kTwoPi = 6.283185307179586;

class IFFTransformTest : public Testing::MemoryBaselineTest {};

TEST_F(IFFTransformTest, InitializeTakesPowersOfTwoOnly) {
  IFFTransform t;
  EXPECT_EQ(t.GetFFTResolution(), -1);
  EXPECT_EQ(t.GetMaximalValue(), -1.0f);
  ASSERT_TRUE(t.Initialize(64));
  EXPECT_EQ(t.GetFFTResolution(), 64);
  float* data = t.GetData();
  // 65536 is a power of two and is still refused. A refused size must leave the earlier resolution
  // and array in place.
  for (int bad : {48, 0, -4, 65536}) {
    EXPECT_FALSE(t.Initialize(bad)) << bad;
    EXPECT_EQ(t.GetFFTResolution(), 64);
    EXPECT_EQ(t.GetData(), data);
  }
  EXPECT_TRUE(t.Initialize(1));
  EXPECT_FALSE(t.SetSource(nullptr));
}

TEST_F(IFFTransformTest, AnImpulseSpreadsEverywhereWithTheParitySign) {
  constexpr int kN = 8;
  std::vector<Vector2> grid(kN * kN, Vector2(0, 0));
  grid[0] = Vector2(1, 0);
  IFFTransform t;
  ASSERT_TRUE(t.Initialize(kN));
  EXPECT_FALSE(t.Execute());  // no source yet
  ASSERT_TRUE(t.SetSource(grid.data()));
  ASSERT_TRUE(t.Execute());
  for (int r = 0; r < kN; ++r) {
    // A lone 1 at frequency (0, 0) gives 1 in every cell; the sign then flips where r + c is even,
    // so cell (0, 0) is -1.
    for (int c = 0; c < kN; ++c) EXPECT_NEAR(t.GetValue(r, c), (r + c) % 2 == 0 ? -1.0f : 1.0f, 1e-6f);
  }
}

TEST_F(IFFTransformTest, MatchesADirectInverseTransform) {
  constexpr int kN = 16;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<Vector2> grid(kN * kN);
  for (Vector2& v : grid) v = Vector2(u(rng), u(rng));
  IFFTransform t;
  ASSERT_TRUE(t.Initialize(kN));
  ASSERT_TRUE(t.SetSource(grid.data()));
  ASSERT_TRUE(t.Execute());
  for (int r = 0; r < kN; ++r) {
    for (int c = 0; c < kN; ++c) {
      double re = 0;
      for (int a = 0; a < kN; ++a) {
        for (int b = 0; b < kN; ++b) {
          double angle = kTwoPi * (double(a) * r + double(b) * c) / kN;
          // This is the real part of (x + iy) times e^(i angle). The sum is not divided by the
          // number of cells.
          re += grid[a * kN + b].x * std::cos(angle) - grid[a * kN + b].y * std::sin(angle);
        }
      }
      if ((r + c) % 2 == 0) re = -re;
      EXPECT_NEAR(t.GetValue(r, c), re, 1e-3) << r << ", " << c;
    }
  }
}

TEST_F(IFFTransformTest, NormalizeRemembersTheLargestMagnitude) {
  constexpr int kN = 2;
  std::vector<Vector2> grid(kN * kN, Vector2(0, 0));
  grid[0] = Vector2(4, 0);  // the result is +-4 in every cell
  IFFTransform t;
  EXPECT_FALSE(t.Normalize(0.0f));
  ASSERT_TRUE(t.Initialize(kN));
  ASSERT_TRUE(t.SetSource(grid.data()));
  ASSERT_TRUE(t.Execute());
  ASSERT_TRUE(t.Normalize(0.0f));
  EXPECT_EQ(t.GetMaximalValue(), 4.0f);
  EXPECT_NEAR(t.GetValue(0, 0), 0.0f, 1e-6f);
  // Each value v becomes (v / maximum + 1) / 2, so -4 gives 0 and 4 gives 1.
  EXPECT_NEAR(t.GetValue(0, 1), 1.0f, 1e-6f);

  // A quieter grid later keeps the earlier maximum: +-1 maps to 3/8 and 5/8.
  grid[0] = Vector2(1, 0);
  // The grid was changed in place without another SetSource, so Execute reads the caller's array
  // anew. That array must outlive its use.
  ASSERT_TRUE(t.Execute());
  ASSERT_TRUE(t.Normalize(0.0f));
  EXPECT_EQ(t.GetMaximalValue(), 4.0f);
  EXPECT_NEAR(t.GetValue(0, 0), 0.375f, 1e-5f);
  EXPECT_NEAR(t.GetValue(1, 0), 0.625f, 1e-5f);

  // A given scale maps -scale..scale onto 0..1 and clamps the rest.
  ASSERT_TRUE(t.Execute());
  ASSERT_TRUE(t.Normalize(0.5f));
  // -1 / 0.5 = -2 would map to -0.5 and is clamped to 0; +1 would map to 1.5 and is clamped to 1.
  EXPECT_EQ(t.GetValue(0, 0), 0.0f);
  EXPECT_EQ(t.GetValue(0, 1), 1.0f);
}

TEST_F(IFFTransformTest, CopiesOwnTheirArrays) {
  std::vector<Vector2> grid(4, Vector2(0, 0));
  grid[0] = Vector2(1, 0);
  IFFTransform a;
  ASSERT_TRUE(a.Initialize(2));
  ASSERT_TRUE(a.SetSource(grid.data()));
  ASSERT_TRUE(a.Execute());
  {
    IFFTransform b;
    b = a;
    EXPECT_NE(b.GetData(), a.GetData());
    EXPECT_EQ(b.GetValue(1, 1), a.GetValue(1, 1));
    EXPECT_TRUE(b.Execute());  // the source grid is shared
  }
  // b is destroyed by now, so a's result survives only if b released arrays of its own.
  EXPECT_NEAR(a.GetValue(0, 1), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace Veldra::EngineCore
