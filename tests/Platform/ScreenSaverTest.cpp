#include "Platform/ScreenSaver.h"

#include <gtest/gtest.h>

#include "Support/ScopedEnvironment.h"

using Veldra::Platform::ScreenSaver;
using Veldra::Testing::ScopedEnvironment;

namespace {

TEST(ScreenSaverTest, WithoutADisplayThereIsNothingToHoldOff) {
  ScopedEnvironment oEnvironment;
  oEnvironment.Unset("DISPLAY");
  oEnvironment.Unset("WAYLAND_DISPLAY");
  EXPECT_FALSE(ScreenSaver::SetEnabled(false));
  EXPECT_FALSE(ScreenSaver::SetEnabled(true));
}

}  // namespace
