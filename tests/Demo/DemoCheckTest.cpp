// The demo check: a host drives the engine through its C interface (VoxClient_*) with the player's
// own window and loop, on a display of its own, for 300 frames of the demo pack the build makes. The
// engine's TGA screenshot shows the scene by region: the background in the scene's colour, the
// ground's two colours, the still orange cube's face toward the sun brighter than its face toward the
// camera; W pressed through SDL moves the camera forward and each key is logged; Escape stops the
// engine and ends the loop. And the real player binary, asked to quit with SIGINT, exits with 0.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "Support/ChildEnding.h"
#include "Support/DemoPicture.h"
#include "Support/SDLEvents.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/SpawnDefaultSignals.h"
#include "Support/TempFolder.h"

extern char** environ;

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::Buffer;
using EngineCore::Game;
using EngineCore::GamePlayer;
using EngineCore::Kernel;
using EngineCore::Object;
using EngineCore::String;
using EngineCore::Transform;
using EngineCore::Vector3;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

std::vector<std::string> gMessages;
std::vector<unsigned char> gScreenshot;

void RecordMessage(int, char const* pText) { gMessages.emplace_back(pText ? pText : ""); }
void RecordWarning(int, char const*) {}

bool Logged(std::string const& sText) {
  return std::any_of(gMessages.begin(), gMessages.end(), [&](std::string const& s) { return s.find(sText) != std::string::npos; });
}

// Where the first message holding the text came, or the count when none did.
size_t FirstLogged(std::string const& sText) {
  return size_t(std::find_if(gMessages.begin(), gMessages.end(), [&](std::string const& s) { return s.find(sText) != std::string::npos; }) -
                gMessages.begin());
}

bool KeepScreenshot(GamePlayer*, String const&, Buffer const& oData, void*) {
  gScreenshot.assign(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
  return true;
}

class DemoCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    gMessages.clear();
    gScreenshot.clear();
    // The engine's per-user files (options, log, cache) go to the test's folder.
    oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data"));
  }

  static Game* TheGame() {
    EngineCore::GameFactory* pFactory = Kernel::GetInstance()->GetGameFactory();
    return pFactory && pFactory->GetGameCount() > 0 ? pFactory->GetGameAt(0) : nullptr;
  }
  static Object* Camera() {
    Game* pGame = TheGame();
    GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
    return pPlayer ? pPlayer->GetActiveCamera() : nullptr;
  }
  static void PushKey(SDL_Window* pWindow, SDL_Scancode eCode, SDL_Keycode iSym, bool bDown) {
    Testing::SDLEvents::PushKey(pWindow, eCode, iSym, bDown);
  }

  Testing::TempFolder oTemp;
  Testing::ScopedEnvironment oEnvironment;
};

