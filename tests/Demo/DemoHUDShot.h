#pragma once
// What the demo's played checks share: the fixture's data folder, the host's window and its size, the
// pack loaded into it as the player loads it, the passes until the scene plays or an element shows,
// the screenshot the game hands its player callback (kept in a Targa file when an environment variable
// names one, for a look at what was checked) and its pixels seen through the camera, the running game,
// its scene, camera and player's HUD tree, and the places of the demo HUD's panel (demo/DemoGame.txt)
// on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "Support/SDLEvents.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd::DemoHUDShot {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

inline std::vector<unsigned char> gShot;

inline bool KeepShot(EngineCore::GamePlayer*, EngineCore::String const&, EngineCore::Buffer const& oData, void*) {
  gShot.assign(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
  return true;
}

// The host's window of that size, windowed (and given the focus when asked), then the demo's pack, as
// the player loads it.
inline ::testing::AssertionResult LoadDemo(EngineCalls const& oEngine, PlayerLoop& oLoop, int iWidth = kWidth,
                                           int iHeight = kHeight, bool bFocus = false) {
  if (!oLoop.CreatePlayerWindow(iWidth, iHeight, "Demo", true)) return ::testing::AssertionFailure() << "no player window";
  if (bFocus) Testing::SDLEvents::TakeKeyboardFocus(static_cast<SDL_Window*>(oLoop.GetWindow()));
  oEngine.SetFullscreen(false);
  oEngine.SetClientType(1);
  oEngine.LoadPack("", (std::string("file://") + VOX_DEMO_PACK).c_str(), nullptr);
  return ::testing::AssertionSuccess();
}

// The game's screenshot under that name as RGB rows from the bottom, also written to the Targa file
// the environment variable names, if it is set.
inline ::testing::AssertionResult TakeShot(EngineCore::Game* pGame, char const* pName, char const* pKeepVariable,
                                           std::vector<unsigned char>& aPixels, int iWidth = kWidth,
                                           int iHeight = kHeight) {
  pGame->SetPlayerFileSaveCallback(&KeepShot, nullptr);
  if (!pGame->TakeScreenshot(pName, false, 0, 0)) return ::testing::AssertionFailure() << "no screenshot";
  aPixels.resize(std::size_t(iWidth) * std::size_t(iHeight) * 3);
  if (!EngineCore::ImageUtils::DecompressTGA(gShot.data(), unsigned(gShot.size()), iWidth, iHeight, aPixels.data())) {
    return ::testing::AssertionFailure() << "the screenshot does not decode";
  }
  if (char const* pKeep = std::getenv(pKeepVariable)) {
    EngineCore::ImageUtils::WriteTGA(pKeep, iWidth, iHeight, 3, aPixels.data(), false, false);
  }
  return ::testing::AssertionSuccess();
}

inline EngineCore::Game* TheGame() {
  EngineCore::GameFactory* pFactory = EngineCore::Kernel::GetInstance()->GetGameFactory();
  return pFactory && pFactory->GetGameCount() > 0 ? pFactory->GetGameAt(0) : nullptr;
}

inline EngineCore::HUDTree* TheTree() {
  EngineCore::Game* pGame = TheGame();
  EngineCore::GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
  return pPlayer ? pPlayer->GetHUDTree() : nullptr;
}

inline EngineCore::Scene* TheScene() {
  EngineCore::Game* pGame = TheGame();
  return pGame ? pGame->GetCurrentPlayerScene() : nullptr;
}

inline EngineCore::Object* Camera() {
  EngineCore::Game* pGame = TheGame();
  EngineCore::GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
  return pPlayer ? pPlayer->GetActiveCamera() : nullptr;
}

// Each played check keeps the player's data under its own work folder.
class PlayedDemoTest : public ::testing::Test {
protected:
  void SetUp() override { oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data")); }

  Testing::TempFolder oTemp;
  Testing::ScopedEnvironment oEnvironment;
};

// Inside the check's child process, whose sound output the caller has chosen: the engine started, the
// demo loaded into the player's window (given the keyboard focus when asked), the body run on its loop,
// and the engine shut down, unless the body stopped on a fatal failure (the engine is then left as it
// stands, for the child to exit).
inline void PlayDemo(bool bFocus, std::function<void(PlayerLoop&)> const& fBody) {
  EngineCalls const oEngine = VoxClientEngineCalls();
  ASSERT_TRUE(oEngine.Init(""));
  {
    PlayerLoop oLoop(oEngine);
    ASSERT_TRUE(LoadDemo(oEngine, oLoop, kWidth, kHeight, bFocus));
    fBody(oLoop);
    if (::testing::Test::HasFatalFailure()) return;
  }
  oEngine.Shutdown();
}
inline void PlayDemo(std::function<void(PlayerLoop&)> const& fBody) { PlayDemo(false, fBody); }
inline void PlayFocusedDemo(std::function<void(PlayerLoop&)> const& fBody) { PlayDemo(true, fBody); }

// Passes until the scene plays with a camera (20000 at most), then until the test says the seconds
// played so far are enough.
inline ::testing::AssertionResult PlayScene(PlayerLoop& oLoop, std::function<bool(double fPlayed)> const& fEnough) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point oStart;
  bool bPlaying = false;
  for (int iPass = 0; iPass < 20000; ++iPass) {
    if (!oLoop.RunOnePass()) return ::testing::AssertionFailure() << "the loop ended at pass " << iPass;
    if (!bPlaying && TheScene() && Camera()) {
      bPlaying = true;
      oStart = Clock::now();
    }
    if (bPlaying && fEnough(std::chrono::duration<double>(Clock::now() - oStart).count())) break;
  }
  if (!bPlaying) return ::testing::AssertionFailure() << "the demo's scene never played";
  return ::testing::AssertionSuccess();
}

// Passes until the HUD tree holds the element of that tag, a minute at most; the element, or null
// when it never came.
inline ::testing::AssertionResult PassUntilElement(PlayerLoop& oLoop, char const* pTag, EngineCore::HUDElement*& pElement) {
  auto const oStart = std::chrono::steady_clock::now();
  pElement = nullptr;
  while (!pElement && std::chrono::steady_clock::now() - oStart < std::chrono::seconds(60)) {
    if (!oLoop.RunOnePass()) return ::testing::AssertionFailure() << "the loop ended before " << pTag << " was made";
    pElement = TheTree() ? TheTree()->GetElementFromTag(pTag) : nullptr;
  }
  return ::testing::AssertionSuccess();
}

// The panel's frame: its top-left corner (-0.97, 0.97) and size (0.62, 0.44) on the screen; a point of
// its children's frame (-1..1) on the screen's (-1..1).
struct PanelFrame {
  float x, y;
  float ScreenX() const { return -0.97f + 0.31f * (x + 1.0f); }
  float ScreenY() const { return 0.97f - 0.22f * (1.0f - y); }
};

struct Shot {
  std::vector<unsigned char> aPixels;
  unsigned char const* At(PanelFrame const& o) const {
    int const x = int((o.ScreenX() + 1.0f) * 0.5f * kWidth), y = int((o.ScreenY() + 1.0f) * 0.5f * kHeight);
    return &aPixels[(std::size_t(y) * kWidth + std::size_t(x)) * 3];
  }
};

// The screenshot's RGB pixels, rows from the bottom, seen through the camera that drew them.
struct Picture {
  std::vector<unsigned char> aPixels;
  EngineCore::Object* pCamera = nullptr;

  unsigned char const* At(EngineCore::Vector3 const& oPoint) const {
    EngineCore::Vector3 oOut;
    pCamera->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
    int const x = std::clamp(int((oOut.x + 1.0f) * 0.5f * float(kWidth)), 0, kWidth - 1);
    int const y = std::clamp(int((oOut.y + 1.0f) * 0.5f * float(kHeight)), 0, kHeight - 1);
    return &aPixels[(size_t(y) * kWidth + size_t(x)) * 3];
  }
};

inline std::string Text(unsigned char const* p) {
  return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

inline bool Near(unsigned char const* p, unsigned int iColour, int iTolerance = 6) {
  return std::abs(int(p[0]) - int(iColour >> 16)) <= iTolerance &&
         std::abs(int(p[1]) - int((iColour >> 8) & 0xFF)) <= iTolerance &&
         std::abs(int(p[2]) - int(iColour & 0xFF)) <= iTolerance;
}

}  // namespace Veldra::ClientCore::FrontEnd::DemoHUDShot
