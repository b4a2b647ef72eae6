// The `debug` package in a running game: line requests are accepted and ignored, and the memory
// total is a number.

#include <gtest/gtest.h>

#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_DebugTest = ScriptGameTest;

TEST_F(AIScriptAPI_DebugTest, LinesAreIgnoredAndTheMemoryTotalFollowsTheEnginesAllocations) {
  RunScripts({{{"onInit", "DebugPackage.lua"}}, {{"htBig", AIVariable::kTypeHashTable}}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
