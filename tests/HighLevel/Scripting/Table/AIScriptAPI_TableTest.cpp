// The `table` package in a running game: its defaults for a handle that names no table, the
// elements of an AI variable's table through every binding, and the shuffle's draws from the
// engine's shared generator.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_TableTest = ScriptGameTest;

TEST_F(AIScriptAPI_TableTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNothing) {
  RunScripts({{{"onInit", "TableDefaults.lua"}}, {}}, 1);
  // The count of one shows that the script reached its end; empty failure and error lists alone
  // would also fit a script that never ran.
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_TableTest, ElementsAreReadWrittenMovedAndReturnedInRanges) {
  ASSERT_NO_FATAL_FAILURE(Author(
      {{{"onInit", "TableElements.lua"}}, {{"tList", AIVariable::kTypeTable}, {"tSpare", AIVariable::kTypeTable}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  // Added after the start and before the first frame, so the object already exists when that frame
  // runs.
  AddRuntimeObject();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  AIInstance* pInstance = UserInstance();
  ASSERT_NE(pInstance, nullptr);
  Array<AIVariable> const* pList = pInstance->GetVariable("tSpare")->GetTableValue();
  ASSERT_NE(pList, nullptr);
  // Count and capacity are checked as a pair: 3 elements plus 10 spare places make 13, so a
  // reserve rounded up or doubled would fail.
  EXPECT_EQ(pList->GetCount(), 3u);
  EXPECT_EQ(pList->GetCapacity(), 13u) << "room for exactly ten more";
}

// Each position exchanged with one drawn from the minimal-standard generator.
std::vector<float> ReferenceShuffle(unsigned int n, std::int32_t iSeed) {
  std::vector<float> a;
  for (unsigned int i = 0; i < n; ++i) a.push_back(static_cast<float>(i));
  // Held in 64 bits because the product with 16807 can exceed 32 bits before the remainder is
  // taken. The seed must not be 0, which would stay 0 at every step.
  std::int64_t s = iSeed;
  // Slightly under n, because r can round up to 1.0f: for n = 10 the product then still truncates
  // to 9, the last index.
  float const m = static_cast<float>(static_cast<double>(n) - 0.000001);
  for (unsigned int i = 0; i < n; ++i) {
    s = s * 16807 % 2147483647;
    float const r = static_cast<float>(static_cast<double>(s) / 2147483648.0);
    // From seed 1 with n = 10, s runs 16807, 282475249, 1622650073, so r is about 0.000008, 0.13,
    // 0.756 and j is 0, 1, 7: the first two swaps change nothing, the third exchanges positions 2
    // and 7.
    auto j = static_cast<unsigned int>(m * r);
    std::swap(a[i], a[j]);
  }
  return a;
}

TEST_F(AIScriptAPI_TableTest, AShuffleAfterSeedOneIsTheReferenceOrderAndNeverReachesPastTheEnd) {
  RunScripts({{{"onInit", "TableShuffle.lua"}},
              {{"tList", AIVariable::kTypeTable}, {"tOther", AIVariable::kTypeTable}}},
             1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  AIInstance* pInstance = UserInstance();
  ASSERT_NE(pInstance, nullptr);
  Array<AIVariable> const* pList = pInstance->GetVariable("tList")->GetTableValue();
  ASSERT_NE(pList, nullptr);
  std::vector<float> aShuffled;
  for (unsigned int i = 0; i < pList->GetCount(); ++i) aShuffled.push_back(pList->GetAt(i).GetNumberValue());
  // Exact comparison of floats works here because the values are the whole numbers 0 to 9.
  EXPECT_EQ(aShuffled, ReferenceShuffle(10, 1));
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
