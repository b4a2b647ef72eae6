// The long demo check: the demo pack played through the player's window and loop, vertex and fragment
// programs on, in a small window, for 3,000 frames or two minutes, whichever comes first. Faults that
// only show after a while (a frame that stalls in the driver, a picture that stops) are met here: once
// past its first frames, the game's frame counter must rise within every few seconds, every picture
// taken along the way must differ from the one before, and a termination request must end the loop,
// and the process, with status 0.
//
// The check runs beside the rest of the suite, so its bounds catch a game that stops for good, not a
// slow frame on a loaded machine: how promptly a request ends the player is timed by the player
// checks, which run alone.
//
// The player runs in a child; what it sees goes to the parent through a pipe, a line a frame, so that
// the parent keeps the time even when the child's main thread is stuck inside a driver call.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "Platform/QuitSignals.h"
#include "Support/ChildEnding.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using Clock = std::chrono::steady_clock;
using EngineCore::Buffer;
using EngineCore::Game;
using EngineCore::GamePlayer;
using EngineCore::Kernel;
using EngineCore::String;

constexpr unsigned int kFrames = 3000;
constexpr auto kPlayTime = std::chrono::seconds(120);
// The frames that make what the scene needs the first time it is drawn (programs, reflection
// images), which a loaded machine may take seconds over.
constexpr unsigned int kWarmUpFrames = 30;
// A picture every this many frames: the spinning cube and the score label change it every frame.
constexpr unsigned int kPictureEvery = 150;
// A game whose frame counter stands still this long has stopped.
constexpr auto kStall = std::chrono::seconds(5);
// The engine's shutdown under the sanitizers, with every other core busy, has taken over two seconds.
constexpr double kQuitSeconds = 20.0;

std::size_t gPictureHash = 0;

bool HashScreenshot(GamePlayer*, String const&, Buffer const& oData, void*) {
  gPictureHash = std::hash<std::string>()(
      std::string(reinterpret_cast<char const*>(oData.GetDataAt(0)), oData.GetDataSize()));
  return true;
}

Game* TheGame() {
  EngineCore::GameFactory* pFactory = Kernel::GetInstance()->GetGameFactory();
  return pFactory && pFactory->GetGameCount() > 0 ? pFactory->GetGameAt(0) : nullptr;
}

// The child: plays until asked to quit, writing "F <frame>" after every pass and "P <hash>" for
// every picture; exits 0 when the loop ended on the request and the engine shut down.
[[noreturn]] void Play(int iOut) {
  // The parent stops reading once it has asked to quit: a write then fails instead of ending us.
  signal(SIGPIPE, SIG_IGN);
  Platform::QuitSignals::Watch();
  Testing::UseNullSoundOutput();
  EngineCalls const oEngine = VoxClientEngineCalls();
  int iStatus = 1;
  if (oEngine.Init("")) {
    {
      PlayerLoop oLoop(oEngine);
      if (oLoop.CreatePlayerWindow(320, 240, "Demo", true)) {
        oEngine.SetFullscreen(false);
        oEngine.SetClientType(1);
        oEngine.LoadPack("", (std::string("file://") + VOX_DEMO_PACK).c_str(), nullptr);
        unsigned int iLastPicture = 0;
        while (oLoop.RunOnePass()) {
          Game* pGame = TheGame();
          unsigned int const iFrame = pGame ? pGame->GetCurrentFrame() : 0;
          if (pGame && iFrame >= iLastPicture + kPictureEvery) {
            iLastPicture = iFrame;
            pGame->SetPlayerFileSaveCallback(&HashScreenshot, nullptr);
            gPictureHash = 0;
            if (pGame->TakeScreenshot("LongPlay.tga", false, 0, 0) && gPictureHash != 0) {
              dprintf(iOut, "P %zu\n", gPictureHash);
            }
          }
          dprintf(iOut, "F %u\n", iFrame);
        }
        // The loop ends on the request alone: the demo never stops by itself.
        iStatus = Platform::QuitSignals::IsRequested() ? 0 : 2;
      }
      oEngine.Shutdown();
    }
  }
  close(iOut);
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(iStatus);
}

