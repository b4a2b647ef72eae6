// The `system` package in a running game: its records, the machine and clock queries with the
// calendar clock held at a known instant, the searches into script lists, the host operations that
// are missing, and the wake lock and clipboard of the desktop (under Xvfb).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Bindings.h"
#include "LowLevel/Core/SystemUtils.h"
#include "Platform/Clock.h"
#include "Platform/ScreenSaver.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_SystemTest = ScriptGameTest;

// An environment variable set for one test and put back afterwards.
class ScopedVariable {
public:
  ScopedVariable(char const* pName, char const* pValue) : sName(pName) {
    char const* pOld = std::getenv(pName);
    bHad = pOld != nullptr;
    if (bHad) sOld = pOld;
    setenv(pName, pValue, 1);
  }
  ~ScopedVariable() {
    if (bHad) setenv(sName.c_str(), sOld.c_str(), 1);
    else unsetenv(sName.c_str());
  }

private:
  std::string sName;
  std::string sOld;
  bool bHad = false;
};

std::vector<std::string> ListOf(AIInstance* pInstance, char const* pName) {
  std::vector<std::string> aNames;
  AIVariable* pVariable = pInstance ? pInstance->GetVariable(pName) : nullptr;
  Array<AIVariable>* pList = pVariable ? pVariable->GetTableValue() : nullptr;
  if (!pList) return {"(no list)"};
  for (unsigned int i = 0; i < pList->GetCount(); ++i) aNames.push_back((*pList)[i].GetStringValue().GetBuffer());
  return aNames;
}

TEST(AIScriptAPI_SystemRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_System::oThePackage), GoldenRecords::Golden("system"));
}

TEST_F(AIScriptAPI_SystemTest, TheMachineAndTheLocalClockAnswerAtAFixedInstant) {
  // 1 January 2027, 13:05:09 in UTC, a Friday.
  ScopedVariable oZone("TZ", "UTC");
  ScopedVariable oLanguage("LC_ALL", "fr_FR.UTF-8");
  // A folder name with a backslash, which scripts see as a separator.
  ScopedVariable oHome("HOME", oTemp.Path("home\\saves").c_str());
  Platform::Clock::SetCalendarSecondsForTesting(true, 1798808709);
  std::string const sIdentifier = SystemUtils::GetDeviceUniqueIdentifier();
  gValues["identifier"] = sIdentifier;
  gValues["model"] = SystemUtils::GetDeviceModel();
  gValues["name"] = SystemUtils::GetDeviceName();
  gValues["home"] = oTemp.Path("home/saves");
  RunScripts({{{"onInit", "SystemQueries.lua"}}, {}}, 1);
  Platform::Clock::SetCalendarSecondsForTesting(false, 0);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  // A digest of the machine's identifier, never the identifier itself.
  ASSERT_EQ(sIdentifier.size(), 32u);
  EXPECT_EQ(sIdentifier.find_first_not_of("0123456789abcdef"), std::string::npos) << sIdentifier;
}

TEST_F(AIScriptAPI_SystemTest, SearchesAppendSortedNamesAndMissingHostOperationsWarn) {
  // Three matching files in a folder whose name needs an escape in a file URL, one matching folder
  // and one file that does not match.
  oTemp.MakeFolder("disk/my folder/sub.txt");
  oTemp.Write("disk/my folder/b.txt", "b");
  oTemp.Write("disk/my folder/A.txt", "a");
  oTemp.Write("disk/my folder/c.txt", "c");
  oTemp.Write("disk/my folder/d.dat", "d");
  oTemp.Write("disk/first/x", "x");
  oTemp.Write("disk/first/y", "y");
  gValues["first"] = oTemp.Path("disk/first");
  std::string const sFolder = oTemp.Path("disk/my folder");
  std::string sURL = "file://";
  for (char c : sFolder) sURL += c == ' ' ? std::string("%20") : std::string(1, c);
  gValues["folder"] = sURL;
  RunScripts({{{"onInit", "SystemFiles.lua"}}, {{"tList", AIVariable::kTypeTable}, {"tOther", AIVariable::kTypeTable}}},
             1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(ListOf(UserInstance(), "tList"), (std::vector<std::string>{"x", "y", "A.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(ListOf(UserInstance(), "tOther"), (std::vector<std::string>{"sub.txt"}));
  std::vector<std::string> const aWarnings = {"0:Pack install system not available...",
                                              "0:Pack install system not available...",
                                              "0:Pack install system not available...",
                                              "0:Pack install system not available...",
                                              "0:OpenURL system not available..."};
  std::vector<std::string> aHostWarnings;
  for (std::string const& sWarning : KernelTesting::gWarnings) {
    if (sWarning.rfind("0:", 0) == 0) aHostWarnings.push_back(sWarning);
  }
  EXPECT_EQ(aHostWarnings, aWarnings);
}

// The wake lock holds the screen saver off in this process only; the desktop's own setting is not
// touched, so nothing outlives the run.
TEST_F(AIScriptAPI_SystemTest, TheWakeLockAndTheClipboardActOnTheDesktopOfThisProcess) {
  RunScripts({{{"onInit", "SystemDesktop.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
  lua_State* L = luaL_newstate();
  lua_pushboolean(L, 0);
  SystemBindings::SetWakeLock(L);
  lua_close(L);
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
