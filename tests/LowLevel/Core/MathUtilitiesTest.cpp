#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {
namespace {

TEST(MathRandomTest, MinimalStandardSequenceMatchesItsPublishedCheckValues) {
  Math::SetRandomSeed(1);
  EXPECT_EQ(Math::NextRandom(), 16807);
  EXPECT_EQ(Math::NextRandom(), 282475249);
  EXPECT_EQ(Math::NextRandom(), 1622650073);
  Math::SetRandomSeed(1);
  int value = 0;
  for (int i = 0; i < 10000; ++i) value = Math::NextRandom();
  EXPECT_EQ(value, 1043618065);

  // Seed 0 behaves as seed 1; Rand is the raw value times 2^-31.
  Math::SetRandomSeed(0);
  EXPECT_EQ(Math::Rand(), static_cast<float>(16807.0 / 2147483648.0));
  EXPECT_EQ(Math::Rand(10.0f), 10.0f * static_cast<float>(282475249.0 / 2147483648.0));

  // 739806647 * 16807 = 2^31 - 2 (mod 2^31 - 1): the largest raw value, which rounds to exactly 1.
  Math::SetRandomSeed(739806647);
  EXPECT_EQ(Math::Rand(), 1.0f);
}

// The particle updater draws while the main thread does: between them they take the sequence's
// values once each, none lost or repeated.
TEST(MathRandomTest, DrawsFromTwoThreadsShareOneSequence) {
  constexpr int kDraws = 200000;
  Math::SetRandomSeed(1);
  std::vector<int> aExpected(2 * kDraws);
  for (int& v : aExpected) v = Math::NextRandom();
  Math::SetRandomSeed(1);
  std::vector<int> aFirst(kDraws), aSecond(kDraws);
  std::thread oOther([&] {
    for (int& v : aSecond) v = Math::NextRandom();
  });
  for (int& v : aFirst) v = Math::NextRandom();
  oOther.join();
  std::vector<int> aAll(aFirst);
  aAll.insert(aAll.end(), aSecond.begin(), aSecond.end());
  std::sort(aAll.begin(), aAll.end());
  std::sort(aExpected.begin(), aExpected.end());
  EXPECT_EQ(aAll, aExpected);
}

TEST(MathRandomTest, RangedDrawsStayInRangeWhicheverWayTheBoundsRun) {
  Math::SetRandomSeed(12345);
  for (int i = 0; i < 20000; ++i) {
    float r = Math::Rand();
    ASSERT_GT(r, 0.0f);
    ASSERT_LE(r, 1.0f);
    float a = Math::Rand(-3.0f, 5.0f);
    ASSERT_GE(a, -3.0f);
    ASSERT_LE(a, 5.0f);
    float b = Math::Rand(5.0f, -3.0f);
    ASSERT_GE(b, -3.0f);
    ASSERT_LE(b, 5.0f);
  }
  // Bounds within 1e-6: min, and the generator does not advance.
  Math::SetRandomSeed(1);
  EXPECT_EQ(Math::Rand(2.0f, 2.0000005f), 2.0f);
  EXPECT_EQ(Math::NextRandom(), 16807);
}

TEST(MathRandomTest, GaussianDrawsStayWithinOneDeviationAndCrowdTheMean) {
  Math::SetGaussianRandomSeed(7);
  int nearMean = 0;
  double sum = 0.0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    float g = Math::GaussianRand(5.0f, 2.0f);
    ASSERT_GE(g, 3.0f);
    ASSERT_LE(g, 7.0f);
    sum += g;
    if (std::fabs(g - 5.0f) < 1.0f) ++nearMean;
  }
  EXPECT_NEAR(sum / kDraws, 5.0, 0.02);
  // A uniform spread would put half the draws within half a deviation; the bell puts far more.
  EXPECT_GT(nearMean, kDraws * 3 / 4);

  // Seed 0 is taken as 1, so the xorshift state cannot stick at 0.
  Math::SetGaussianRandomSeed(0);
  float first = Math::GaussianRand(0.0f, 1.0f);
  float second = Math::GaussianRand(0.0f, 1.0f);
  EXPECT_NE(first, second);
  Math::SetGaussianRandomSeed(1);
  EXPECT_EQ(Math::GaussianRand(0.0f, 1.0f), first);
}

std::vector<std::string> gMessages;
void RecordMessage(int category, char const* text) { gMessages.push_back(std::to_string(category) + ":" + text); }

TEST(MathRandomTest, InitDetectsSseAndSeedsFromTheClock) {
  bool saved = Math::bSupportSSE;
  Math::bSupportSSE = false;
  gMessages.clear();
  Log::SetMessageCallback(&RecordMessage);
  EXPECT_TRUE(Math::Init());
  Log::SetMessageCallback(nullptr);
  EXPECT_EQ(Math::bSupportSSE, Math::DetectSSE());
  if (Math::DetectSSE()) {
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(gMessages[0], "0:SSE Processor detected. Using fast math function");
  }
  int v = Math::NextRandom();
  EXPECT_GE(v, 1);
  EXPECT_LE(v, 2147483646);
  Math::bSupportSSE = saved;
}

