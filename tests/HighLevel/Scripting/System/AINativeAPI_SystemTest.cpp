// The native callbacks of the `system` package, called through the harness plug-in's table in a
// running game on a display of the test's own (Xvfb, 1024 x 768), with the home and XDG folders in
// the test's folder and the calendar clock held at a known instant: the machine and clock queries,
// the user's folders, the searches into a table, the host's pack services missing and present, a
// host-fed location and heading, URLs opened through the front end's opener (a spy xdg-open on the
// PATH) and the clipboard's empty slots.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Core/SystemUtils.h"
#include "LowLevel/Location/LocationManager.h"
#include "Network/NetworkManager.h"
#include "Platform/Clock.h"
#include "Support/PrivateDisplay.h"
#include "Support/ScopedEnvironment.h"

extern char** environ;

namespace Veldra::EngineCore::ScriptTesting {
namespace {

// SDL's video keeps the display it first opened for the rest of the process, so a test that needs a
// display of its own runs again in a new process of the test program, on that display. The exit
// status of that run; -1 when it could not be started.
constexpr char kRerunVariable[] = "VOX_TEST_RERUN_ON_OWN_DISPLAY";

int RunAgainOnDisplay(std::string const& sDisplay) {
  ::testing::TestInfo const* pTest = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string const sFilter = std::string("--gtest_filter=") + pTest->test_suite_name() + "." + pTest->name();
  std::vector<std::string> aVariables = {"DISPLAY=" + sDisplay, std::string(kRerunVariable) + "=1"};
  for (char** p = environ; *p; ++p) {
    if (std::strncmp(*p, "DISPLAY=", 8) != 0) aVariables.push_back(*p);
  }
  std::vector<char*> aEnvironment;
  for (std::string& s : aVariables) aEnvironment.push_back(s.data());
  aEnvironment.push_back(nullptr);
  char const* aArguments[] = {"/proc/self/exe", sFilter.c_str(), nullptr};
  pid_t iChild = 0;
  if (posix_spawn(&iChild, "/proc/self/exe", nullptr, nullptr, const_cast<char**>(aArguments), aEnvironment.data()) != 0) {
    return -1;
  }
  int iStatus = 0;
  if (waitpid(iChild, &iStatus, 0) != iChild || !WIFEXITED(iStatus)) return -1;
  return WEXITSTATUS(iStatus);
}

class AINativeAPI_SystemTest : public NativeRowsGame {
protected:
  void TearDown() override {
    oKernel.SetOpenURLCallback(nullptr, nullptr);
    Platform::Clock::SetCalendarSecondsForTesting(false, 0);
    NativeRowsGame::TearDown();
  }

  std::string ReadFile(std::string const& sPath) {
    std::ifstream oIn(sPath);
    std::stringstream oText;
    oText << oIn.rdbuf();
    return oText.str();
  }

  Testing::ScopedEnvironment oEnvironment;
};

TEST_F(AINativeAPI_SystemTest, TheMachineTheClockAndTheFoldersOfThisDesktop) {
  if (!std::getenv(kRerunVariable)) {
    Veldra::Testing::PrivateDisplay const oDisplay("1024x768x24");
    ASSERT_NE(oDisplay.Name(), "");
    EXPECT_EQ(RunAgainOnDisplay(oDisplay.Name()), 0);
    return;
  }
  // 1 January 2027, 13:05:09 in UTC, a Friday.
  oEnvironment.Set("TZ", "UTC");
  Platform::Clock::SetCalendarSecondsForTesting(true, 1798808709);
  // A home folder with a backslash in its name, which plug-ins see as a separator.
  oTemp.MakeFolder("home\\saves/config");
  std::string const sHome = oTemp.Path("home\\saves");
  std::string const sSeen = oTemp.Path("home/saves");
  oTemp.Write("home\\saves/config/user-dirs.dirs",
              "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\nXDG_PICTURES_DIR=\"" + oTemp.Path("Photos") + "\"\n");
  oEnvironment.Set("HOME", sHome);
  oEnvironment.Set("XDG_CONFIG_HOME", sHome + "/config");
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));

