// How an engine float becomes a script number: the double of its shortest decimal, by a fast path
// for the numbers whose exact decimal is already the shortest and by the decimal form for the rest.

#include "External/LuaNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace Veldra::EngineCore {
namespace {

std::uint32_t BitsOf(float f) {
  std::uint32_t i;
  std::memcpy(&i, &f, sizeof i);
  return i;
}

float FloatOf(std::uint32_t i) {
  float f;
  std::memcpy(&f, &i, sizeof f);
  return f;
}

std::uint64_t BitsOf(double d) {
  std::uint64_t i;
  std::memcpy(&i, &d, sizeof i);
  return i;
}

// The long way, for every float: its shortest text read as a double.
double ThroughShortestText(float f) {
  char aText[32];
  std::to_chars_result const oWritten = std::to_chars(aText, aText + sizeof aText, f);
  double d = 0.0;
  std::from_chars(aText, oWritten.ptr, d);
  return d;
}

TEST(LuaNumberTest, AFloatCrossesAsTheDoubleOfItsShortestDecimal) {
  struct Case {
    float fValue;
    double dExpected;
  };
  for (Case const& oCase : {
           Case{0.1f, 0.1}, Case{-3.3f, -3.3}, Case{1.0f / 3.0f, 0.33333334}, Case{1e-7f, 1e-7},
           Case{3.4e38f, 3.4e38}, Case{3.4028235e38f, 3.4028235e38}, Case{1e-45f, 1e-45},  // the smallest denormal
           Case{16777217.0f, 16777216.0}, Case{16777215.0f, 16777215.0}, Case{4294967296.0f, 4294967296.0},
           Case{1e10f, 1e10}, Case{0.25f, 0.25}, Case{0.375f, 0.375}, Case{-1.0f, -1.0}, Case{1.0f, 1.0},
           // A power of two whose exact decimal is longer than the float needs.
           Case{std::ldexp(1.0f, -13), 0.00012207031},
       }) {
    EXPECT_EQ(LuaNumber::FromFloat(oCase.fValue), oCase.dExpected) << oCase.fValue;
  }
  double const dNegativeZero = LuaNumber::FromFloat(-0.0f);
  EXPECT_EQ(dNegativeZero, 0.0);
  EXPECT_TRUE(std::signbit(dNegativeZero)) << "-0 stays -0";
  EXPECT_FALSE(std::signbit(LuaNumber::FromFloat(0.0f)));
  EXPECT_EQ(LuaNumber::FromFloat(std::numeric_limits<float>::infinity()), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LuaNumber::FromFloat(-std::numeric_limits<float>::infinity()), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(LuaNumber::FromFloat(std::numeric_limits<float>::quiet_NaN())));
  // The one magnitude where the shortest decimal's nearest double lies past the midpoint to the next
  // float: the float crosses exactly instead, so that it is still the float that comes back.
  for (std::uint32_t iBits : {0x15AE43FDu, 0x95AE43FDu}) {
    float const f = FloatOf(iBits);
    EXPECT_NE(static_cast<float>(ThroughShortestText(f)), f);
    EXPECT_EQ(LuaNumber::FromFloat(f), static_cast<double>(f));
  }
}

// The fast path must answer what the decimal form answers, and every answer must narrow back to the
// float it came from, so that an engine that reads the number again gets its own float. (All 2^32
// floats were checked this way once; the test keeps a sweep, the neighbourhoods where the fast path
// decides and the powers of two.)
TEST(LuaNumberTest, TheFastPathAgreesWithTheDecimalFormAndEveryNumberNarrowsBack) {
  std::vector<float> aValues;
  for (std::uint64_t i = 0; i <= 0xFFFFFFFFu; i += 65521) aValues.push_back(FloatOf(static_cast<std::uint32_t>(i)));
  for (float fWhole : {8388608.0f, 16777216.0f, 33554432.0f, 1e10f, 1e20f}) {
    for (int iStep = -40; iStep <= 40; ++iStep) {
      std::uint32_t const iBits = BitsOf(fWhole) + static_cast<std::uint32_t>(iStep);
      aValues.push_back(FloatOf(iBits));
      aValues.push_back(-FloatOf(iBits));
    }
  }
  // k / 2^b: the fractions that are short as they are, and the first that are not.
  for (int iPlaces = 1; iPlaces <= 14; ++iPlaces) {
    for (int k = 1; k <= 4099; k += 2) aValues.push_back(std::ldexp(static_cast<float>(k), -iPlaces));
  }
  for (int iExponent = -149; iExponent <= 127; ++iExponent) aValues.push_back(std::ldexp(1.0f, iExponent));
  for (float f : aValues) {
    if (std::isnan(f)) continue;
    double const d = LuaNumber::FromFloat(f);
    double dExpected = std::isinf(f) ? static_cast<double>(f) : ThroughShortestText(f);
    if (static_cast<float>(dExpected) != f) dExpected = static_cast<double>(f);
    ASSERT_EQ(BitsOf(d), BitsOf(dExpected)) << f;
    ASSERT_EQ(BitsOf(static_cast<float>(d)), BitsOf(f)) << f;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
