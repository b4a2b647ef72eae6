#include "Platform/ScreenSaver.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Support/ScopedEnvironment.h"

using Veldra::Platform::ScreenSaver;
using Veldra::Testing::ScopedEnvironment;

namespace {

TEST(ScreenSaverTest, WithoutADisplayThereIsNothingToHoldOff) {
  // Video once started stays started for the process, display or not (ctest gives each test a
  // process of its own; a whole-program run may have started it in an earlier test).
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "an earlier test of this process started the video";
  ScopedEnvironment oEnvironment;
  oEnvironment.Unset("DISPLAY");
  oEnvironment.Unset("WAYLAND_DISPLAY");
  EXPECT_FALSE(ScreenSaver::SetEnabled(false));
  EXPECT_FALSE(ScreenSaver::SetEnabled(true));
}

}  // namespace
