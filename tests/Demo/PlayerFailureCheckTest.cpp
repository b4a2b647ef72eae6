// The real player binary, given what it cannot run, says so and ends: one line on standard error
// naming the path and the reason ("VoxClient: <path>: <reason>"), the engine's failures logged as
// errors too, and a non-zero exit status, by itself rather than with a window left black. And asked
// to quit by a signal, while it waits for a pack that never arrives or while it plays, it ends in
// order with 0. The engine's debugger lines reach standard error only when VOXCLIENT_DEBUG_OUTPUT asks
// for them, and a machine without a sound device only makes the log say that the game plays without
// sound.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Network/LoopbackServer.h"
#include "Support/ChildEnding.h"
#include "Support/PackMaker.h"
#include "Support/PrivateDisplay.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/SpawnDefaultSignals.h"
#include "Support/TempFolder.h"

extern char** environ;

namespace Veldra::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// Far above what any run needs, even with the sanitizers on a loaded machine: the one time bound of
// these checks, so that a player that hangs (is killed here, and fails) is told from one that is slow.
constexpr double kHangSeconds = 30.0;

struct Outcome : ChildEnding {
  std::string sError;  // standard error
};

std::string ReadFile(std::string const& sPath) {
  std::ifstream oIn(sPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
}

// The lines of standard error that the player writes to say why it ends.
std::vector<std::string> FailureLines(std::string const& sError) {
  std::vector<std::string> aLines;
  std::size_t iAt = 0;
  while (iAt < sError.size()) {
    std::size_t iEnd = sError.find('\n', iAt);
    if (iEnd == std::string::npos) iEnd = sError.size();
    std::string const sLine = sError.substr(iAt, iEnd - iAt);
    if (sLine.rfind("VoxClient: ", 0) == 0) aLines.push_back(sLine);
    iAt = iEnd + 1;
  }
  return aLines;
}

class PlayerFailureCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The engine's per-user files (options, log, cache) go to the test's folder.
    oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data"));
    // What reaches standard error is the player's alone: its sound goes to OpenAL's null output,
    // which has nothing to say of a machine without a sound card, and the sanitizers keep their list
    // of the suppressions they used to themselves.
    oTemp.Write("alsoft.conf", NullOutputConfig());
    oEnvironment.Set("ALSOFT_CONF", oTemp.Path("alsoft.conf"));
    char const* pSanitizer = getenv("LSAN_OPTIONS");
    oEnvironment.Set("LSAN_OPTIONS", std::string(pSanitizer ? pSanitizer : "") + ":print_suppressions=0");
  }

  // Starts the player with the arguments, its standard error into a file; on the display named
  // (none: without one; empty: the test's own). The process's id.
  pid_t Start(std::vector<std::string> aArguments, std::string const& sDisplay = std::string()) {
    bool const bOtherDisplay = !sDisplay.empty();
    aArguments.insert(aArguments.begin(), VOX_CLIENT_PATH);
    std::vector<char*> aArgv;
    for (std::string& s : aArguments) aArgv.push_back(s.data());
    aArgv.push_back(nullptr);
    std::vector<std::string> aEnvironment;
    for (char** p = environ; *p; ++p) {
      std::string const s(*p);
      if (bOtherDisplay && (s.rfind("DISPLAY=", 0) == 0 || s.rfind("WAYLAND_DISPLAY=", 0) == 0)) continue;
      aEnvironment.push_back(s);
    }
    if (bOtherDisplay && sDisplay != "none") aEnvironment.push_back("DISPLAY=" + sDisplay);
    std::vector<char*> aEnv;
    for (std::string& s : aEnvironment) aEnv.push_back(s.data());
    aEnv.push_back(nullptr);
    sErrorFile = oTemp.Path("stderr-" + std::to_string(++iRuns) + ".txt");
    posix_spawn_file_actions_t oActions;
    posix_spawn_file_actions_init(&oActions);
    posix_spawn_file_actions_addopen(&oActions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&oActions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&oActions, STDERR_FILENO, sErrorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t iPid = 0;
    SpawnDefaultSignals const oSignals;
    int const iSpawned = posix_spawn(&iPid, VOX_CLIENT_PATH, &oActions, oSignals.Get(), aArgv.data(), aEnv.data());
    posix_spawn_file_actions_destroy(&oActions);
    EXPECT_EQ(iSpawned, 0);
    oStart = Clock::now();
    return iSpawned == 0 ? iPid : -1;
  }

  // Waits for the process to end (killed after kHangSeconds); the time counts from tFrom.
  Outcome Wait(pid_t iPid, Clock::time_point tFrom) {
    Outcome o;
    static_cast<ChildEnding&>(o) = WaitForChild(iPid, tFrom, kHangSeconds);
    o.sError = ReadFile(sErrorFile);
    return o;
  }

  Outcome Run(std::vector<std::string> const& aArguments, std::string const& sDisplay) {
    pid_t const iPid = Start(aArguments, sDisplay);
    return Wait(iPid, oStart);
  }

  std::string Log() const { return oTemp.Read("data/Morvast/Player/VoxClient.log"); }

  // True once the log holds the text, waiting up to the seconds given.
  bool LogShows(std::string const& sText, double fSeconds) const {
    auto const tUntil = Clock::now() + std::chrono::duration<double>(fSeconds);
    while (Clock::now() < tUntil) {
      if (Log().find(sText) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Log().find(sText) != std::string::npos;
  }

  TempFolder oTemp;
  ScopedEnvironment oEnvironment;
  std::string sErrorFile;
  int iRuns = 0;
  Clock::time_point oStart;
};

TEST_F(PlayerFailureCheckTest, APackThePlayerCannotRunIsSaidNeverWaitedFor) {
  std::string const sDemo = ReadFile(VOX_DEMO_PACK);
  ASSERT_GT(sDemo.size(), 1000u);
  oTemp.Write("packs/random.zpa", ToText(SampleBytes(5000, 3)));
  oTemp.Write("packs/empty.zpa", "");
  oTemp.Write("packs/truncated.zpa", sDemo.substr(0, sDemo.size() / 2));
  oTemp.Write("packs/no game.zpa", ToText(MakePack({Zlib("Scripts/a.lua", SampleBytes(200, 1))})));
  oTemp.MakeFolder("packs/folder.zpa");
  std::string const sURL = "http://127.0.0.1:" + std::to_string(ClientCore::Testing::LoopbackServer::ClosedPort()) + "/Demo.zpa";
  std::string const sPacks = oTemp.Path("packs/");
  // A display of its own without OpenGL (no GLX).
  PrivateDisplay const oNoOpenGL("640x480x24", {"-extension", "GLX"});
  ASSERT_FALSE(oNoOpenGL.Name().empty()) << "Xvfb did not start";

  struct Row {
    std::vector<std::string> aArguments;
    std::string sDisplay;  // empty: the test's own; "none": without one
    int iStatus;
    std::string sLine;  // the one line on standard error (its beginning, when it ends in SDL's words)
    bool bLogged;       // the engine found it, and its log has it as an error
  };
  std::vector<std::string> const aWindowed = {"-f=0", "-w=320", "-h=240"};
  auto const With = [&](std::string const& sPack) {
    std::vector<std::string> a = aWindowed;
    a.push_back(sPack);
    return a;
  };
  std::vector<Row> const aRows = {
      {With(sPacks + "missing.zpa"), "", 1, sPacks + "missing.zpa: no such file", false},
      {With(sPacks + "folder.zpa"), "", 1, sPacks + "folder.zpa: is a folder, not a game pack", false},
      {With(sPacks + "random.zpa"), "", 1, sPacks + "random.zpa: is not a game pack, or a damaged one", true},
      {With(sPacks + "empty.zpa"), "", 1, sPacks + "empty.zpa: is empty, not a game pack", true},
      {With(sPacks + "truncated.zpa"), "", 1, sPacks + "truncated.zpa: is not a game pack, or a damaged one", true},
      {With(sPacks + "no game.zpa"), "", 1, sPacks + "no game.zpa: holds no game that can be loaded", true},
      {With(VOX_DEMO_PACK), "none", 1,
       std::string(VOX_DEMO_PACK) + ": cannot be played: no window could be opened: no display: neither DISPLAY nor "
                                    "WAYLAND_DISPLAY is set",
       false},
      {With(VOX_DEMO_PACK), oNoOpenGL.Name(), 1,
       std::string(VOX_DEMO_PACK) + ": cannot be played: no window could be opened: no OpenGL on the display", false},
      {With(sURL), "", 1, sURL + ": the download failed", true},
      {{"--windowed", "1", VOX_DEMO_PACK}, "", 2, "unknown option \"--windowed\"", false},
  };
  for (Row const& oRow : aRows) {
    SCOPED_TRACE(oRow.sLine);
    Outcome const o = Run(oRow.aArguments, oRow.sDisplay);
    EXPECT_TRUE(o.bExited) << "ended by signal " << o.iStatus << " after " << o.fSeconds << " s\n" << o.sError;
    EXPECT_EQ(o.iStatus, oRow.iStatus) << o.sError;
    std::vector<std::string> const aLines = FailureLines(o.sError);
    EXPECT_EQ(aLines.size(), 1u) << o.sError;
    if (aLines.size() == 1) {
      EXPECT_EQ(aLines[0].substr(0, std::string("VoxClient: " + oRow.sLine).size()), "VoxClient: " + oRow.sLine) << o.sError;
    }
    // The log is the run's own: the engine starts it anew.
    if (oRow.bLogged) {
      EXPECT_NE(Log().find("XXX " + oRow.sLine), std::string::npos) << Log();
    }
    // The engine ran and stopped without a debugger to listen: its debugger lines stay unwritten.
    if (oRow.bLogged && aLines.size() == 1) {
      EXPECT_EQ(o.sError, aLines[0] + "\n");
    }
  }
}

TEST_F(PlayerFailureCheckTest, TheEnginesDebuggerLinesReachStandardErrorOnlyWhenAskedFor) {
  oTemp.Write("packs/random.zpa", ToText(SampleBytes(5000, 3)));
  std::string const sLine = "VoxClient: " + oTemp.Path("packs/random.zpa") + ": is not a game pack, or a damaged one\n";
  oEnvironment.Set("VOXCLIENT_DEBUG_OUTPUT", "1");
  Outcome const o = Run({"-f=0", "-w=320", "-h=240", oTemp.Path("packs/random.zpa")}, "");
  EXPECT_EQ(o.iStatus, 1) << o.sError;
  EXPECT_NE(o.sError.find("ClientEngine::Init\n"), std::string::npos) << o.sError;
  EXPECT_NE(o.sError.find("Kernel destroyed\n"), std::string::npos) << o.sError;
  EXPECT_NE(o.sError.find(sLine), std::string::npos) << o.sError;
  EXPECT_EQ(FailureLines(o.sError).size(), 1u) << o.sError;
}

TEST_F(PlayerFailureCheckTest, SIGTERMEndsAPlayerWaitingForAPackThatNeverArrives) {
  // A server that takes the connection and never answers.
  int const iServer = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(iServer, 0);
  sockaddr_in oAddress{};
  oAddress.sin_family = AF_INET;
  oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t iSize = sizeof(oAddress);
  ASSERT_EQ(bind(iServer, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)), 0);
  ASSERT_EQ(getsockname(iServer, reinterpret_cast<sockaddr*>(&oAddress), &iSize), 0);
  ASSERT_EQ(listen(iServer, 4), 0);
  std::string const sURL = "http://127.0.0.1:" + std::to_string(ntohs(oAddress.sin_port)) + "/Never.zpa";

  pid_t const iPid = Start({"-f=0", "-w=320", "-h=240", sURL});
  ASSERT_GT(iPid, 0);
  // Loading: the player has asked for the pack.
  timeval oTimeout{60, 0};
  setsockopt(iServer, SOL_SOCKET, SO_RCVTIMEO, &oTimeout, sizeof(oTimeout));
  int const iConnection = accept(iServer, nullptr, nullptr);
  EXPECT_GE(iConnection, 0) << "the player never asked for the pack";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(kill(iPid, SIGTERM), 0);
  Outcome const o = Wait(iPid, Clock::now());
  if (iConnection >= 0) close(iConnection);
  close(iServer);
  EXPECT_TRUE(o.bExited) << "ended by signal " << o.iStatus << "\n" << o.sError;
  EXPECT_EQ(o.iStatus, 0) << o.sError;
  EXPECT_TRUE(FailureLines(o.sError).empty()) << o.sError;
}

TEST_F(PlayerFailureCheckTest, SIGINTEndsAPlayingPlayerPromptlyAndInOrder) {
  pid_t const iPid = Start({"-f=0", "-w=320", "-h=240", VOX_DEMO_PACK});
  ASSERT_GT(iPid, 0);
  // Playing once its user's AI has logged its first line.
  bool const bRunning = LogShows("Demo: W, A, S, D", 120.0);
  EXPECT_TRUE(bRunning) << Log();
  // A player that runs well says nothing on standard error, from its start to its end.
  EXPECT_EQ(ReadFile(sErrorFile), "");
  ASSERT_EQ(kill(iPid, SIGINT), 0);
  Outcome const o = Wait(iPid, Clock::now());
  EXPECT_TRUE(o.bExited) << "ended by signal " << o.iStatus << "\n" << o.sError;
  EXPECT_EQ(o.iStatus, 0) << o.sError;
  EXPECT_EQ(o.sError, "");
}

// How often the text stands in the log.
std::size_t CountIn(std::string const& sLog, std::string const& sText) {
  std::size_t iCount = 0;
  for (std::size_t i = sLog.find(sText); i != std::string::npos; i = sLog.find(sText, i + 1)) ++iCount;
  return iCount;
}

TEST_F(PlayerFailureCheckTest, WithoutASoundDeviceThePlayerPlaysQuietlyAndItsLogSaysSoOnce) {
  // OpenAL's ALSA output on an ALSA that knows no device at all, whatever the machine has: both
  // libraries fail to open the output and would say so on standard error.
  oTemp.Write("alsoft.conf", "[general]\ndrivers = alsa\n");
  oTemp.Write("asound.conf", "");
  oEnvironment.Set("ALSA_CONFIG_PATH", oTemp.Path("asound.conf"));
  oEnvironment.Unset("ALSOFT_LOGLEVEL");
  std::string const sSaid = "No sound output could be opened: the game plays without sound";

  pid_t const iPid = Start({"-f=0", "-w=320", "-h=240", VOX_DEMO_PACK});
  ASSERT_GT(iPid, 0);
  EXPECT_TRUE(LogShows("Demo: W, A, S, D", 120.0)) << Log();
  ASSERT_EQ(kill(iPid, SIGINT), 0);
  Outcome const o = Wait(iPid, Clock::now());
  EXPECT_EQ(o.iStatus, 0) << o.sError;
  EXPECT_EQ(o.sError, "");
  EXPECT_EQ(CountIn(Log(), sSaid), 1u) << Log();

  // A log level of the user's own stands: OpenAL Soft then says what it could not open (here while
  // opening a pack that turns out to hold no game, which is quicker to end than the demo).
  oEnvironment.Set("ALSOFT_LOGLEVEL", "1");
  oTemp.Write("packs/no game.zpa", ToText(MakePack({Zlib("Scripts/a.lua", SampleBytes(200, 1))})));
  Outcome const oOwnLevel = Run({"-f=0", "-w=320", "-h=240", oTemp.Path("packs/no game.zpa")}, "");
  EXPECT_EQ(oOwnLevel.iStatus, 1) << oOwnLevel.sError;
  EXPECT_NE(oOwnLevel.sError.find("Could not open playback device"), std::string::npos) << oOwnLevel.sError;
  EXPECT_EQ(oOwnLevel.sError.find("ALSA lib"), std::string::npos) << oOwnLevel.sError;
  EXPECT_EQ(CountIn(Log(), sSaid), 1u) << Log();
}

}  // namespace
}  // namespace Veldra::Testing
