#include "LowLevel/Graphics/GFXColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Veldra::EngineCore {
namespace {

TEST(GFXColorTest, FloatChannelsAreScaledTruncatedAndClamped) {
  struct Case {
    float r, g, b, a;
    unsigned int iExpected;
  };
  Case const aCases[] = {
      {1.0f, 0.0f, 0.0f, 0.0f, 0xFF000000u},
      {0.5f, 0.999f, 0.0039f, 1.0f, 0x7FFE00FFu},
      {-1.0f, 2.0f, NAN, INFINITY, 0x00FF00FFu},
  };
  for (Case const& c : aCases) {
    GFXColor oColour(c.r, c.g, c.b, c.a);
    EXPECT_EQ(oColour.GetValue(), c.iExpected);
  }
  GFXColor oColour;
  oColour.Set(1, 2, 3, 4);
  EXPECT_EQ(oColour.GetR(), 1);
  EXPECT_EQ(oColour.GetA(), 4);
  EXPECT_FLOAT_EQ(oColour.GetBF(), 3.0f / 255.0f);
  // In memory the bytes run alpha, blue, green, red.
  unsigned char aBytes[4];
  std::memcpy(aBytes, &oColour, 4);
  EXPECT_EQ(aBytes[0], 4);
  EXPECT_EQ(aBytes[3], 1);
}

}  // namespace
}  // namespace Veldra::EngineCore
