/*
 * Checks a colour held as one 32-bit value with red in the top byte, then green, blue and alpha.
 * The tests go through float and fixed-point channels, packed layouts, arithmetic and fading, and
 * compare mostly whole values, so a change to a neighbouring channel shows too.
 */
#include "LowLevel/Graphics/GFXColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Veldra::EngineCore {
namespace {

// Builds a fixed-point number from its raw integer, 65536 being 1.0.
fixed32 Fixed(int iRaw) {
  fixed32 x;
  x.SetFixedValue(iRaw);
  return x;
}

TEST(GFXColorTest, FloatChannelsAreScaledTruncatedAndClamped) {
  struct Case {
    float r, g, b, a;
    unsigned int iExpected;
  };
  // Channels are scaled by 255 and truncated: 0.5 gives 127.5 and so 0x7F, and 0.0039 gives 0.99
  // and so 0. NaN must come out as 0.
  Case const aCases[] = {
      {1.0f, 0.5f, 0.0f, 1.0f, 0xFF7F00FFu},
      {0.5f, 0.999f, 0.0039f, 1.0f, 0x7FFE00FFu},
      {-1.0f, 2.0f, NAN, INFINITY, 0x00FF00FFu},
      {-0.2f, 3.0f, 1e30f, -1e30f, 0x00FFFF00u},
  };
  for (Case const& c : aCases) {
    GFXColor oColour(c.r, c.g, c.b, c.a);
    EXPECT_EQ(oColour.GetValue(), c.iExpected) << c.r << " " << c.g << " " << c.b << " " << c.a;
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
  // Every byte survives its float and back.
  for (unsigned int c = 0; c < 256; ++c) {
    // Red is read as c / 255 and stored in green. As storing truncates, a product just below c
    // would come back as c - 1.
    GFXColor oByte(c << 24);
    oByte.SetGF(oByte.GetRF());
    ASSERT_EQ(oByte.GetG(), c);
  }
  oColour.SetRF(-0.2f);
  EXPECT_EQ(oColour.GetR(), 0);
  oColour.SetRF(3.0f);
  EXPECT_EQ(oColour.GetR(), 255);
}

TEST(GFXColorTest, FixedPointChannelsAndScaling) {
  GFXColor oColour(0xFF800040u);
  EXPECT_EQ(oColour.GetRX().GetFixedValue(), 65536);
  EXPECT_EQ(oColour.GetBX().GetFixedValue(), 0);
  oColour.SetRX(Fixed(32768));
  EXPECT_EQ(oColour.GetR(), 127);
  oColour.SetAX(Fixed(-5));
  EXPECT_EQ(oColour.GetA(), 0);

  // Red is 100 * 0.5 = 50 (0x32), green 400 clamped to 255, blue 127, and alpha 0 because of the
  // NaN.
  GFXColor oScaled(0x64C8FF10u);  // 100, 200, 255, 16
  oScaled.ScaleRF(0.5f);
  oScaled.ScaleGF(2.0f);
  oScaled.ScaleBX(Fixed(32768));
  oScaled.ScaleAF(NAN);
  EXPECT_EQ(oScaled.GetValue(), 0x32FF7F00u);

  GFXColor oHalf(0xFFFFFFFFu);
  oHalf *= 0.5f;
  EXPECT_EQ(oHalf.GetValue(), 0x7F7F7F7Fu);
  // 255 was truncated to 127 by the halving, so dividing by 0.5 gives 254, not 255.
  oHalf /= 0.5f;
  EXPECT_EQ(oHalf.GetValue(), 0xFEFEFEFEu);
}

TEST(GFXColorTest, PackedFormsNameTheBytesFromTheTop) {
  GFXColor oColour(0x11223344u);
  EXPECT_EQ(oColour.GetR8G8B8A8(), 0x11223344u);
  EXPECT_EQ(oColour.GetR8G8B8(), 0x112233u);
  EXPECT_EQ(oColour.GetB8G8R8A8(), 0x33221144u);
  EXPECT_EQ(oColour.GetB8G8R8(), 0x332211u);
  EXPECT_EQ(oColour.GetA8R8G8B8(), 0x44112233u);
  EXPECT_EQ(oColour.GetA8B8G8R8(), 0x44332211u);
  // The top byte 0xAB is ignored and alpha becomes 255.
  oColour.SetR8G8B8(0xAB010203u);
  EXPECT_EQ(oColour.GetValue(), 0x010203FFu);
  // The 5 and 6 bits move to the top of their bytes and the low bits stay 0: 31 * 8 = 0xF8, 63 * 4
  // = 0xFC.
  oColour.SetR5G6B5(0xFFFF);
  EXPECT_EQ(oColour.GetValue(), 0xF8FCF8FFu);
  oColour.SetR5G6B5(0x0821);  // 1, 1, 1
  EXPECT_EQ(oColour.GetValue(), 0x080408FFu);
}

TEST(GFXColorTest, ArithmeticSaturatesEveryChannel) {
  GFXColor const oA(0xC86432FFu);  // 200, 100, 50, 255
  GFXColor const oB(0x64C8FA0Au);  // 100, 200, 250, 10
  EXPECT_EQ((oA + oB).GetValue(), 0xFFFFFFFFu);
  GFXColor oDifference(oA);
  oDifference -= GFXColor(0xFA000000u);
  EXPECT_EQ(oDifference.GetValue(), 0x006432FFu);
  // Channels multiply as fractions of 255: blue is 128 * 128 / 255 = 64.25, truncated to 0x40.
  EXPECT_EQ((GFXColor(0xFF808000u) * GFXColor(0x80FF80FFu)).GetValue(), 0x80804000u);
  EXPECT_EQ((GFXColor(0x80808080u) * 4.0f).GetValue(), 0xFFFFFFFFu);
  EXPECT_EQ((GFXColor(0xFF804000u) / 2.0f).GetValue(), 0x7F402000u);
  EXPECT_EQ(GFXColor(0xFFFFFFFFu).GetInverse().GetValue(), 0u);
}

TEST(GFXColorTest, FadingMovesEachChannelByWholeSteps) {
  struct Case {
    unsigned int iFrom, iTo;
    float t;
    unsigned int iExpected;
  };
  // 0.9999995 * 255 truncates to 254, so the third row shows that a time this close to 1 must land
  // on the target itself.
  Case const aCases[] = {
      {0x00000000u, 0xFFFFFFFFu, 0.5f, 0x7F7F7F7Fu},
      {0x00000000u, 0xFFFFFFFFu, 5e-7f, 0x00000000u},
      {0x00000000u, 0xFFFFFFFFu, 0.9999995f, 0xFFFFFFFFu},
      {0xFF000000u, 0x00FF0000u, 0.25f, 0xC03F0000u},  // k = 63: 255 - 63 and 0 + 63
      {0x10203040u, 0x10203040u, NAN, 0x10203040u},
  };
  for (Case const& c : aCases) {
    GFXColor oColour(c.iFrom);
    EXPECT_EQ(oColour.FadeToColor(GFXColor(c.iTo), c.t).GetValue(), c.iExpected) << c.t;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
