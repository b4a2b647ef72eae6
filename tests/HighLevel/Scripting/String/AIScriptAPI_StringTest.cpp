// The `string` package in a running game: its defaults, its own text operations with their edge
// cases, and the Lua string library's functions under their own names.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