  EXPECT_EQ(Rows("system.getOSType | | 4 |\n"
                 "system.getCurrentScreenResolution | | 1024, 768 |\n"
                 "system.getYear | | 2027 |\n"
                 "system.getMonth | | 0 |\n"
                 "system.getDayOfMonth | | 1 |\n"
                 "system.getDayOfWeek | | 5 |\n"
                 "system.getTimeOfDay | | 47109 |\n"
                 "system.getHomeDirectory | | \"$home\" |\n"
                 "system.getDocumentsDirectory | | \"$home/Papers\" |\n"
                 "system.getPicturesDirectory | | \"$photos\" |\n"
                 "system.getClientType | | 0 |\n"
                 // No graphics device was started: nothing is reported, nothing supported.
                 "system.getGPUModelDescription | | \"\" |\n"
                 "system.getGPUCapability | 2 | false |\n"
                 "system.getGPUCapability | -1 | false |\n"
                 "system.getGPUCapability | 12 | false |\n"
                 "system.getSupportedScreenResolutionCount | | 0 |\n"
                 "system.getSupportedScreenResolutionAt | 0 | nil, nil |\n"
                 // Neither location nor heading is supported here.
                 "system.areLocationUpdatesSupported | | false |\n"
                 "system.enableLocationUpdates | true | false |\n"
                 "system.getLastKnownLocation | | 0, 0, 0 |\n"
                 "system.enableHeadingUpdates | true | false |\n"
                 "system.getLastKnownHeading | | -1 |\n"
                 "system.getLastKnownTrueHeading | | -1 |\n"
                 "system.hasPersistentStorageManager | | false |\n"
                 "system.openPersistentStorageManager | | false |\n",
                 {{"home", sSeen}, {"photos", oTemp.Path("Photos")}}),
            "");
  // The system's own texts are never a missing text: "" when the system cannot tell.
  for (char const* pName : {"system.getOSVersionString", "system.getDeviceUniqueIdentifier", "system.getDeviceModel",
                            "system.getDeviceName", "system.getGPUDriverDescription"}) {
    unsigned int iSlot = 0;
    while (iSlot < VoxX::kEngineFunctionCount && std::string(VoxX::kEngineFunctionNames[iSlot]) != pName) ++iSlot;
    NativeTesting::Values const aResults = NativeTesting::Call(iSlot);
    ASSERT_EQ(aResults.size(), 1u) << pName;
    EXPECT_EQ(aResults[0].iType, VoxX::AIVariable::kTypeString) << pName;
    EXPECT_NE(aResults[0].oValue.pString, nullptr) << pName;
  }
  EXPECT_EQ(NativeTesting::Call(VoxX::kSlot_system_getDeviceName)[0].oValue.pString,
            std::string(SystemUtils::GetDeviceName()));
}

