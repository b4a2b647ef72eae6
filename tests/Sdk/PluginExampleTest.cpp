// The SDK's example plug-in as an author ships it and a user plays it: signed with the SDK's own
// scripts (the command lines its README quotes) by a root made for the test, packed with vox-pack
// beside a game whose script calls the plug-in's function and constant, and played by the real
// player binary, which trusts the roots of the user's folders only. The player's log tells what
// happened.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Sdk/ExampleGame.h"
#include "Support/ChildEnding.h"

extern char** environ;

namespace Veldra::EngineCore {
namespace {

using namespace SdkTesting;

class PluginExampleTest : public ExampleGameTest {
protected:
  // Plays the pack in the real player, windowed, and answers its log.
  std::string Play() {
    std::vector<std::string> aArguments = {VOX_CLIENT_PATH, "-f=0", "-w=320", "-h=240", oTemp.Path("Demo.zpa")};
    std::vector<char*> aArgv;
    for (std::string& s : aArguments) aArgv.push_back(s.data());
    aArgv.push_back(nullptr);
    std::vector<std::string> aEnvironment = {"XDG_DATA_HOME=" + oTemp.Path("data")};
    for (char** p = environ; *p; ++p) {
      if (std::string(*p).rfind("XDG_DATA_HOME=", 0) != 0) aEnvironment.push_back(*p);
    }
    std::vector<char*> aEnv;
    for (std::string& s : aEnvironment) aEnv.push_back(s.data());
    aEnv.push_back(nullptr);
    std::string const sOutput = oTemp.Path("player.out");
    posix_spawn_file_actions_t oActions;
    posix_spawn_file_actions_init(&oActions);
    posix_spawn_file_actions_addopen(&oActions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&oActions, STDOUT_FILENO, sOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&oActions, STDOUT_FILENO, STDERR_FILENO);
    pid_t iPid = 0;
    int const iSpawned = posix_spawn(&iPid, VOX_CLIENT_PATH, &oActions, nullptr, aArgv.data(), aEnv.data());
    posix_spawn_file_actions_destroy(&oActions);
    EXPECT_EQ(iSpawned, 0);
    // Far above a start under the sanitizers on a loaded machine: only a player that hangs gets there.
    Testing::ChildEnding const oEnd = Testing::WaitForChild(iSpawned == 0 ? iPid : -1, std::chrono::steady_clock::now(), 240.0);
    std::string const sLog = oTemp.Read("data/Morvast/Player/VoxClient.log");
    EXPECT_TRUE(oEnd.bExited) << "the player did not end by itself\n" << oTemp.Read("player.out") << sLog;
    return sLog;
  }

};

// Trusted from either folder a user controls, the signed plug-in is extracted, registered, and its
// function and constant answer the game's script.
TEST_F(PluginExampleTest, ASignedPluginLoadsAndRunsWithTheRootInEitherUserFolder) {
  ASSERT_NO_FATAL_FAILURE(AuthorGame());
  ASSERT_NO_FATAL_FAILURE(AddSignedPlugin(false));
  for (Roots eRoots : {Roots::kUserFolder, Roots::kConfiguredFolder}) {
    SCOPED_TRACE(eRoots == Roots::kUserFolder ? "TrustedRoots folder" : "TrustedRootsDirectory");
    std::filesystem::remove_all(oTemp.Path("data"));
    PlaceRoot(eRoots);
    std::string const sLog = Play();
    ExpectHolds(sLog, eRoots == Roots::kUserFolder ? oTemp.Path("data/Morvast/Player/TrustedRoots") + " : 1"
                                                   : oTemp.Path("roots") + " : 1");
    ExpectHolds(sLog, "Registered native plugin : Example");
    ExpectHolds(sLog, kResultLine);
  }
}

// Without the root, the player refuses the plug-in as an untrusted one, and says where it looked for
// roots.
TEST_F(PluginExampleTest, WithoutItsRootThePluginIsRefused) {
  ASSERT_NO_FATAL_FAILURE(AuthorGame());
  ASSERT_NO_FATAL_FAILURE(AddSignedPlugin(false));
  PlaceRoot(Roots::kNone);
  std::string const sLog = Play();
  ExpectHolds(sLog, "Failed to open plugin : cannot validate certificate.");
  ExpectHolds(sLog, "No trusted root certificate : signed native plugins will be refused (roots are read from the "
                    "\"*.pem\" files of " + oTemp.Path("data/Morvast/Player/") + "TrustedRoots");
  ExpectHolds(sLog, "the example package is missing");
  ExpectLacks(sLog, "Registered native plugin : Example");
  ExpectLacks(sLog, kResultLine);
}

// One byte of the library changed after the signing: the root is trusted, the signature is not.
TEST_F(PluginExampleTest, ALibraryChangedAfterTheSigningIsRefused) {
  ASSERT_NO_FATAL_FAILURE(AuthorGame());
  ASSERT_NO_FATAL_FAILURE(AddSignedPlugin(true));
  PlaceRoot(Roots::kUserFolder);
  std::string const sLog = Play();
  ExpectHolds(sLog, "Failed to open plugin : cannot validate signature.");
  ExpectHolds(sLog, "the example package is missing");
  ExpectLacks(sLog, "Registered native plugin : Example");
}

// The command lines the SDK's README tells authors to run are the scripts' own, which these tests run.
TEST(PluginExampleReadmeTest, TheReadmeQuotesEveryCommandOfTheSigningScripts) {
  std::ifstream oReadme(std::string(VOX_SDK_DIR) + "/README.md");
  std::stringstream oReadmeText;
  oReadmeText << oReadme.rdbuf();
  std::string const sReadme = oReadmeText.str();
  ASSERT_FALSE(sReadme.empty());
  for (char const* pScript : {"make-signing-keys.sh", "sign-plugin.sh"}) {
    std::ifstream oIn(kExamples + "/plugin/" + pScript);
    std::string sLine;
    int iCommands = 0;
    while (std::getline(oIn, sLine)) {
      if (sLine.empty() || sLine[0] == '#') continue;
      ++iCommands;
      EXPECT_NE(sReadme.find(sLine + "\n"), std::string::npos) << pScript << ": " << sLine;
    }
    EXPECT_GT(iCommands, 2) << pScript;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
