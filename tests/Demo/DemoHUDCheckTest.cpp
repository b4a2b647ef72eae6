// The demo's HUD in a played run of the demo check's host: the user's HUD model has instantiated the
// template the builder wrote, under "DemoHUD", and the screenshot shows it in the top-left corner:
// the panel in its colour, the title's white letters, the progress bar filled to 160/255 of its
// width in its green with the panel beyond, and the button in its brown. The places are those
// demo/DemoGame.txt gives the elements; the device draws untextured HUD colours at twice their value.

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

class DemoHUDCheckTest : public PlayedDemoTest {};

TEST_F(DemoHUDCheckTest, TheDemosHUDShowsInTheTopLeftCorner) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    PlayDemo([&](PlayerLoop& oLoop) {
      // Passes until the HUD is there (a minute at most), then a few more so that it has been drawn.
      HUDElement* pPanel = nullptr;
      ASSERT_TRUE(PassUntilElement(oLoop, "DemoHUD.DemoPanel", pPanel));
      ASSERT_NE(pPanel, nullptr) << "the HUD was never instantiated";
      for (int iPass = 0; iPass < 9; ++iPass) ASSERT_TRUE(oLoop.RunOnePass()) << "the loop ended";
      HUDTree* pTree = TheTree();
      for (char const* pTag : {"DemoHUD.DemoTitle", "DemoHUD.DemoProgress", "DemoHUD.DemoButton"}) {
        HUDElement* p = pTree->GetElementFromTag(pTag);
        ASSERT_NE(p, nullptr) << pTag;
        EXPECT_EQ(p->GetParent(), pTree->GetElementFromTag("DemoHUD.DemoPanel")) << pTag;
      }
      // The button's click runs the template's action, which later work fills.
      EXPECT_NE(pTree->GetElementFromTag("DemoHUD.DemoButton")->ButtonGetOnClickAction(), nullptr);
      EXPECT_EQ(pTree->GetElementFromTag("DemoHUD.DemoButton")->ButtonGetOnClickAction(),
                pTree->GetActionFromTag("DemoHUD.DemoButtonClick"));

      Game* pGame = TheGame();
      Shot oShot;
      ASSERT_TRUE(TakeShot(pGame, "DemoHUD.tga", "VOX_DEMO_HUD_SCREENSHOT", oShot.aPixels));
      // The panel (203048) left of the button and below the bar.
      for (PanelFrame const& o : {PanelFrame{-0.9f, -0.5f}, PanelFrame{0.9f, -0.9f}, PanelFrame{-0.9f, 0.15f}}) {
        EXPECT_TRUE(Near(oShot.At(o), 0x406090)) << "the panel at " << o.x << ", " << o.y << ": " << Text(oShot.At(o));
      }
      // The bar (10704C) from x -0.8, 1.6 wide, filled to 160/255: to x 0.204.
      for (float x : {-0.75f, -0.2f, 0.15f}) {
        unsigned char const* p = oShot.At(PanelFrame{x, 0.15f});
        EXPECT_TRUE(Near(p, 0x20E098)) << "the bar's filled part at " << x << ": " << Text(p);
      }
      for (float x : {0.3f, 0.7f}) {
        unsigned char const* p = oShot.At(PanelFrame{x, 0.15f});
        EXPECT_TRUE(Near(p, 0x406090)) << "the bar's empty part at " << x << ": " << Text(p);
      }
      // The button (604020) at its left end, clear of its text.
      unsigned char const* pButton = oShot.At(PanelFrame{-0.45f, -0.5f});
      EXPECT_TRUE(Near(pButton, 0xC08040)) << "the button: " << Text(pButton);
      // The title's letters: white pixels in its box, and not too many (letters, not a white box).
      int iWhite = 0, iAll = 0;
      for (float y = 0.45f; y < 0.95f; y += 0.02f) {
        for (float x = -0.95f; x < 0.95f; x += 0.02f) {
          unsigned char const* p = oShot.At(PanelFrame{x, y});
          iWhite += p[0] > 200 && p[1] > 200 && p[2] > 200;
          ++iAll;
        }
      }
      EXPECT_GT(iWhite, iAll / 50) << iWhite << " of " << iAll;
      EXPECT_LT(iWhite, iAll / 3) << iWhite << " of " << iAll;
    });
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