TEST_F(AINativeAPI_SystemTest, SearchesFillATableAndTheHostServicesWarnWhenMissing) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  // No host services, whatever an earlier test of the run registered.
  oKernel.SetCacheAddFileCallback(nullptr, nullptr);
  oKernel.SetCacheGetFileStatusCallback(nullptr, nullptr);
  oKernel.SetPackLaunchCallback(nullptr, nullptr);
  oKernel.SetOpenURLCallback(nullptr, nullptr);
  // A folder in the work path, and one beside it that the game may not list.
  oTemp.Write("run/disk/b.txt", "b");
  oTemp.Write("run/disk/A.txt", "a");
  oTemp.Write("run/disk/c.dat", "c");
  oTemp.MakeFolder("run/disk/sub");
  oTemp.Write("outside/secret.txt", "secret");
  oTemp.MakeFolder("outside/hidden");
  Array<AIVariable> aFiles, aFolders;
  aFiles.Add(AIVariable());
  aFiles[0].SetStringValue("kept");
  std::map<std::string, std::string> const oNames = {{"disk", oTemp.Path("run/disk")},
                                                     {"outside", oTemp.Path("outside")},
                                                     {"files", H(Handle::kKindTable, &aFiles)},
                                                     {"folders", H(Handle::kKindTable, &aFolders)}};
  EXPECT_EQ(Rows("system.findFiles | $files, \"$disk\", \"*.txt\" | true |\n"
                 "system.findDirectories | $folders, \"$disk\" | true |\n"
                 "system.findFiles | h999, \"$disk\", \"*.txt\" | true |\n"
                 "system.findFiles | $files, \"$disk/none\", \"*.txt\" | false |\n"
                 "system.findFiles | $files, \"$outside\", \"*\" | false |\n"
                 "system.findDirectories | $folders, \"$outside\" | false |\n"
                 "system.install | \"pack.stk\" | |\n"
                 "system.isInstalled | \"pack.stk\" | false |\n"
                 "system.getInstallationStatus | \"pack.stk\" | 0 |\n"
                 "system.launch | \"pack.stk\", \"\" | false |\n"
                 "system.openURL | \"http://x\", \"\" | |\n",
                 oNames),
            "");
  // A pack named without its folder lies in the current folder, not at the root of the disk.
  pGame->SetPackPath("Demo.zpa");
  EXPECT_EQ(Rows("system.findFiles | $files, \"$outside\", \"*\" | false |\n"
                 "system.findDirectories | $folders, \"/etc\" | false |\n",
                 oNames),
            "");
  ASSERT_EQ(aFiles.GetCount(), 3u);
  EXPECT_STREQ(aFiles[0].GetStringValue().GetBuffer(), "kept");
  EXPECT_STREQ(aFiles[1].GetStringValue().GetBuffer(), "A.txt");
  EXPECT_STREQ(aFiles[2].GetStringValue().GetBuffer(), "b.txt");
  ASSERT_EQ(aFolders.GetCount(), 1u);
  EXPECT_STREQ(aFolders[0].GetStringValue().GetBuffer(), "sub");
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Pack install system not available..."), 4);
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:OpenURL system not available..."), 1);
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings,
                                   "5:system : '" + oTemp.Path("outside") + "' is outside the game's folders"),
            3);
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "5:system : '/etc' is outside the game's folders"), 1);
  aFiles.RemoveAll(true);
  // The bare-named pack's own folder, the current one, is the game's to read.
  oTemp.Write("here/notes.txt", "n");
  Array<AIVariable> aBeside;
  std::filesystem::path const oWorking = std::filesystem::current_path();
  std::filesystem::current_path(oTemp.Path("here"));
  EXPECT_EQ(Rows("system.findFiles | $beside, \".\", \"*.txt\" | true |\n",
                 {{"beside", H(Handle::kKindTable, &aBeside)}}),
            "");
  std::filesystem::current_path(oWorking);
  ASSERT_EQ(aBeside.GetCount(), 1u);
  EXPECT_STREQ(aBeside[0].GetStringValue().GetBuffer(), "notes.txt");
  aBeside.RemoveAll(true);
}

// A pack kept in a home folder reads its game's data beside it, but never the player's data (settings,
// other games' saves and downloads), which may lie below the pack's folder, nor a hidden file or folder
// there; the game's own work folder stays readable even inside the player's data.
TEST_F(AINativeAPI_SystemTest, APackNeverReadsThePlayersDataNorHiddenFilesAroundIt) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  oTemp.Write("home/notes.txt", "n");
  oTemp.Write("home/maps/one.txt", "1");
  oTemp.Write("home/.ssh/id_rsa", "key");
  oTemp.Write("home/.config/game/settings.txt", "s");
  oTemp.Write("home/data/Morvast/Player/VoxClient.cfg", "c");
  oTemp.Write("home/data/Morvast/0000000b/Saves/other.zps", "o");
  oTemp.Write("run/disk/b.txt", "b");
  pGame->SetPackPath(oTemp.Path("home/Demo.zpa").c_str());
  Array<String> aData;
  aData.Add(String(oTemp.Path("home/data/Morvast/").c_str()));
  aData.Add(String(oTemp.Path("run").c_str()));
  oKernel.SetPlayerDataFolders(aData);
  Array<AIVariable> aFiles;
  std::map<std::string, std::string> const oNames = {{"home", oTemp.Path("home")},
                                                     {"files", H(Handle::kKindTable, &aFiles)},
                                                     {"disk", oTemp.Path("run/disk")}};
  std::string const sRows = Rows("system.findFiles | $files, \"$home\", \"*.txt\" | true |\n"
                                 "system.findFiles | $files, \"$home/maps\", \"*\" | true |\n"
                                 "system.findFiles | $files, \"$home/.ssh\", \"*\" | false |\n"
                                 "system.findFiles | $files, \"$home/maps/../.ssh\", \"*\" | false |\n"
                                 "system.findFiles | $files, \"$home/.config/game\", \"*\" | false |\n"
                                 "system.findFiles | $files, \"$home/data/Morvast/Player\", \"*\" | false |\n"
                                 "system.findFiles | $files, \"$home/data/Morvast/0000000b/Saves\", \"*\" | false |\n"
                                 "system.findFiles | $files, \"$disk\", \"*\" | true |\n",
                                 oNames);
  oKernel.SetPlayerDataFolders(Array<String>());
  EXPECT_EQ(sRows, "");
  aFiles.RemoveAll(true);
}