TEST(MathCurveTest, BasisFunctionsMeetTheirControlValues) {
  EXPECT_FLOAT_EQ(Math::EvaluateCatmullRom(1, 2, 4, 8, 0.0f), 2.0f);
  EXPECT_FLOAT_EQ(Math::EvaluateCatmullRom(1, 2, 4, 8, 1.0f), 4.0f);
  EXPECT_EQ(Math::EvaluateCatmullRom(1, 2, 4, 8, -3.0f), Math::EvaluateCatmullRom(1, 2, 4, 8, 0.0f));
  EXPECT_EQ(Math::EvaluateCatmullRom(1, 2, 4, 8, 7.0f), Math::EvaluateCatmullRom(1, 2, 4, 8, 1.0f));
  EXPECT_FLOAT_EQ(Math::EvaluateBezier(1, 2, 4, 8, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Math::EvaluateBezier(1, 2, 4, 8, 1.0f), 8.0f);
  EXPECT_FLOAT_EQ(Math::EvaluateBezier(0, 1, 1, 0, 0.5f), 0.75f);
  // The clamped B-spline span starts at p0 and its weights sum to 1.
  // Inside the span every coefficient counts: Catmull-Rom (1, 2, 4, 8) at 0.5 is 0.5 (4 + 1.5 + 0 + 0.125);
  // the B-spline weights at 0.5 are 1/8, 19/32, 25/96 and 1/48.
  EXPECT_FLOAT_EQ(Math::EvaluateCatmullRom(1, 2, 4, 8, 0.5f), 2.8125f);
  EXPECT_FLOAT_EQ(Math::EvaluateCatmullRom(0, 0, 0, 1, 0.5f), -0.0625f);
  EXPECT_FLOAT_EQ(Math::EvaluateBSpline(0, 1, 0, 0, 0.5f), 0.59375f);
  EXPECT_FLOAT_EQ(Math::EvaluateBSpline(0, 0, 1, 0, 0.5f), 25.0f / 96.0f);
  EXPECT_FLOAT_EQ(Math::EvaluateBSpline(0, 0, 0, 1, 0.5f), 1.0f / 48.0f);
  EXPECT_FLOAT_EQ(Math::EvaluateBSpline(1, 2, 4, 8, 0.0f), 1.0f);
  for (float t = 0.0f; t <= 1.0f; t += 0.125f) EXPECT_NEAR(Math::EvaluateBSpline(3, 3, 3, 3, t), 3.0f, 1e-5f) << t;
  float values[4] = {1, 2, 3, 4};
  EXPECT_EQ(Math::EvaluateBezier(values, 4, 0.5f), 0.0f);
}

TEST(MathGeometryTest, PolygonAreaWhateverTheWindingOrPlane) {
  float square[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  float reversed[] = {0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0};
  float collinear[] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  // A right triangle with legs 3 and 4 standing in the plane x + y = 1 (legs along (1, -1, 0) / sqrt 2
  // scaled and along z).
  float s = 3.0f / std::sqrt(2.0f);
  float tilted[] = {0, 1, 0, s, 1 - s, 0, 0, 1, 4};
  EXPECT_FLOAT_EQ(Math::Calculate3DPolygonArea(square, 4), 1.0f);
  EXPECT_FLOAT_EQ(Math::Calculate3DPolygonArea(reversed, 4), 1.0f);
  EXPECT_FLOAT_EQ(Math::Calculate3DPolygonArea(collinear, 3), 0.0f);
  EXPECT_NEAR(Math::Calculate3DPolygonArea(tilted, 3), 6.0f, 1e-5f);
  EXPECT_EQ(Math::Calculate3DPolygonArea(square, 0), 0.0f);
}

struct ObbCase {
  char const* name;
  float centerB[3];
  float axesB[9];
  bool overlap;
};

TEST(MathGeometryTest, OrientedBoxesOverlapUnlessAnAxisSeparatesThem) {
  float const unit[3] = {1, 1, 1};
  float const origin[3] = {0, 0, 0};
  float const identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  float const h = std::sqrt(0.5f);
  // "turned about z": 45 degrees about z, reaching sqrt 2 along x. "edge-edge": 45 degrees about x,
  // then about y; placed along (1, 1, 0) between about 2.03 and 2.2 apart, only a cross product of an
  // edge of each box separates the two.
  ObbCase const cases[] = {
      {"identical", {0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, true},
      {"touching faces", {2, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, true},
      {"just apart", {2.0001f, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, false},
      {"turned about z, corner inside", {2.4f, 0, 0}, {h, h, 0, -h, h, 0, 0, 0, 1}, true},
      {"turned about z, corner outside", {2.42f, 0, 0}, {h, h, 0, -h, h, 0, 0, 0, 1}, false},
      {"edge-edge overlap", {1.9f, 1.9f, 0}, {h, 0, -h, 0.5f, h, 0.5f, 0.5f, -h, 0.5f}, true},
      {"edge-edge separated", {2.1f, 2.1f, 0}, {h, 0, -h, 0.5f, h, 0.5f, 0.5f, -h, 0.5f}, false},
  };
  for (ObbCase const& c : cases) {
    EXPECT_EQ(Math::TestOBBIntersection(unit, origin, identity, unit, c.centerB, c.axesB), c.overlap) << c.name;
    // The test is symmetric in its two boxes.
    EXPECT_EQ(Math::TestOBBIntersection(unit, c.centerB, c.axesB, unit, origin, identity), c.overlap) << c.name;
  }
}

TEST(MathTest, FloatToIntTruncatesAndSaturates) {
  EXPECT_EQ(Math::FloatToInt(2.9f), 2);
  EXPECT_EQ(Math::FloatToInt(-2.9f), -2);
  EXPECT_EQ(Math::FloatToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(Math::FloatToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(Math::FloatToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(Math::FloatToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace Veldra::EngineCore
