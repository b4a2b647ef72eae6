// The demo's HUD button at work in a played run of the demo check's host: once the HUD shows, a click
// pushed into the window at a set pass runs the button's action, and the next screenshot shows its
// change: the button green instead of brown, and the progress bar filled to the end. The places and
// colours are those demo/DemoGame.txt gives; the device draws untextured HUD colours at twice their
// value.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "Demo/DemoHUDShot.h"
#include "Support/SDLEvents.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::Buffer;
using EngineCore::Game;
using EngineCore::GamePlayer;
using EngineCore::HUDElement;
using EngineCore::HUDTree;
using EngineCore::Kernel;
using EngineCore::String;

using namespace DemoHUDShot;

void PushButton(SDL_Window* pWindow, Uint32 iType, PanelFrame const& o) {
  Testing::SDLEvents::PushPointer(pWindow, iType, int((o.ScreenX() + 1.0f) * 0.5f * kWidth),
                                 int((1.0f - o.ScreenY()) * 0.5f * kHeight));
}

class DemoHUDActionCheckTest : public PlayedDemoTest {};

TEST_F(DemoHUDActionCheckTest, AClickOnTheHUDsButtonTurnsItGreenAndFillsTheBar) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    PlayFocusedDemo([&](PlayerLoop& oLoop) {
      auto* pWindow = static_cast<SDL_Window*>(oLoop.GetWindow());
      // Passes until the HUD is there (a minute at most), then ten more; the click comes then.
      HUDElement* pShown = nullptr;
      ASSERT_TRUE(PassUntilElement(oLoop, "DemoHUD.DemoButton", pShown));
      ASSERT_NE(pShown, nullptr) << "the HUD was never instantiated";
      for (int iPass = 0; iPass < 9; ++iPass) ASSERT_TRUE(oLoop.RunOnePass()) << "the loop ended";
      PanelFrame const oButton{0.0f, -0.525f};  // the button's centre
      PushButton(pWindow, SDL_MOUSEMOTION, oButton);
      for (Uint32 iType : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        PushButton(pWindow, iType, oButton);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(oLoop.RunOnePass());
      }
      // The bar fills in 200 ms of frames.
      HUDTree* pTree = TheTree();
      HUDElement* pBar = pTree->GetElementFromTag("DemoHUD.DemoProgress");
      ASSERT_NE(pBar, nullptr);
      for (auto const oClick = std::chrono::steady_clock::now();
           pBar->ProgressGetValue() != 255 && std::chrono::steady_clock::now() - oClick < std::chrono::seconds(20);) {
        ASSERT_TRUE(oLoop.RunOnePass());
      }
      EXPECT_EQ(pBar->ProgressGetValue(), 255) << "the button's action did not run";
      EXPECT_EQ(pTree->GetElementFromTag("DemoHUD.DemoButton")->GetBackgroundColor().GetValue(), 0x006428FFu);

      Game* pGame = TheGame();
      pGame->SetPlayerFileSaveCallback(&KeepShot, nullptr);
      ASSERT_TRUE(pGame->TakeScreenshot("DemoHUDAction.tga", false, 0, 0));
      Shot oShot;
      oShot.aPixels.resize(std::size_t(kWidth) * kHeight * 3);
      ASSERT_TRUE(EngineCore::ImageUtils::DecompressTGA(gShot.data(), unsigned(gShot.size()), kWidth, kHeight,
                                                        oShot.aPixels.data()));
      // The button (006428) at its left end, clear of its text; the bar (10704C) now to its end.
      unsigned char const* pButton = oShot.At(PanelFrame{-0.45f, -0.5f});
      EXPECT_TRUE(Near(pButton, 0x00C850)) << "the button: " << Text(pButton);
      for (float x : {-0.75f, 0.3f, 0.7f}) {
        unsigned char const* p = oShot.At(PanelFrame{x, 0.15f});
        EXPECT_TRUE(Near(p, 0x20E098)) << "the bar at " << x << ": " << Text(p);
      }
    });
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
