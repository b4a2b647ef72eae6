// The harness itself: a failing check names the script and the line it is written on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using ScriptGameHarnessTest = ScriptGameTest;

TEST_F(ScriptGameHarnessTest, AFailingRowOrCheckNamesItsScriptAndLine) {
  RunScripts({{{"onInit", "HarnessFailures.lua"}}, {}}, 2);
  EXPECT_EQ(gDoneCount, 1) << Report();
  std::vector<std::string> const aExpected = {
      "Tester_Handler_onInit:4: result 1: expected 2, got 1",
      "Tester_Handler_onInit:5: expected 0 results, got 1",
      "Tester_Handler_onInit:6: result 1: expected any number, got handle 1",
      "Tester_Handler_onInit:9: checked: expected 1, got nil",
  };
  EXPECT_EQ(gFailures, aExpected) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
