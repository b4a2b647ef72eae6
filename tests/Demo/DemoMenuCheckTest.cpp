// The demo's menu in a played run of the demo check's host: the menu model's script builds the list
// and the volume slider above it with `hud` calls alone. A click pushed into the window on the list's
// second item selects that item, and one on the slider's first quarter moves its thumb there and the
// script sets the music's volume to match; the screenshot shows the item in the selection's colour
// between the other two in the rows' colours, and the thumb where the click put it. The places and
// colours are those of demo/Scripts/DemoMenu_Handler_onInit.lua; the device draws untextured HUD
// colours at twice their value.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "Demo/DemoHUDShot.h"
#include "Support/SDLEvents.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::Game;
using EngineCore::HUDElement;
using EngineCore::Vector2;

using namespace DemoHUDShot;

// The list on the screen (-1..1, y up): its top-right corner at 99, 96 percent, 24 by 10 percent of
// the screen, three rows from the top; the slider's track above it, 2.5 percent high.
constexpr float kLeft = 0.5f, kRight = 0.98f, kTop = 0.92f, kBottom = 0.72f;
constexpr float kSliderTop = 0.98f, kSliderBottom = 0.93f;
float RowMiddle(int i) { return kTop - (kTop - kBottom) * (float(i) + 0.5f) / 3.0f; }

void PushPointer(SDL_Window* pWindow, Uint32 iType, float x, float y) {
  Testing::SDLEvents::PushPointer(pWindow, iType, int((x + 1.0f) * 0.5f * kWidth), int((1.0f - y) * 0.5f * kHeight));
}

unsigned char const* At(std::vector<unsigned char> const& aPixels, float x, float y) {
  int const px = int((x + 1.0f) * 0.5f * kWidth), py = int((y + 1.0f) * 0.5f * kHeight);
  return &aPixels[(std::size_t(py) * kWidth + std::size_t(px)) * 3];
}

class DemoMenuCheckTest : public PlayedDemoTest {};

TEST_F(DemoMenuCheckTest, AClickOnAMenuItemShowsItSelectedAndTheSliderSetsTheVolume) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    PlayFocusedDemo([&](PlayerLoop& oLoop) {
      auto* pWindow = static_cast<SDL_Window*>(oLoop.GetWindow());
      // Passes until the menu is there (a minute at most), then ten more; the click comes then.
      HUDElement* pMenu = nullptr;
      ASSERT_TRUE(PassUntilElement(oLoop, "DemoMenu", pMenu));
      ASSERT_NE(pMenu, nullptr) << "the menu was never made";
      for (int iPass = 0; iPass < 10; ++iPass) ASSERT_TRUE(oLoop.RunOnePass());
      ASSERT_EQ(pMenu->GetType(), HUDElement::kTypeList);
      ASSERT_EQ(pMenu->ListGetItemCount(), 3u);
      EXPECT_STREQ(pMenu->ListGetItemTextAt(1, 0).GetBuffer(), "OPTIONS");
      ASSERT_NE(pMenu->GetFont(), nullptr);
      EXPECT_STREQ(pMenu->GetFont()->GetName().GetBuffer(), "DemoLetters");
      EXPECT_TRUE(pMenu->ListIsSingleSelectionEnabled());
      EXPECT_EQ(pMenu->ListGetSelectedItemCount(), 0u);

      HUDElement* pVolume = TheTree()->GetElementFromTag("DemoVolume");
      ASSERT_NE(pVolume, nullptr);
      ASSERT_EQ(pVolume->GetType(), HUDElement::kTypeSlider);
      EXPECT_EQ(pVolume->SliderGetRangeMin(), 0);
      EXPECT_EQ(pVolume->SliderGetRangeMax(), 100);
      EXPECT_EQ(pVolume->SliderGetValue(), 80);
      Game* pGame = TheGame();
      EngineCore::SceneSoundManager* pSound = pGame->GetCurrentPlayerScene()->GetSoundManager();
      ASSERT_NE(pSound, nullptr);
      EXPECT_NEAR(pSound->GetMusicVolume(), 0.8f, 1e-3f);

      auto const Click = [&](float x, float y) {
        for (Uint32 iType : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
          PushPointer(pWindow, iType, x, y);
          for (int i = 0; i < 3; ++i) ASSERT_TRUE(oLoop.RunOnePass());
        }
      };
      // The second item, right of its text.
      float const x = kRight - 0.06f;
      ASSERT_NO_FATAL_FAILURE(Click(x, RowMiddle(1)));
      EXPECT_EQ(pMenu->ListGetSelectedItemCount(), 1u);
      EXPECT_EQ(pMenu->ListGetSelectedItemAt(0), 1) << "the click selected the second item";
      // A quarter along the slider's track.
      ASSERT_NO_FATAL_FAILURE(Click(kLeft + (kRight - kLeft) * 0.25f, (kSliderTop + kSliderBottom) * 0.5f));
      int const iVolume = pVolume->SliderGetValue();
      EXPECT_GT(iVolume, 15);
      EXPECT_LT(iVolume, 35);
      EXPECT_NEAR(pSound->GetMusicVolume(), float(iVolume) / 100.0f, 1e-3f) << "the script set the music's volume";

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
      // The thumb (783C00), as wide as the track is high, where the value puts it; the track (102040)
      // toward its right end.
      float const k = (kSliderTop - kSliderBottom) / (kRight - kLeft) * float(kHeight) / float(kWidth);
      float const fThumb = kLeft + (kRight - kLeft) * (pVolume->SliderGetThumbMin(k).x + pVolume->SliderGetThumbMax(k).x) * 0.5f;
      float const fSliderMiddle = (kSliderTop + kSliderBottom) * 0.5f;
      unsigned char const* pThumb = At(aPixels, fThumb, fSliderMiddle);
      EXPECT_TRUE(Near(pThumb, 0xF07800, 12)) << "the thumb at " << fThumb << ": " << Text(pThumb);
      unsigned char const* pTrack = At(aPixels, kRight - 0.05f, fSliderMiddle);
      EXPECT_TRUE(Near(pTrack, 0x204080, 12)) << "the track: " << Text(pTrack);
    });
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
