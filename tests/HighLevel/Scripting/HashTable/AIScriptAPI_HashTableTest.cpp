// The `hashtable` package in a running game: its defaults for a handle that names no hash table, and
// the entries of an AI variable's hash table in the key order.

#include <gtest/gtest.h>

#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_HashTableTest = ScriptGameTest;

TEST_F(AIScriptAPI_HashTableTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNothing) {
  RunScripts({{{"onInit", "HashTableDefaults.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_HashTableTest, KeysAreAddedOnceSetOnlyWhenThereAndReadInTheKeyOrder) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HashTableEntries.lua"}}, {{"htMap", AIVariable::kTypeHashTable}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  AddRuntimeObject();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
