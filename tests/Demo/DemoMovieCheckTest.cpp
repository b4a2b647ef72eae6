// The demo's movie in a played run of the demo check's host: the user's movie model has instantiated
// the template of its screen under "DemoMovie", whose movie element plays the clip the builder
// encoded (a second of blue, then a second of orange). Once the clip has played to its end, the
// screenshot still shows its last frame's orange in the element, a second and a half later. The
// element's place is the one demo/DemoGame.txt gives it.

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
#include "LowLevel/Movie/MOVMovie.h"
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
using EngineCore::MOVMovie;
using EngineCore::String;

using namespace DemoHUDShot;

MOVMovie* TheClip() {
  HUDTree* pTree = TheTree();
  HUDElement* pScreen = pTree ? pTree->GetElementFromTag("DemoMovie.DemoScreen") : nullptr;
  return pScreen ? pScreen->MovieGetClip() : nullptr;
}

class DemoMovieCheckTest : public PlayedDemoTest {};

TEST_F(DemoMovieCheckTest, TheDemosMovieEndsOnItsLastFrame) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    PlayDemo([&](PlayerLoop& oLoop) {
      // Passes until the clip has been read to its end (a minute at most), then a second and a half.
      using Clock = std::chrono::steady_clock;
      Clock::time_point const oStart = Clock::now();
      Clock::time_point oEnded;
      bool bEnded = false;
      for (int iPass = 0;; ++iPass) {
        ASSERT_TRUE(oLoop.RunOnePass()) << "the loop ended at pass " << iPass;
        Clock::time_point const oNow = Clock::now();
        if (!bEnded && TheClip() && TheClip()->GetPlaybackProgress() >= 1.0f) {
          bEnded = true;
          oEnded = oNow;
        }
        if (bEnded ? oNow - oEnded > std::chrono::milliseconds(1500) : oNow - oStart > std::chrono::seconds(60)) break;
      }
      ASSERT_NE(TheClip(), nullptr) << "the movie's template was never instantiated";
      ASSERT_TRUE(bEnded) << "the clip never ended: " << TheClip()->GetPlaybackProgress();
      EXPECT_NEAR(TheClip()->GetPlaybackCursorInSeconds(), 2.0f, 0.05f) << "the cursor stands at the last frame's end";

      Game* pGame = TheGame();
      std::vector<unsigned char> aPixels;
      ASSERT_TRUE(TakeShot(pGame, "DemoMovie.tga", "VOX_DEMO_MOVIE_SCREENSHOT", aPixels));
      // The screen's top-left corner (-0.25, 0.92), its size (0.4, 0.3): the orange (F08020) over it,
      // within the coding's rounding.
      for (float x : {-0.2f, -0.05f, 0.1f}) {
        for (float y : {0.67f, 0.77f, 0.87f}) {
          int const px = int((x + 1.0f) * 0.5f * kWidth), py = int((y + 1.0f) * 0.5f * kHeight);
          unsigned char const* p = &aPixels[(std::size_t(py) * kWidth + std::size_t(px)) * 3];
          EXPECT_NEAR(p[0], 0xF0, 24) << x << ", " << y;
          EXPECT_NEAR(p[1], 0x80, 24) << x << ", " << y;
          EXPECT_NEAR(p[2], 0x20, 24) << x << ", " << y;
        }
      }
    });
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
