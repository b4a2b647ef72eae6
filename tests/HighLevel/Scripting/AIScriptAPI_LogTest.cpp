// log.message: what scripts hand it becomes one scripting message of the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Scripting/AIScriptAPI_Log.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "Support/LuaTestState.h"

namespace Veldra::EngineCore {
namespace {

// Runs log.message from Lua and checks the text that reaches the log's message callback. SetUp
// installs RecordLine as that callback and builds a global Lua table from the package's function
// records; each call then leaves its lines in gLines, which the test compares. The list is shared
// by the whole file, so it is emptied before each test and each case.
std::vector<std::string> gLines;

void RecordLine(int iCategory, char const* pText) { gLines.push_back(std::to_string(iCategory) + ":" + pText); }

class AIScriptAPI_LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    gLines.clear();
    Log::SetMessageCallback(&RecordLine);
    lua_State* L = oState.L;
    lua_newtable(L);
    ScriptAPIPackage const& oPackage = AIScriptAPI_Log::oThePackage;
    // Each turn pushes a name and a function above the table, which puts the table at -3;
    // lua_settable pops both, so the table is on top again for lua_setglobal.
    for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) {
      lua_pushstring(L, oPackage.GetFunctionAt(i)->pName);
      lua_pushcfunction(L, oPackage.GetFunctionAt(i)->pFunction);
      lua_settable(L, -3);
    }
    lua_setglobal(L, oPackage.GetName());
  }
  void TearDown() override { Log::SetMessageCallback(nullptr); }

  LuaTestState oState;
};

TEST_F(AIScriptAPI_LogTest, MessageJoinsItsValuesWithoutSeparators) {
  std::string const sLong(600, 'x');
  struct Case {
    std::string sCall;
    std::string sLogged;
  };
  for (Case const& oCase : {Case{"log.message ( 'abc' )", "abc"}, Case{"log.message ( 42 )", "42"},
                            Case{"log.message ( 1.5 )", "1.5"}, Case{"log.message ( 'a', 'b' )", "ab"},
                            Case{"log.message ( 1, 'a', true, nil )", "1atruenil"}, Case{"log.message ( )", ""},
                            Case{"log.message ( '" + sLong + "' )", sLong},
                            Case{"log.message ( '" + sLong + "', 1 )", std::string(512, 'x') + "1"}}) {
    gLines.clear();
    EXPECT_EQ(oState.Run(oCase.sCall), "") << oCase.sCall;
    EXPECT_EQ(gLines, std::vector<std::string>{"5:" + oCase.sLogged}) << oCase.sCall;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
