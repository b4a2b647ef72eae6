// The `system` package in a running game: its records, the machine and clock queries with the
// calendar clock held at a known instant, the searches into script lists, the host operations that
// are missing, the wake lock and clipboard of the desktop, and the graphics device's capabilities and
// resolutions with a real device (under Xvfb, on llvmpipe).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System.h"
#include "HighLevel/Scripting/System/AIScriptAPI_System_Bindings.h"
#include "LowLevel/Core/SystemUtils.h"
#include "LowLevel/Graphics/GFXDevice.h"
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

TEST_F(AIScriptAPI_SystemTest, AClockPastTheCalendarReadsAsZeros) {
  Platform::Clock::SetCalendarSecondsForTesting(true, std::numeric_limits<std::int64_t>::max());
  RunScripts({{{"onInit", "SystemClockPast.lua"}}, {}}, 1);
  Platform::Clock::SetCalendarSecondsForTesting(false, 0);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

TEST_F(AIScriptAPI_SystemTest, SearchesAppendSortedNamesOfTheGameFoldersAndMissingHostOperationsWarn) {
  // In the work folder: three matching files in a folder whose name needs an escape in a file URL,
  // one matching folder and one file that does not match.
  oTemp.MakeFolder("run/disk/my folder/sub.txt");
  oTemp.Write("run/disk/my folder/b.txt", "b");
  oTemp.Write("run/disk/my folder/A.txt", "a");
  oTemp.Write("run/disk/my folder/c.txt", "c");
  oTemp.Write("run/disk/my folder/d.dat", "d");
  oTemp.Write("run/disk/first/x", "x");
  oTemp.Write("run/disk/first/y", "y");
  gValues["first"] = oTemp.Path("run/disk/first");
  std::string const sFolder = oTemp.Path("run/disk/my folder");
  std::string sURL = "file://";
  for (char c : sFolder) sURL += c == ' ' ? std::string("%20") : std::string(1, c);
  gValues["folder"] = sURL;
  // Beside it, folders with files that the game may not list, and the ways to name them.
  oTemp.Write("outside/secret.txt", "s");
  oTemp.MakeFolder("outside/hidden");
  oTemp.Write("run2/secret.txt", "s");
  std::filesystem::create_directory_symlink(oTemp.Path("outside"), oTemp.Path("run/disk/link"));
  gValues["work"] = oTemp.Path("run");
  gValues["outside"] = oTemp.Path("outside");
  gValues["sibling"] = oTemp.Path("run2");
  gValues["climb"] = oTemp.Path("run/disk/../../outside");
  gValues["escapedClimb"] = "file://" + oTemp.Path("run/disk/%2E%2E/%2e%2E/outside");
  gValues["link"] = oTemp.Path("run/disk/link");
  // The game's pack lies in a folder of its own, inside another that holds more.
  oTemp.Write("shelf/games/notes.txt", "n");
  oTemp.MakeFolder("shelf/games/maps");
  oTemp.Write("shelf/other.txt", "o");
  oTemp.MakeFolder("shelf/others");
  gValues["pack"] = oTemp.Path("shelf/games");
  gValues["shelf"] = oTemp.Path("shelf");
  ModelRecipe const oRecipe({{"onInit", "SystemFiles.lua"}},
                            {{"tList", AIVariable::kTypeTable}, {"tOther", AIVariable::kTypeTable}});
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  pGame->SetPackPath(oTemp.Path("shelf/games/Demo.zpa").c_str());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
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
  // One warning for each listing refused, the search of "/" that no arguments make among them.
  long iRefused = 0;
  for (std::string const& sWarning : KernelTesting::gWarnings) {
    bool const bListing = sWarning.rfind("5:system : '", 0) == 0;
    iRefused += bListing && sWarning.find("' is outside the game's folders") != std::string::npos;
  }
  EXPECT_EQ(iRefused, 12) << Report();
}

std::vector<std::string> gHostCalls;

void HostOpenURL(String const& sURL, String const& sTarget, void*) {
  gHostCalls.push_back(std::string("open ") + sURL.GetBuffer() + " [" + sTarget.GetBuffer() + "]");
}
void HostAddFile(String const& sPath, String const& sURI, String const& sHeader, bool bStream, void*) {
  gHostCalls.push_back(std::string("add [") + sPath.GetBuffer() + "] " + sURI.GetBuffer() + " [" + sHeader.GetBuffer() +
                       "] " + (bStream ? "stream" : "whole"));
}
float HostStatus(String const& sPath, void*) {
  std::string const s = sPath.GetBuffer();
  return s == "half" ? 0.5f : s == "whole" ? 1.0f : -2.0f;
}
bool HostLaunch(String const& sPack, String const& sConfig, void*) {
  gHostCalls.push_back(std::string("launch ") + sPack.GetBuffer() + " [" + sConfig.GetBuffer() + "]");
  return std::string(sPack.GetBuffer()) != "refused.zpa";
}

TEST_F(AIScriptAPI_SystemTest, URLsAndPacksReachTheHostsOperationsWithTheScriptsTexts) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "SystemHost.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  gHostCalls.clear();
  oKernel.SetOpenURLCallback(&HostOpenURL, nullptr);
  oKernel.SetCacheAddFileCallback(&HostAddFile, nullptr);
  oKernel.SetCacheGetFileStatusCallback(&HostStatus, nullptr);
  oKernel.SetPackLaunchCallback(&HostLaunch, nullptr);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  oKernel.SetOpenURLCallback(nullptr, nullptr);
  oKernel.SetCacheAddFileCallback(nullptr, nullptr);
  oKernel.SetCacheGetFileStatusCallback(nullptr, nullptr);
  oKernel.SetPackLaunchCallback(nullptr, nullptr);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(gHostCalls, (std::vector<std::string>{"open http://127.0.0.1/page [_blank]", "open http://127.0.0.1/alone []",
                                                  "add [] http://127.0.0.1/game.zpa [] whole",
                                                  "launch next.zpa [none]", "launch refused.zpa []"}));
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Pack install system not available..."), 0) << Report();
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

// A device opened the way the player opens one: llvmpipe offers programs, framebuffers and queries
// to the hardware branch, whose every capability holds, but depth and velocity blur, which need a
// window without multisampling; the software renderer (fixed function only) has none. Capabilities
// are asked from -1 to 12, then 2.9, which is 2.
struct DeviceCase {
  char const* pName;
  unsigned char iSamples;
  bool bSoftware;
  std::vector<int> aRefused;  // capabilities 0 to 11 answered false
};
void PrintTo(DeviceCase const& c, std::ostream* pOut) { *pOut << c.pName; }

class AIScriptAPI_SystemDeviceTest : public ScriptGameTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(AIScriptAPI_SystemDeviceTest, TheDevicesCapabilitiesAndTheDisplaysResolutionsAnswer) {
  DeviceCase const& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "SystemDevice.lua"}}, {{"tAnswers", AIVariable::kTypeTable}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 48, false, false, c.iSamples, false, nullptr, false, c.bSoftware));
  ASSERT_EQ(pDevice->UseMultiSampling(), c.iSamples > 0) << "the display offers no multisampled window";
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  std::vector<std::string> aExpected = {"false"};
  for (int k = 0; k < 12; ++k) {
    bool const bRefused = c.bSoftware || std::count(c.aRefused.begin(), c.aRefused.end(), k) > 0;
    aExpected.push_back(bRefused ? "false" : "true");
  }
  aExpected.push_back("false");
  aExpected.push_back(aExpected[3]);
  // The display's sizes of four bytes a pixel, each once, by width then height, as SDL lists them.
  std::vector<std::pair<int, int>> aSizes;
  for (int i = 0; i < SDL_GetNumDisplayModes(0); ++i) {
    SDL_DisplayMode oMode;
    if (SDL_GetDisplayMode(0, i, &oMode) != 0 || SDL_BYTESPERPIXEL(oMode.format) != 4) continue;
    if (std::find(aSizes.begin(), aSizes.end(), std::make_pair(oMode.w, oMode.h)) == aSizes.end()) {
      aSizes.emplace_back(oMode.w, oMode.h);
    }
  }
  std::sort(aSizes.begin(), aSizes.end());
  ASSERT_FALSE(aSizes.empty());
  aExpected.push_back(std::to_string(aSizes.size()));
  for (auto const& o : aSizes) aExpected.push_back(std::to_string(o.first) + "x" + std::to_string(o.second));
  aExpected.push_back("nilxnil");
  EXPECT_EQ(ListOf(UserInstance(), "tAnswers"), aExpected);
}

INSTANTIATE_TEST_SUITE_P(Devices, AIScriptAPI_SystemDeviceTest,
                         ::testing::Values(DeviceCase{"HardwareBranch", 0, false, {}},
                                           DeviceCase{"Multisampled", 4, false, {7, 11}},
                                           DeviceCase{"SoftwareRenderer", 0, true, {}}),
                         [](::testing::TestParamInfo<DeviceCase> const& o) { return std::string(o.param.pName); });

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