// The front end's opener starts xdg-open with the URL as its one argument, and only for web and mail
// URLs; the target never reaches it.
TEST_F(AINativeAPI_SystemTest, URLsReachTheSystemOpenerAsOneArgument) {
  oTemp.MakeFolder("bin");
  std::string const sCalls = oTemp.Path("calls");
  {
    std::ofstream oScript(oTemp.Path("bin/xdg-open"));
    oScript << "#!/bin/sh\nline=$(printf '%s|' \"$#\" \"$@\")\nprintf '%s\\n' \"$line\" >> '" << sCalls << "'\n";
  }
  chmod(oTemp.Path("bin/xdg-open").c_str(), 0755);
  char const* pPath = std::getenv("PATH");
  oEnvironment.Set("PATH", oTemp.Path("bin") + ":" + (pPath ? pPath : ""));
  ClientCore::NetworkManager oNetwork;
  oNetwork.SetClientType(1);
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  oKernel.SetOpenURLCallback(&ClientCore::NetworkManager::OpenURLCallback, &oNetwork);
  EXPECT_EQ(Rows("system.openURL | \"file:///etc/passwd\", \"\" | |\n"
                 "system.openURL | \"http://x; rm -rf ~\", \"--new-window\" | |\n",
                 {}),
            "");
  std::string const sExpected = "1|http://x; rm -rf ~|\n";
  for (int i = 0; i < 200 && ReadFile(sCalls) != sExpected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  EXPECT_EQ(ReadFile(sCalls), sExpected);
  oKernel.SetOpenURLCallback(nullptr, nullptr);
}

// A clock the calendar cannot hold (a year past what the system converts) reads as zeros, the year too.
TEST_F(AINativeAPI_SystemTest, AClockPastTheCalendarReadsAsZeros) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Platform::Clock::SetCalendarSecondsForTesting(true, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(Rows("system.getYear | | 0 |\n"
                 "system.getMonth | | 0 |\n"
                 "system.getDayOfMonth | | 0 |\n"
                 "system.getDayOfWeek | | 0 |\n"
                 "system.getTimeOfDay | | 0 |\n",
                 {}),
            "");
}

// With the host's pack services registered, each callback hands the host its own arguments and answers
// what the host answers; a pack counts as installed from a status of 1 on.
std::vector<std::string>* gHostCalls = nullptr;

std::string TextOf(String const& s) { return s.GetBuffer() ? s.GetBuffer() : ""; }

void HostAddFile(String const& sCachePath, String const& sURI, String const& sHeader, bool bStream, void*) {
  gHostCalls->push_back("add " + TextOf(sCachePath) + "|" + TextOf(sURI) + "|" + TextOf(sHeader) + "|" +
                        (bStream ? "stream" : "file"));
}

float HostStatus(String const& sURI, void*) {
  gHostCalls->push_back("status " + TextOf(sURI));
  std::string const s = TextOf(sURI);
  return s == "half.zpa" ? 0.99f : s == "done.zpa" ? 1.0f : s == "more.zpa" ? 2.0f : -1.0f;
}

bool HostLaunch(String const& sPack, String const& sConfig, void*) {
  gHostCalls->push_back("launch " + TextOf(sPack) + "|" + TextOf(sConfig));
  return TextOf(sPack) == "done.zpa";
}

TEST_F(AINativeAPI_SystemTest, ThePacksServicesOfTheHostGetTheirArgumentsAndAnswer) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  std::vector<std::string> aCalls;
  gHostCalls = &aCalls;
  struct Unhook {
    Kernel& k;
    ~Unhook() {
      k.SetCacheAddFileCallback(nullptr, nullptr);
      k.SetCacheGetFileStatusCallback(nullptr, nullptr);
      k.SetPackLaunchCallback(nullptr, nullptr);
      gHostCalls = nullptr;
    }
  } oUnhook{oKernel};
  oKernel.SetCacheAddFileCallback(&HostAddFile, nullptr);
  oKernel.SetCacheGetFileStatusCallback(&HostStatus, nullptr);
  oKernel.SetPackLaunchCallback(&HostLaunch, nullptr);
  KernelTesting::gWarnings.clear();
  EXPECT_EQ(Rows("system.install | \"half.zpa\" | |\n"
                 "system.isInstalled | \"half.zpa\" | false |\n"
                 "system.isInstalled | \"done.zpa\" | true |\n"
                 "system.isInstalled | \"more.zpa\" | true |\n"
                 "system.getInstallationStatus | \"half.zpa\" | 0.99 | 0.000001\n"
                 "system.getInstallationStatus | \"more.zpa\" | 2 |\n"
                 "system.launch | \"done.zpa\", \"conf.xml\" | true |\n"
                 "system.launch | \"half.zpa\", \"\" | false |\n",
                 {}),
            "");
  EXPECT_EQ(aCalls, (std::vector<std::string>{"add |half.zpa||file", "status half.zpa", "status done.zpa", "status more.zpa",
                                               "status half.zpa", "status more.zpa", "launch done.zpa|conf.xml",
                                               "launch half.zpa|"}));
  EXPECT_TRUE(KernelTesting::gWarnings.empty());
}

