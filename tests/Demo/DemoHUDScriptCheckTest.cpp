// The demo's score label in a played run of the demo check's host: the score model's script makes the
// label with `hud` calls alone and writes the frames counted so far on it each frame. The label is in
// the user's interface with the place, colours and font the script gave it, its text moves on from
// pass to pass, and the screenshot shows it in the bottom-left corner: its colour (the device draws
// untextured HUD colours at twice their value) around white letters and digits.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "Demo/DemoHUDShot.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::Game;
using EngineCore::HUDElement;
using EngineCore::HUDTree;

using namespace DemoHUDShot;

// The label's box on the screen (-1..1, y up): its bottom-left corner at 2, 1 percent, 36 by 7
// percent of the screen.
constexpr float kLeft = -0.96f, kRight = -0.24f, kBottom = -0.98f, kTop = -0.84f;

unsigned char const* At(std::vector<unsigned char> const& aPixels, float x, float y) {
  int const px = int((x + 1.0f) * 0.5f * kWidth), py = int((y + 1.0f) * 0.5f * kHeight);
  return &aPixels[(std::size_t(py) * kWidth + std::size_t(px)) * 3];
}

// The score the label shows, -1 when its text is not "SCORE <n>".
int Score(HUDElement const* p) {
  std::string const s = p->GetText().GetBuffer();
  if (s.rfind("SCORE ", 0) != 0 || s.size() == 6) return -1;
  for (std::size_t i = 6; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
  }
  return std::atoi(s.c_str() + 6);
}

class DemoHUDScriptCheckTest : public PlayedDemoTest {};

TEST_F(DemoHUDScriptCheckTest, TheScriptsScoreLabelCountsInTheBottomLeftCorner) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    PlayDemo([&](PlayerLoop& oLoop) {
      // Passes until the label is there (a minute at most).
      HUDElement* pLabel = nullptr;
      ASSERT_TRUE(PassUntilElement(oLoop, "DemoScore", pLabel));
      ASSERT_NE(pLabel, nullptr) << "the score label was never made";
      EXPECT_EQ(pLabel->GetType(), HUDElement::kTypeLabel);
      EXPECT_EQ(pLabel->GetParent(), nullptr);
      ASSERT_NE(pLabel->GetFont(), nullptr);
      EXPECT_STREQ(pLabel->GetFont()->GetName().GetBuffer(), "DemoLetters");
      EXPECT_EQ(pLabel->GetBackgroundColor().GetValue(), 0x501828FFu);
      EXPECT_NEAR(pLabel->GetTextHeight(), 0.55f, 1e-6f);
      // The text follows the frames: later passes show a higher score.
      int const iFirst = Score(pLabel);
      for (int iPass = 0; iPass < 10; ++iPass) ASSERT_TRUE(oLoop.RunOnePass());
      ASSERT_EQ(TheTree()->GetElementFromTag("DemoScore"), pLabel);
      int const iLater = Score(pLabel);
      EXPECT_GE(iFirst, 0) << pLabel->GetText().GetBuffer();
      EXPECT_GT(iLater, iFirst) << pLabel->GetText().GetBuffer();

      Game* pGame = TheGame();
      std::vector<unsigned char> aPixels;
      ASSERT_TRUE(TakeShot(pGame, "DemoScore.tga", "VOX_DEMO_SCORE_SCREENSHOT", aPixels));
      // The label's colour (501828) near its left and right ends, clear of the text and the corners.
      for (float x : {kLeft + 0.03f, kRight - 0.03f}) {
        unsigned char const* p = At(aPixels, x, (kBottom + kTop) * 0.5f);
        EXPECT_TRUE(Near(p, 0xA03050)) << "the label at " << x << ": " << Text(p);
      }
      // White letters on the left half of the text, white digits on its right: some white pixels in
      // each, and not too many (glyphs, not a white box).
      auto const CountWhite = [&](float x0, float x1, int& iAll) {
        int iWhite = 0;
        iAll = 0;
        for (float y = kBottom + 0.01f; y < kTop - 0.01f; y += 0.005f) {
          for (float x = x0; x < x1; x += 0.005f) {
            unsigned char const* p = At(aPixels, x, y);
            iWhite += p[0] > 200 && p[1] > 200 && p[2] > 200;
            ++iAll;
          }
        }
        return iWhite;
      };
      float const fMiddle = (kLeft + kRight) * 0.5f;
      int iAll = 0;
      int const iLetters = CountWhite(kLeft, fMiddle, iAll);
      EXPECT_GT(iLetters, iAll / 50) << "letters: " << iLetters << " of " << iAll;
      EXPECT_LT(iLetters, iAll / 2) << "letters: " << iLetters << " of " << iAll;
      int const iDigits = CountWhite(fMiddle + 0.1f, kRight, iAll);
      EXPECT_GT(iDigits, iAll / 50) << "digits: " << iDigits << " of " << iAll;
      EXPECT_LT(iDigits, iAll / 2) << "digits: " << iDigits << " of " << iAll;
    });
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
