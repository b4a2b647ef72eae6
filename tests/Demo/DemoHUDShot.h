#pragma once
// What the demo's played checks share: the host's window and its size, the pack loaded into it as the
// player loads it, the screenshot the game hands its player callback (kept in a Targa file when an
// environment variable names one, for a look at what was checked), the running game and its player's
// HUD tree, and the places of the demo HUD's panel (demo/DemoGame.txt) on the screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "Support/SDLEvents.h"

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

inline std::string Text(unsigned char const* p) {
  return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

inline bool Near(unsigned char const* p, unsigned int iColour, int iTolerance = 6) {
  return std::abs(int(p[0]) - int(iColour >> 16)) <= iTolerance &&
         std::abs(int(p[1]) - int((iColour >> 8) & 0xFF)) <= iTolerance &&
         std::abs(int(p[2]) - int(iColour & 0xFF)) <= iTolerance;
}

}  // namespace Veldra::ClientCore::FrontEnd::DemoHUDShot