// A host that feeds locations and headings: nothing is asked of it while it supports neither, and
// each reading shows only while its updates are on.
bool HostEnableLocation(bool bEnable, void*) {
  gHostCalls->push_back(std::string("location ") + (bEnable ? "on" : "off"));
  return bEnable;
}

bool HostEnableHeading(bool bEnable, void*) {
  gHostCalls->push_back(std::string("heading ") + (bEnable ? "on" : "off"));
  return bEnable;
}

TEST_F(AINativeAPI_SystemTest, AHostFedLocationAndHeadingShowWhileTheirUpdatesAreOn) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  LocationManager* pLocation = oKernel.GetLocationManager();
  ASSERT_NE(pLocation, nullptr);
  std::vector<std::string> aCalls;
  gHostCalls = &aCalls;
  struct Unhook {
    LocationManager& l;
    ~Unhook() {
      l.EnableLocation(false);
      l.EnableHeading(false);
      l.ExternalSetLocationSupported(false);
      l.ExternalSetHeadingSupported(false);
      l.ExternalSetEnableLocationCallback(nullptr, nullptr);
      l.ExternalSetEnableHeadingCallback(nullptr, nullptr);
      gHostCalls = nullptr;
    }
  } oUnhook{*pLocation};
  pLocation->ExternalSetEnableLocationCallback(&HostEnableLocation, nullptr);
  pLocation->ExternalSetEnableHeadingCallback(&HostEnableHeading, nullptr);
  pLocation->ExternalUpdateLocation(48.5f, 2.25f, 35.0f);
  pLocation->ExternalUpdateHeading(90.0f, 92.5f);
  EXPECT_EQ(Rows("system.enableLocationUpdates | true | false |\n"
                 "system.enableHeadingUpdates | true | false |\n",
                 {}),
            "");
  EXPECT_TRUE(aCalls.empty());
  pLocation->ExternalSetLocationSupported(true);
  pLocation->ExternalSetHeadingSupported(true);
  EXPECT_EQ(Rows("system.areLocationUpdatesSupported | | true |\n"
                 "system.getLastKnownLocation | | 0, 0, 0 |\n"
                 "system.enableLocationUpdates | true | true |\n"
                 "system.areLocationUpdatesEnabled | | true |\n"
                 "system.getLastKnownLocation | | 48.5, 2.25, 35 |\n"
                 "system.areHeadingUpdatesSupported | | true |\n"
                 "system.getLastKnownHeading | | -1 |\n"
                 "system.enableHeadingUpdates | 1 | true |\n"
                 "system.areHeadingUpdatesEnabled | | true |\n"
                 "system.getLastKnownHeading | | 90 |\n"
                 "system.getLastKnownTrueHeading | | 92.5 |\n"
                 "system.enableHeadingUpdates | false | false |\n"
                 "system.getLastKnownTrueHeading | | -1 |\n"
                 "system.enableLocationUpdates | nil | false |\n"
                 "system.getLastKnownLocation | | 0, 0, 0 |\n",
                 {}),
            "");
  EXPECT_EQ(aCalls, (std::vector<std::string>{"location on", "heading on", "heading off", "location off"}));
}

// The clipboard's two slots stand empty.
TEST_F(AINativeAPI_SystemTest, TheClipboardSlotsAreEmpty) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  EXPECT_EQ(Rows("system.getClipboardText | | \"\" |\n"
                 "system.setClipboardText | \"text\" | |\n",
                 {}),
            "row 1 (system.getClipboardText): the slot was never filled\n"
            "row 2 (system.setClipboardText): the slot was never filled\n");
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
