// The demo's menu in a played run of the demo check's host: the menu model's script builds the list
// with `hud` calls alone; a click pushed into the window on its second item selects that item, and
// the screenshot shows it in the selection's colour between the other two in the rows' colours. The
// places and colours are those of demo/Scripts/DemoMenu_Handler_onInit.lua; the device draws
// untextured HUD colours at twice their value.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "Demo/DemoHUDShot.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::Game;
using EngineCore::HUDElement;

using namespace DemoHUDShot;

// The list on the screen (-1..1, y up): its top-right corner at 99, 96 percent, 24 by 10 percent of
// the screen, three rows from the top.
constexpr float kLeft = 0.5f, kRight = 0.98f, kTop = 0.92f, kBottom = 0.72f;
float RowMiddle(int i) { return kTop - (kTop - kBottom) * (float(i) + 0.5f) / 3.0f; }

void PushPointer(SDL_Window* pWindow, Uint32 iType, float x, float y) {
  int const px = int((x + 1.0f) * 0.5f * kWidth), py = int((1.0f - y) * 0.5f * kHeight);
  SDL_Event oEvent;
  std::memset(&oEvent, 0, sizeof oEvent);
  oEvent.type = iType;
  if (iType == SDL_MOUSEMOTION) {
    oEvent.motion.windowID = SDL_GetWindowID(pWindow);
    oEvent.motion.x = px;
    oEvent.motion.y = py;
  } else {
    oEvent.button.windowID = SDL_GetWindowID(pWindow);
    oEvent.button.button = SDL_BUTTON_LEFT;
    oEvent.button.state = iType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    oEvent.button.x = px;
    oEvent.button.y = py;
  }
  SDL_PushEvent(&oEvent);
}

unsigned char const* At(std::vector<unsigned char> const& aPixels, float x, float y) {
  int const px = int((x + 1.0f) * 0.5f * kWidth), py = int((y + 1.0f) * 0.5f * kHeight);
  return &aPixels[(std::size_t(py) * kWidth + std::size_t(px)) * 3];
}

std::string Text(unsigned char const* p) {
  return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

class DemoMenuCheckTest : public ::testing::Test {
protected:
  void SetUp() override { oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data")); }

  Testing::TempFolder oTemp;
  Testing::ScopedEnvironment oEnvironment;
};

TEST_F(DemoMenuCheckTest, AClickOnAMenuItemShowsItSelected) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    EngineCalls const oEngine = VoxClientEngineCalls();
    ASSERT_TRUE(oEngine.Init(""));
    {
      PlayerLoop oLoop(oEngine);
      ASSERT_TRUE(oLoop.CreatePlayerWindow(kWidth, kHeight, "Demo", true));
      auto* pWindow = static_cast<SDL_Window*>(oLoop.GetWindow());
      for (int i = 0; i < 400 && SDL_GetKeyboardFocus() != pWindow; ++i) {
        SDL_RaiseWindow(pWindow);
        SDL_SetWindowInputFocus(pWindow);
        SDL_PumpEvents();
        SDL_Delay(5);
      }
      oEngine.SetFullscreen(false);
      oEngine.SetClientType(1);
      oEngine.LoadPack("", (std::string("file://") + VOX_DEMO_PACK).c_str(), nullptr);
      // Passes until the menu is there (a minute at most), then ten more; the click comes then.
      auto const oStart = std::chrono::steady_clock::now();
      HUDElement* pMenu = nullptr;
      while (!pMenu && std::chrono::steady_clock::now() - oStart < std::chrono::seconds(60)) {
        ASSERT_TRUE(oLoop.RunOnePass()) << "the loop ended before the menu was made";
        pMenu = TheTree() ? TheTree()->GetElementFromTag("DemoMenu") : nullptr;
      }
      ASSERT_NE(pMenu, nullptr) << "the menu was never made";
      for (int iPass = 0; iPass < 10; ++iPass) ASSERT_TRUE(oLoop.RunOnePass());
      ASSERT_EQ(pMenu->GetType(), HUDElement::kTypeList);
      ASSERT_EQ(pMenu->ListGetItemCount(), 3u);
      EXPECT_STREQ(pMenu->ListGetItemTextAt(1, 0).GetBuffer(), "OPTIONS");
      ASSERT_NE(pMenu->GetFont(), nullptr);
      EXPECT_STREQ(pMenu->GetFont()->GetName().GetBuffer(), "DemoLetters");
      EXPECT_TRUE(pMenu->ListIsSingleSelectionEnabled());
      EXPECT_EQ(pMenu->ListGetSelectedItemCount(), 0u);

      // The second item, right of its text.
      float const x = kRight - 0.06f, y = RowMiddle(1);
      for (Uint32 iType : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        PushPointer(pWindow, iType, x, y);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(oLoop.RunOnePass());
      }
      EXPECT_EQ(pMenu->ListGetSelectedItemCount(), 1u);
      EXPECT_EQ(pMenu->ListGetSelectedItemAt(0), 1) << "the click selected the second item";

      Game* pGame = TheGame();
      std::vector<unsigned char> aPixels;
      ASSERT_TRUE(TakeShot(pGame, "DemoMenu.tga", "VOX_DEMO_MENU_SCREENSHOT", aPixels));
      // The selected row in orange (783C00), the two even rows around it in blue (182848), each at its
      // right end, clear of the text.
      unsigned int const aColours[3] = {0x305090, 0xF07800, 0x305090};
      for (int i = 0; i < 3; ++i) {
        unsigned char const* p = At(aPixels, x, RowMiddle(i));
        EXPECT_TRUE(Near(p, aColours[i], 12)) << "row " << i << ": " << Text(p);
      }
      // The rows' text: white glyphs on the rows' left half, not a white box.
      int iWhite = 0, iAll = 0;
      for (float fy = kBottom + 0.01f; fy < kTop - 0.01f; fy += 0.005f) {
        for (float fx = kLeft; fx < (kLeft + kRight) * 0.5f; fx += 0.005f) {
          unsigned char const* p = At(aPixels, fx, fy);
          iWhite += p[0] > 200 && p[1] > 200 && p[2] > 200;
          ++iAll;
        }
      }
      EXPECT_GT(iWhite, iAll / 50) << iWhite << " of " << iAll;
      EXPECT_LT(iWhite, iAll / 2) << iWhite << " of " << iAll;
    }
    oEngine.Shutdown();
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