TEST_F(DemoCheckTest, AHostPlaysTheDemoThroughTheCInterfaceWithThePlayersWindowCode) {
  // In a child process, as every demo check that draws: the software renderer's threads do not
  // survive a fork, so a process that has drawn must not fork the other checks' children after it.
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    EngineCalls const oEngine = VoxClientEngineCalls();
    VoxClient_SetLogCallbacks(&RecordMessage, &RecordWarning, &RecordWarning);
    ASSERT_TRUE(oEngine.Init(""));
    {
      PlayerLoop oLoop(oEngine);
      ASSERT_TRUE(oLoop.CreatePlayerWindow(kWidth, kHeight, "Demo", true));
      auto* pWindow = static_cast<SDL_Window*>(oLoop.GetWindow());
      ASSERT_TRUE(Testing::SDLEvents::TakeKeyboardFocus(pWindow)) << "the window never got the keyboard focus";
      oEngine.SetFullscreen(false);
      oEngine.SetClientType(1);
      oEngine.LoadPack("", (std::string("file://") + VOX_DEMO_PACK).c_str(), nullptr);

      Vector3 oStart, oForward;
      // A pass draws the whole demo on the software renderer under the sanitizers: the walk is kept
      // short, so that a loaded machine still plays it within the test's time.
      for (int iPass = 1; iPass <= 180; ++iPass) {
        ASSERT_TRUE(oLoop.RunOnePass()) << "the loop ended at pass " << iPass;
        if (iPass == 120) {
          Game* pGame = TheGame();
          ASSERT_NE(pGame, nullptr);
          ASSERT_NE(Camera(), nullptr);
          pGame->SetPlayerFileSaveCallback(&KeepScreenshot, nullptr);
          ASSERT_TRUE(pGame->TakeScreenshot("DemoCheck.tga", false, 0, 0));
          oStart = Camera()->GetTransform().GetTranslation(Transform::kSpaceGlobal);
          oForward = -Camera()->GetTransform().GetZAxis(Transform::kSpaceGlobal);
          {
            SCOPED_TRACE("the engine's screenshot, by region");
            std::vector<unsigned char> aPixels(kWidth * kHeight * 3);
            ASSERT_TRUE(EngineCore::ImageUtils::DecompressTGA(gScreenshot.data(), unsigned(gScreenshot.size()), kWidth, kHeight,
                                                              aPixels.data()));
            Testing::CheckDemoPicture(aPixels, kWidth, kHeight, Camera());
          }
        }
        if (iPass == 130) PushKey(pWindow, SDL_SCANCODE_W, SDLK_w, true);
        if (iPass == 160) PushKey(pWindow, SDL_SCANCODE_W, SDLK_w, false);
        // A key typed and a click quick enough to fall between two passes: each edge still reaches
        // the demo's handlers, in its order.
        if (iPass == 170) {
          PushKey(pWindow, SDL_SCANCODE_E, SDLK_e, true);
          PushKey(pWindow, SDL_SCANCODE_E, SDLK_e, false);
          Testing::SDLEvents::PushButton(pWindow, SDL_BUTTON_LEFT, true, kWidth / 2, kHeight / 2);
          Testing::SDLEvents::PushButton(pWindow, SDL_BUTTON_LEFT, false, kWidth / 2, kHeight / 2);
        }
      }

      Vector3 const oMoved = Camera()->GetTransform().GetTranslation(Transform::kSpaceGlobal) - oStart;
      EXPECT_GT(oMoved.DotProduct(oForward), 0.05f);
      EXPECT_TRUE(Logged("Demo: key down 22"));
      EXPECT_TRUE(Logged("Demo: key up 22"));
      std::vector<size_t> const aQuick = {FirstLogged("Demo: key down 4"), FirstLogged("Demo: key up 4"),
                                          FirstLogged("Demo: button down 0"), FirstLogged("Demo: button up 0")};
      EXPECT_LT(aQuick[3], gMessages.size()) << "the quick click's release";
      EXPECT_TRUE(std::is_sorted(aQuick.begin(), aQuick.end()) && aQuick[0] < aQuick[1] && aQuick[2] < aQuick[3])
          << aQuick[0] << " " << aQuick[1] << " " << aQuick[2] << " " << aQuick[3];

      PushKey(pWindow, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
      EXPECT_LT(oLoop.Run(100), 100u) << "Escape stops the engine, which ends the loop";
      EXPECT_TRUE(Logged("Demo: key down 34"));
      EXPECT_TRUE(oEngine.Stopped());
      oEngine.Shutdown();
    }
    VoxClient_SetLogCallbacks(nullptr, nullptr, nullptr);
  });
}

TEST_F(DemoCheckTest, ThePlayerExitsWithZeroOnSIGINT) {
  std::string const sLog = oTemp.Path("data/Morvast/Player/VoxClient.log");
  std::vector<std::string> aArguments = {VOX_CLIENT_PATH, "-f=0", "-w=320", "-h=240", VOX_DEMO_PACK};
  std::vector<char*> aArgv;
  for (std::string& s : aArguments) aArgv.push_back(s.data());
  aArgv.push_back(nullptr);
  pid_t iPid = 0;
  Veldra::Testing::SpawnDefaultSignals const oSignals;
  ASSERT_EQ(posix_spawn(&iPid, VOX_CLIENT_PATH, nullptr, oSignals.Get(), aArgv.data(), environ), 0);
  // Running the game once its user's AI has logged its first line.
  bool bRunning = false;
  for (int i = 0; i < 1200 && !bRunning; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    bRunning = oTemp.Read("data/Morvast/Player/VoxClient.log").find("Demo: W, A, S, D") != std::string::npos;
  }
  EXPECT_TRUE(bRunning) << oTemp.Read("data/Morvast/Player/VoxClient.log");
  ASSERT_EQ(kill(iPid, SIGINT), 0);
  Veldra::Testing::ChildEnding const o = Veldra::Testing::WaitForChild(iPid, std::chrono::steady_clock::now(), 120.0);
  ASSERT_GE(o.iStatus, 0) << "the player did not end after SIGINT";
  ASSERT_TRUE(o.bExited) << "ended by signal " << o.iStatus;
  EXPECT_EQ(o.iStatus, 0);
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
