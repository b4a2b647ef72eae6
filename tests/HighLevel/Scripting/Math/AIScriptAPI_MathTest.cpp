// The `math` package in a running game: its defaults for missing and ill-typed arguments, the
// scalar functions' edge cases, the shared random generators and the curves, rays and vectors.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_MathTest = ScriptGameTest;

TEST_F(AIScriptAPI_MathTest, EveryRecordAnswersItsDefaultsForMissingOrIllTypedArguments) {
  RunScripts({{{"onInit", "MathDefaults.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_MathTest, ScalarFunctionsKeepTheirBoundsRoundingAndPowersOfTwo) {
  RunScripts({{{"onInit", "MathScalars.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

// The Gaussian draws as three xorshift steps summed pairwise, from a state the test sets.
float ReferenceGaussian(std::uint32_t& x, float fCenter, float fRadius) {
  auto Step = [](std::uint32_t v) {
    v ^= v << 13;
    v ^= v >> 17;
    v ^= v << 5;
    return v;
  };
  std::uint32_t const x0 = x, x1 = Step(x0), x2 = Step(x1), x3 = Step(x2);
  x = x3;
  double const p = 2147483647.0;
  float const g = static_cast<float>(static_cast<std::int32_t>(x0 + x1) / p + static_cast<std::int32_t>(x1 + x2) / p +
                                     static_cast<std::int32_t>(x2 + x3) / p);
  return fCenter + g * fRadius / 3.0f;
}

TEST_F(AIScriptAPI_MathTest, RandomNumbersRepeatAfterASeedAndSeedsOutsideTheCycleAreBroughtIn) {
  std::uint32_t iState = 123456789u;
  for (int i = 1; i <= 3; ++i) {
    char aText[32];
    std::snprintf(aText, sizeof aText, "%.9g", static_cast<double>(ReferenceGaussian(iState, 10.0f, 3.0f)));
    gValues["gauss" + std::to_string(i)] = aText;
  }
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "MathRandom.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Math::SetGaussianRandomSeed(123456789);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

TEST_F(AIScriptAPI_MathTest, CurvesRaySegmentsAndVectors) {
  RunScripts({{{"onInit", "MathGeometry.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
