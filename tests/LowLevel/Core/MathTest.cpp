/*
 * Checks Math's scalar helpers, power-of-two functions, fast approximations, angle wrapping and
 * processor detection against fixed values. Results that must not change are compared exactly, and
 * approximations within a tolerance chosen for their error. The tests do not depend on each
 * other's order; the one that changes a static flag of Math puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {
namespace {

constexpr float kPi = 3.14159265f;

// The got value is computed while the table is built, so the calls are all made before the first
// comparison; the name identifies a failing row.
struct ScalarCase {
  char const* name;
  float got;
  float expected;
};

TEST(MathTest, ScalarHelpersGiveTheDocumentedValuesExactly) {
  float const nan = std::numeric_limits<float>::quiet_NaN();
  // The comparison below is exact, but it treats -0 and 0 as equal, so the sign of a zero result
  // is not checked.
  ScalarCase const cases[] = {
      {"Clamp tests the lower bound first", Math::Clamp(5.0f, 10.0f, 0.0f), 10.0f},
      {"Clamp below", Math::Clamp(-1.0f, 0.0f, 1.0f), 0.0f},
      {"Clamp above", Math::Clamp(2.0f, 0.0f, 1.0f), 1.0f},
      {"Clamp inside", Math::Clamp(0.25f, 0.0f, 1.0f), 0.25f},
      {"Min of four", Math::Min(3.0f, -2.0f, 5.0f, 1.0f), -2.0f},
      {"Max of three", Math::Max(3.0f, -2.0f, 5.0f), 5.0f},
      {"Avg of three", Math::Avg(1.0f, 2.0f, 6.0f), 3.0f},
      {"Avg of four", Math::Avg(1.0f, 2.0f, 3.0f, 6.0f), 3.0f},
      {"Sgn of -0", Math::Sgn(-0.0f), 0.0f},
      {"Sgn of NaN", Math::Sgn(nan), 0.0f},
      {"Sgn of negative", Math::Sgn(-3.0f), -1.0f},
      {"InvIfNotNull below 1e-6", Math::InvIfNotNull(1e-7f), 0.0f},
      {"InvIfNotNull of 4", Math::InvIfNotNull(4.0f), 0.25f},
      {"RSqrt at 1e-10", Math::RSqrt(1e-10f), 0.0f},
      {"RSqrt of 4", Math::RSqrt(4.0f), 0.5f},
      {"GetNearestInteger 2.5 rounds down", Math::GetNearestInteger(2.5f), 2.0f},
      {"GetNearestInteger -2.5 rounds down", Math::GetNearestInteger(-2.5f), -3.0f},
      {"GetNearestInteger 2.6", Math::GetNearestInteger(2.6f), 3.0f},
      {"Round 2.345 at 2 (exact half)", Math::Round(2.345f, 2), 2.34f},
      {"Round -1.5 at 0", Math::Round(-1.5f, 0), -2.0f},
      {"Round 2.346 at 2", Math::Round(2.346f, 2), 2.35f},
      {"Trunc -2.7 at 0", Math::Trunc(-2.7f, 0), -2.0f},
      {"Trunc 2.789 at 1", Math::Trunc(2.789f, 1), 2.7f},
      {"Trunc -2.789 at 1", Math::Trunc(-2.789f, 1), -2.7f},
      {"DegToRad", Math::DegToRad(180.0f), 180.0f * 0.017453292f},
      {"RadToDeg", Math::RadToDeg(1.0f), 57.29578f},
      {"Mod keeps the sign of a", Math::Mod(-7.0f, 3.0f), -1.0f},
  };
  for (ScalarCase const& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  // The threshold itself is still inverted, while 1e-7 in the table gives 0.
  EXPECT_NEAR(Math::InvIfNotNull(1e-6f), 1e6f, 1.0f);
  // The bound is exclusive: a difference of exactly 0.5 is not within 0.5. IsNullEps below follows
  // the same rule.
  EXPECT_FALSE(Math::IsEqualEps(1.0f, 1.5f, 0.5f));
  EXPECT_TRUE(Math::IsEqualEps(1.0f, 1.4f, 0.5f));
  EXPECT_FALSE(Math::IsNullEps(-1e-6f, 1e-6f));
  EXPECT_TRUE(Math::IsInteger(3.0000004f));
  EXPECT_TRUE(Math::IsInteger(-3.0f));
  EXPECT_FALSE(Math::IsInteger(2.999f));
  EXPECT_FALSE(Math::IsInteger(2.9999998f));  // truncation goes down to 2, not to the nearer 3
}

TEST(MathTest, PowersOfTwo) {
  struct Case {
    unsigned int n, next, prev;
  };
  // Both neighbours are strict: 4 gives 8 and 2, not 4. At the ends they hold still: the previous
  // power never goes below 1, and the next one stays at 0x80000000 because 2^32 does not fit.
  Case const cases[] = {{0, 2, 1},
                        {1, 2, 1},
                        {2, 4, 1},
                        {3, 4, 2},
                        {4, 8, 2},
                        {5, 8, 4},
                        {8, 16, 4},
                        {9, 16, 8},
                        {1000, 1024, 512},
                        {0x7FFFFFFFu, 0x80000000u, 0x40000000u},
                        {0xFFFFFFFFu, 0x80000000u, 0x80000000u}};
  for (Case const& c : cases) {
    EXPECT_EQ(Math::GetNextPowerOf2(c.n), c.next) << c.n;
    EXPECT_EQ(Math::GetPrevPowerOf2(c.n), c.prev) << c.n;
  }
  EXPECT_FALSE(Math::IsPowerOf2(0));
  EXPECT_TRUE(Math::IsPowerOf2(1));
  EXPECT_TRUE(Math::IsPowerOf2(0x80000000u));
  EXPECT_FALSE(Math::IsPowerOf2(6));

  // 6 lies as far from 4 as from 8, and only in such a tie does the flag decide.
  EXPECT_EQ(Math::GetNearestPowerOf2(6, true), 8u);
  EXPECT_EQ(Math::GetNearestPowerOf2(6, false), 4u);
  for (bool up : {false, true}) {
    EXPECT_EQ(Math::GetNearestPowerOf2(5, up), 4u);
    EXPECT_EQ(Math::GetNearestPowerOf2(7, up), 8u);
    EXPECT_EQ(Math::GetNearestPowerOf2(0, up), 2u);
    EXPECT_EQ(Math::GetNearestPowerOf2(1, up), 1u);
    EXPECT_EQ(Math::GetNearestPowerOf2(64, up), 64u);
  }
  EXPECT_EQ(Math::GetNearestPowerOf2(3, true), 4u);
  EXPECT_EQ(Math::GetNearestPowerOf2(3, false), 2u);
}

// Copies the bytes, since reading a float through an integer pointer would break the aliasing
// rules.
static std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

TEST(MathTest, FastSquareRootsUseTheEnginesMagicConstant) {
  // Bit patterns of the one-Newton-step estimate seeded with 1597463174; the better known 0x5F3759DF
  // gives 0x3EFF910F for 4, so a changed constant shows here.
  EXPECT_EQ(Bits(Math::FastRSqrt(4.0f)), 0x3EFF911Fu);
  EXPECT_EQ(Bits(Math::FastRSqrt(10.0f)), 0x3EA1A180u);
  EXPECT_EQ(Math::FastSqrt(4.0f), 1.0f / Math::FastRSqrt(4.0f));
  // The product is the estimate divided by the true value, so the tolerance is relative and fits
  // small and large x alike.
  for (float x = 0.01f; x < 1000.0f; x *= 1.7f) {
    EXPECT_NEAR(Math::FastRSqrt(x) * std::sqrt(x), 1.0f, 2e-3f) << x;
  }
}

TEST(MathTest, FastTrigonometryStaysCloseToTheLibrary) {
  EXPECT_NEAR(Math::FastSin(kPi / 2), 1.0f, 1e-3f);
  // Exact on purpose: the cosine at 0 has to be the very value the fast sine gives at kPi / 2,
  // even if that is not quite 1.
  EXPECT_EQ(Math::FastCos(0.0f), Math::FastSin(kPi / 2));
  for (float x = -kPi; x <= kPi; x += 0.01f) {
    EXPECT_NEAR(Math::FastSin(x), std::sin(x), 2e-3f) << x;
    EXPECT_NEAR(Math::FastCos(x), std::cos(x), 2e-3f) << x;
  }
}

TEST(MathTest, WrapBetweenMinusPiAndPi) {
  EXPECT_NEAR(Math::WrapBetweenMinusPiAndPi(3 * kPi / 2), -kPi / 2, 1e-6f);
  EXPECT_NEAR(Math::WrapBetweenMinusPiAndPi(-3 * kPi / 2), kPi / 2, 1e-6f);
  // Takes four whole turns off: 7 pi + 0.5 - 8 pi = -pi + 0.5. The tolerance is wider because
  // floats near 22 are about 2e-6 apart.
  EXPECT_NEAR(Math::WrapBetweenMinusPiAndPi(7 * kPi + 0.5f), -kPi + 0.5f, 1e-5f);
  EXPECT_EQ(Math::WrapBetweenMinusPiAndPi(1.0f), 1.0f);
}

TEST(MathTest, ProcessorFeatures) {
  // Every x86_64 processor has SSE; the other units belong to other families.
  EXPECT_TRUE(Math::DetectSSE());
  EXPECT_FALSE(Math::DetectNEON());
  EXPECT_FALSE(Math::SupportVFP());
  // The flag is shared by the whole process, so it is saved and restored; EXPECT, unlike ASSERT,
  // lets the restore run after a failure.
  bool saved = Math::bSupportSSE;
  Math::bSupportSSE = true;
  EXPECT_TRUE(Math::SupportSSE_NotInline());
  Math::bSupportSSE = saved;
}

}  // namespace
}  // namespace Veldra::EngineCore
