// The `string` package in a running game: its defaults, its own text operations with their edge
// cases, and the Lua string library's functions under their own names.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_StringTest = ScriptGameTest;

TEST_F(AIScriptAPI_StringTest, EveryRecordAnswersItsDefaultsForAbsentArguments) {
  RunScripts({{{"onInit", "StringDefaults.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_StringTest, TextOperationsDigestsCodingsAndTheLuaLibrary) {
  RunScripts({{{"onInit", "StringOperations.lua"}}, {{"tList", AIVariable::kTypeTable}}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

// find, gsub and gfind refuse a pattern on which the library's matcher would recurse more than 200
// deep (the deepest a million optional bytes used to run the player out of stack); the patterns at
// the bound, those that do not recurse and those scripts use keep the library's results.
TEST_F(AIScriptAPI_StringTest, PatternsPastTheMatcherDepthAreRefusedAndTheGameGoesOn) {
  RunScripts({{{"onInit", "StringPatterns.lua"}, {"onEnterFrame", "StringPatterns_onEnterFrame.lua"}},
              {{"nStep", AIVariable::kTypeNumber}}},
             5);
  EXPECT_EQ(gDoneCount, 2) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  // The handler that did not protect its call ended with the error, logged once.
  long iRefused = 0;
  for (std::string const& sWarning : KernelTesting::gWarnings) {
    if (sWarning.find("pattern too complex") != std::string::npos) ++iRefused;
  }
  EXPECT_EQ(iRefused, 1) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
