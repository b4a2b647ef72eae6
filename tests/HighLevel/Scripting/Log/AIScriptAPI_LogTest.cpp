// log.message: what scripts hand it becomes one scripting message of the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Scripting/Log/AIScriptAPI_Log.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "Support/LuaTestState.h"

namespace Veldra::EngineCore {
namespace {

// Checks how the log functions turn script values into one line, in three settings: a bare Lua
// state, a running game and a kernel in editor mode. In the bare state, RecordLine gathers the
// lines here, in a global because the log takes a plain function pointer. The other two read the
// lists that the kernel harness keeps. Lines in all of them begin with the category number, which
// is 5 for scripting.
std::vector<std::string> gLines;

void RecordLine(int iCategory, char const* pText) { gLines.push_back(std::to_string(iCategory) + ":" + pText); }

class AIScriptAPI_LogTest : public ::testing::Test {
protected:
  // Builds the package by hand as a global Lua table, one field per record, so that scripts can
  // call log.message with no game behind them. The callback goes in first, and TearDown takes it
  // out again so that later tests do not log into gLines.
  void SetUp() override {
    gLines.clear();
    Log::SetMessageCallback(&RecordLine);
    lua_State* L = oState.L;
    lua_newtable(L);
    ScriptAPIPackage const& oPackage = AIScriptAPI_Log::oThePackage;
    for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) {
      lua_pushstring(L, oPackage.GetFunctionAt(i)->pName);
      lua_pushcfunction(L, oPackage.GetFunctionAt(i)->pFunction);
      // The name and the function lie on top of the table, which puts it at -3; settable pops both
      // and leaves the table for the next round.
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
  // The last two cases differ by one argument: alone, the 600 characters are logged whole, but
  // joined with another value the text is cut to 512 before the 1 follows.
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

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_LogGameTest = ScriptGameTest;

TEST_F(AIScriptAPI_LogGameTest, EachLevelLogsItsValuesJoinedObjectsByID) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "LogLines.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  // Objects of scene IDs 42 and 0: player mode logs them by ID.
  Object* pAnswer = Object::GetFactory()->CreateObject(0u, 42u);
  // ID 0 is its own case: the alternate hexadecimal form of printf puts no 0x before a zero, hence
  // 00000000 beside 0x0000002a for 42.
  Object* pZero = Object::GetFactory()->CreateObject(0u, 0u);
  ASSERT_NE(pAnswer, nullptr);
  ASSERT_NE(pZero, nullptr);
  gObjects = {pAnswer, pZero};
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  // Emptied before the releases below, so the list never holds pointers to objects the test has
  // given up.
  gObjects.clear();
  pAnswer->Release();
  pZero->Release();
  EXPECT_EQ(gDoneCount, 1) << Report();
  std::string const sLong(600, 'x');
  // The script's lines follow the registration of its model.
  std::vector<std::string> aLines;
  bool bScript = false;
  for (std::string const& sLine : KernelTesting::gMessages) {
    if (bScript && sLine.rfind("5:", 0) == 0) aLines.push_back(sLine.substr(2));
    // Set after the line has been tested, so the registration line itself stays out of aLines and
    // collecting starts with the one after it.
    bScript = bScript || sLine == "5:Registered AIModel 'Tester'";
  }
  std::vector<std::string> aWarnings;
  for (std::string const& sLine : KernelTesting::gWarnings) {
    // Warnings keep their 5: prefix, unlike aLines, so the checks below include it.
    if (sLine.rfind("5:", 0) == 0) aWarnings.push_back(sLine);
  }
  std::vector<std::string> const aExpected = {"a1truenil",
                                              "0.131e+20",
                                              std::string(512, 'x') + "1",
                                              sLong,
                                              std::string(2047, 'x'),
                                              "0x0000002a",
                                              "00000000",
                                              "(nil)"};
  EXPECT_EQ(aLines, aExpected) << Report();
  // Stops the test here on a wrong count, since the next lines index both entries.
  ASSERT_EQ(aWarnings.size(), 2u) << Report();
  EXPECT_EQ(aWarnings[0], "5:") << "an empty warning";
  // The address changes from run to run, so only the start of the line is compared.
  EXPECT_EQ(aWarnings[1].rfind("5:0x", 0), 0u) << "a user by its address: " << aWarnings[1];
  EXPECT_EQ(gErrors, std::vector<std::string>{"5:xy"});
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_LogEditorTest = KernelTesting::KernelTest;

// In editor mode objects have editor data, and an object logs as its editor name.
TEST_F(AIScriptAPI_LogEditorTest, AnObjectWithEditorDataLogsItsEditorName) {
  // Editor mode is what gives the objects below their edition data; the test only fills in the
  // names.
  ASSERT_TRUE(oKernel.Init(Kernel::kModeEditor));
  Testing::TempFolder oTemp;
  oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
  GameFiles::WriteEmptyGame(oTemp, "Editor");
  Game* pGame = oKernel.GetGameFactory()->GetGame("Editor");
  ASSERT_NE(pGame, nullptr);
  oKernel.SetCurrentGame(pGame);
  Object* pNamed = Object::GetFactory()->CreateObject(0u, 7u);
  Object* pUnnamed = Object::GetFactory()->CreateObject(0u, 8u);
  ASSERT_NE(pNamed, nullptr);
  ASSERT_NE(pUnnamed, nullptr);
  ASSERT_NE(pNamed->GetEditionData(), nullptr);
  pNamed->GetEditionData()->SetName("Door");
  ASSERT_NE(pUnnamed->GetEditionData(), nullptr);
  pUnnamed->GetEditionData()->SetName("");
  unsigned int const iNamed = pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pNamed);
  unsigned int const iUnnamed = pGame->GetAIStack()->CreateTemporaryHandle(Handle::kKindObject, pUnnamed);
  {
    // The inner block closes the Lua state before the objects and the game are released.
    LuaTestState oState;
    lua_State* L = oState.L;
    lua_pushcfunction(L, AIScriptAPI_Log::oThePackage.GetFunctionAt(0)->pFunction);
    // The handle is a number carried in the pointer's value, not the address of anything.
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iNamed)));
    lua_pushstring(L, "|");
    lua_pushlightuserdata(L, reinterpret_cast<void*>(static_cast<std::uintptr_t>(iUnnamed)));
    lua_pushstring(L, "|");
    // Four arguments and no results; 0 means the call raised no Lua error.
    ASSERT_EQ(lua_pcall(L, 4, 0, 0), 0);
  }
  // Door, a bar, nothing for the empty name, and a bar. The bars show that the unnamed object was
  // passed over without falling back to its ID.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Door||"), 1) << "an empty name adds nothing";
  pNamed->Release();
  pUnnamed->Release();
  // The kernel lets go of the game before the test releases it, so it is not left with a current
  // game that is gone.
  oKernel.SetCurrentGame(nullptr);
  pGame->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