class DemoLongPlayCheckTest : public ::testing::Test {
protected:
  void SetUp() override { oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data")); }

  Testing::TempFolder oTemp;
  Testing::ScopedEnvironment oEnvironment;
};

TEST_F(DemoLongPlayCheckTest, TheDemoKeepsPlayingAndChangingItsPictureUntilAskedToQuit) {
  int aPipe[2];
  ASSERT_EQ(pipe(aPipe), 0);
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t const iChild = fork();
  ASSERT_GE(iChild, 0);
  if (iChild == 0) {
    close(aPipe[0]);
    Play(aPipe[1]);
  }
  close(aPipe[1]);

  // The first frames can wait for the pack, the programs and the images to be made; from then on the
  // seconds count.
  Clock::time_point const oStart = Clock::now();
  Clock::time_point oCheck = oStart + std::chrono::seconds(60);
  bool bPlaying = false;
  unsigned int iFrame = 0, iFrameAtCheck = 0, iPictures = 0, iSamePictures = 0;
  std::size_t iPicture = 0;
  std::string sPending, sStall;
  bool bEnded = false;
  while (iFrame < kFrames && Clock::now() - oStart < kPlayTime && sStall.empty() && !bEnded) {
    pollfd oPoll = {aPipe[0], POLLIN, 0};
    if (poll(&oPoll, 1, 100) > 0) {
      char aBytes[4096];
      ssize_t const n = read(aPipe[0], aBytes, sizeof(aBytes));
      if (n <= 0) {
        bEnded = true;
        break;
      }
      sPending.append(aBytes, std::size_t(n));
      std::size_t iLine;
      while ((iLine = sPending.find('\n')) != std::string::npos) {
        std::string const sLine = sPending.substr(0, iLine);
        sPending.erase(0, iLine + 1);
        if (sLine.rfind("F ", 0) == 0) {
          iFrame = unsigned(std::stoul(sLine.substr(2)));
          if (!bPlaying && iFrame >= kWarmUpFrames) {
            bPlaying = true;
            iFrameAtCheck = iFrame;
            oCheck = Clock::now() + kStall;
          }
        } else if (sLine.rfind("P ", 0) == 0) {
          std::size_t const iHash = std::stoull(sLine.substr(2));
          if (iPictures > 0 && iHash == iPicture) ++iSamePictures;
          iPicture = iHash;
          ++iPictures;
        }
      }
    }
    if (Clock::now() >= oCheck) {
      if (!bPlaying) {
        sStall = "the game had not played its first frames after 60 s";
      } else if (iFrame <= iFrameAtCheck) {
        long const iAt = long(std::chrono::duration_cast<std::chrono::seconds>(oCheck - oStart).count());
        sStall = "no frame in the " + std::to_string(kStall.count()) + " s before " + std::to_string(iAt) +
                 " s of play, at frame " + std::to_string(iFrame);
      }
      iFrameAtCheck = iFrame;
      oCheck += kStall;
    }
  }
  EXPECT_FALSE(bEnded) << "the player ended by itself at frame " << iFrame;
  EXPECT_TRUE(sStall.empty()) << sStall;
  EXPECT_GT(iFrame, 300u) << "the demo hardly played";
  EXPECT_GE(iPictures, 2u);
  EXPECT_EQ(iSamePictures, 0u) << "a picture was the same as the one before it";

  ASSERT_EQ(kill(iChild, SIGTERM), 0);
  // The child writes a line a frame until it sees the request: closing the pipe makes those writes
  // fail at once rather than block once the pipe is full.
  close(aPipe[0]);
  Veldra::Testing::ChildEnding const o = Veldra::Testing::WaitForChild(iChild, Clock::now(), kQuitSeconds);
  ASSERT_GE(o.iStatus, 0) << "the player did not end within " << kQuitSeconds << " s of SIGTERM";
  ASSERT_TRUE(o.bExited) << "ended by signal " << o.iStatus;
  EXPECT_EQ(o.iStatus, 0);
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
