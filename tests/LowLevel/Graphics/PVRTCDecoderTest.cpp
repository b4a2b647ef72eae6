#include "LowLevel/Graphics/PVRTCDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Support/MemoryBaseline.h"

using namespace Veldra::EngineCore;

namespace {

using Bytes = std::vector<unsigned char>;
using PVRTCDecoderTest = Veldra::Testing::MemoryBaselineTest;

// Opaque colours of 5-bit channels: A in the colour word's low half (blue keeps its top 4 bits, the
// top one repeated below), B in its high half; bit 0 of the word is the mode.
std::uint32_t OpaqueA(unsigned r, unsigned g, unsigned b) { return 0x8000u | r << 10 | g << 5 | (b >> 1) << 1; }
std::uint32_t OpaqueB(unsigned r, unsigned g, unsigned b) { return 0x80000000u | r << 26 | g << 21 | b << 16; }

struct Word {
  std::uint32_t iModulation, iColour;
};

Bytes Words(std::vector<Word> const& aWords) {
  Bytes a;
  for (Word const& w : aWords)
    for (std::uint32_t v : {w.iModulation, w.iColour})
      for (int i = 0; i < 4; ++i) a.push_back((unsigned char)(v >> (8 * i)));
  return a;
}

Bytes Pixel(Bytes const& a, unsigned int iWidth, unsigned int x, unsigned int y) {
  return Bytes(a.begin() + (y * iWidth + x) * 4, a.begin() + (y * iWidth + x + 1) * 4);
}

TEST_F(PVRTCDecoderTest, ModulationBlendsTheTwoColours) {
  std::uint32_t const iRedGreen = OpaqueA(31, 0, 0) | OpaqueB(0, 31, 0);
  // Translucent A: 3-bit alpha 7 (doubled: 14 of 15), red 4 bits 15.
  std::uint32_t const iTranslucent = 0x7000u | 0xF00u | OpaqueB(0, 0, 31);
  struct Case {
    std::uint32_t iModulation, iColour;
    Bytes aPixel;
  } const kCases[] = {
      {0x00000000, iRedGreen, {255, 0, 0, 255}},
      {0x55555555, iRedGreen, {255 * 5 / 8, 255 * 3 / 8, 0, 255}},
      {0xAAAAAAAA, iRedGreen, {255 * 3 / 8, 255 * 5 / 8, 0, 255}},
      {0xFFFFFFFF, iRedGreen, {0, 255, 0, 255}},
      // Punch-through (mode bit set): 1 is half way, 2 half way with alpha 0.
      {0x55555555, iRedGreen | 1, {127, 127, 0, 255}},
      {0xAAAAAAAA, iRedGreen | 1, {127, 127, 0, 0}},
      {0xFFFFFFFF, iRedGreen | 1, {0, 255, 0, 255}},
      {0x00000000, iTranslucent, {255, 0, 0, 14 * 17}},
  };
  for (Case const& c : kCases) {
    Bytes aData = Words(std::vector<Word>(4, {c.iModulation, c.iColour}));
    Bytes aOut(8 * 8 * 4);
    ASSERT_TRUE(DecodePVRTC(aOut.data(), aData.data(), false, 8, 8));
    for (unsigned int i = 0; i < 64; ++i) ASSERT_EQ(Pixel(aOut, 8, i % 8, i / 8), c.aPixel) << std::hex << c.iModulation << " " << c.iColour;
  }
}

TEST_F(PVRTCDecoderTest, WordsSitAtTheirCentresInTwiddledOrder) {
  // 16 x 8 at 4 bits a pixel: 4 x 2 words. Word (x, y) lies at index (y & 1) | (x & 1) << 1 | (x >> 1) << 2
  // (the smaller dimension's bits interleaved, y's lower) and gets red 4 (x + 4 y), green 31 - 3 x.
  std::vector<Word> aWords(8);
  for (unsigned int y = 0; y < 2; ++y)
    for (unsigned int x = 0; x < 4; ++x)
      aWords[(y & 1) | (x & 1) << 1 | (x >> 1) << 2] = {0, OpaqueA(x + 4 * y, 31 - 3 * x, 0) | OpaqueB(0, 0, 0)};
  Bytes aData = Words(aWords);
  Bytes aOut(16 * 8 * 4);
  ASSERT_TRUE(DecodePVRTC(aOut.data(), aData.data(), false, 16, 8));
  auto Widen = [](unsigned v) { return (unsigned char)(v << 3 | v >> 2); };
  for (unsigned int y = 0; y < 2; ++y)
    for (unsigned int x = 0; x < 4; ++x)
      EXPECT_EQ(Pixel(aOut, 16, x * 4 + 2, y * 4 + 2), (Bytes{Widen(x + 4 * y), Widen(31 - 3 * x), 0, 255})) << x << "," << y;
  // Half way between the first two words' centres: red 0 and 1, green 31 and 28, in fixed point.
  auto Half = [](unsigned p, unsigned q) {
    unsigned v = 8 * (p + q);
    return (unsigned char)((v >> 6) + (v >> 1));
  };
  EXPECT_EQ(Pixel(aOut, 16, 4, 2), (Bytes{Half(0, 1), Half(31, 28), 0, 255}));
}

TEST_F(PVRTCDecoderTest, TwoBitModesOfOneBitOrInterpolatedNeighbours) {
  std::uint32_t const iRedGreen = OpaqueA(31, 0, 0) | OpaqueB(0, 31, 0);
  Bytes const kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kHalf = {127, 127, 0, 255};
  // Stored values: rows 0 and 2 at 3, rows 1 and 3 at 0. Bit 0 (kept from bit 1) flags a mode of
  // one direction, bit 20 (then kept from bit 21) says vertical.
  struct Case {
    std::uint32_t iModulation, iColour;
    Bytes aStored, aBetween;  // pixels (4, 2) and (5, 2)
  } const kCases[] = {
      {0xAAAAAAAA, iRedGreen, kRed, kGreen},        // one bit a pixel: 0 or 8
      {0x00FF00FE, iRedGreen | 1, kGreen, kHalf},   // both directions
      {0x00EF00FF, iRedGreen | 1, kGreen, kGreen},  // horizontal: the row's stored values
      {0x00FF00FF, iRedGreen | 1, kGreen, kRed},    // vertical: the rows above and below
  };
  for (Case const& c : kCases) {
    Bytes aData = Words(std::vector<Word>(4, {c.iModulation, c.iColour}));
    Bytes aOut(16 * 8 * 4);
    ASSERT_TRUE(DecodePVRTC(aOut.data(), aData.data(), true, 16, 8));
    EXPECT_EQ(Pixel(aOut, 16, 4, 2), c.aStored) << std::hex << c.iModulation;
    EXPECT_EQ(Pixel(aOut, 16, 5, 2), c.aBetween) << std::hex << c.iModulation;
  }
}

TEST_F(PVRTCDecoderTest, SmallImagesReadTwoWordsEachWayAndPowersOfTwoOnly) {
  struct Case {
    unsigned int w, h;
    bool b2Bit;
    unsigned int iSize;
  } const kCases[] = {{4, 4, false, 32},  {8, 8, false, 32},  {16, 16, false, 128}, {1, 1, false, 32},
                      {8, 4, true, 32},   {32, 32, true, 256}, {12, 8, false, 0},    {0, 8, false, 0},
                      {8, 6, true, 0}};
  for (Case const& c : kCases) EXPECT_EQ(GetPVRTCDataSize(c.w, c.h, c.b2Bit), c.iSize) << c.w << "x" << c.h;

  // 4 x 4 still reads 2 x 2 words: the first word's centre is pixel (2, 2), and nothing is written
  // past the sixteen pixels.
  std::vector<Word> aWords(4, {0, OpaqueA(0, 0, 0) | OpaqueB(0, 0, 0)});
  aWords[0].iColour = OpaqueA(31, 31, 16) | OpaqueB(0, 0, 0);
  Bytes aData = Words(aWords);
  Bytes aOut(4 * 4 * 4 + 8, 0xEE);
  ASSERT_TRUE(DecompressPVRTC(aData.data(), false, 4, 4, aOut.data()));
  EXPECT_EQ(Pixel(aOut, 4, 2, 2), (Bytes{255, 255, 17 << 3 | 17 >> 2, 255}));
  EXPECT_EQ(Bytes(aOut.end() - 8, aOut.end()), Bytes(8, 0xEE));
  EXPECT_FALSE(DecodePVRTC(aOut.data(), aData.data(), false, 12, 4));
  EXPECT_FALSE(DecodePVRTC(aOut.data(), nullptr, false, 4, 4));
}

}  // namespace
