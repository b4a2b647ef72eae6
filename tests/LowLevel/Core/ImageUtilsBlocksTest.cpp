#include <gtest/gtest.h>

#include <vector>

#include "LowLevel/Core/ImageUtils.h"

using Veldra::EngineCore::ImageUtils;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Pixel(Bytes const& a, unsigned int iWidth, unsigned int n, unsigned int x, unsigned int y) {
  return Bytes(a.begin() + (y * iWidth + x) * n, a.begin() + (y * iWidth + x + 1) * n);
}

TEST(ImageBlocksTest, Dxt1PalettesOfFourColoursOrThreeAndBlack) {
  // c0 red 0xF800 > c1 blue 0x001F: four colours; first row indices 0, 1, 2, 3.
  Bytes aOut(16 * 3);
  Bytes const aFour = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
  ASSERT_TRUE(ImageUtils::DecompressDXT1(4, 4, aFour.data(), aOut.data()));
  EXPECT_EQ(Pixel(aOut, 4, 3, 0, 0), (Bytes{248, 0, 0}));
  EXPECT_EQ(Pixel(aOut, 4, 3, 1, 0), (Bytes{0, 0, 248}));
  EXPECT_EQ(Pixel(aOut, 4, 3, 2, 0), (Bytes{(2 * 248 + 1) / 3, 0, (248 + 1) / 3}));
  EXPECT_EQ(Pixel(aOut, 4, 3, 3, 0), (Bytes{(248 + 1) / 3, 0, (2 * 248 + 1) / 3}));
  EXPECT_EQ(Pixel(aOut, 4, 3, 3, 3), (Bytes{248, 0, 0}));
  // c0 = c1, green 0x07E0: index 2 is that colour, index 3 black.
  Bytes const aThree = {0xE0, 0x07, 0xE0, 0x07, 0xE4, 0, 0, 0};
  ASSERT_TRUE(ImageUtils::DecompressDXT1(4, 4, aThree.data(), aOut.data()));
  EXPECT_EQ(Pixel(aOut, 4, 3, 2, 0), (Bytes{0, 252, 0}));
  EXPECT_EQ(Pixel(aOut, 4, 3, 3, 0), (Bytes{0, 0, 0}));
  // 5 x 5: four blocks, 25 pixels written and no more.
  Bytes aBlocks;
  for (int i = 0; i < 4; ++i) aBlocks.insert(aBlocks.end(), aFour.begin(), aFour.end());
  Bytes aSmall(25 * 3 + 8, 0xEE);
  ASSERT_TRUE(ImageUtils::DecompressDXT1(5, 5, aBlocks.data(), aSmall.data()));
  EXPECT_EQ(Pixel(aSmall, 5, 3, 4, 0), (Bytes{248, 0, 0}));
  EXPECT_EQ(Pixel(aSmall, 5, 3, 4, 4), (Bytes{248, 0, 0}));
  EXPECT_EQ(Bytes(aSmall.begin() + 75, aSmall.end()), Bytes(8, 0xEE));
  EXPECT_FALSE(ImageUtils::DecompressDXT1(0, 4, aFour.data(), aOut.data()));
  EXPECT_FALSE(ImageUtils::DecompressDXT1(4, 4, nullptr, aOut.data()));
}

TEST(ImageBlocksTest, Dxt3AndDxt5Alphas) {
  // DXT3: nibbles 0, 1, 2, 3 along the first row are alphas 0, 17, 34, 51; its colours always four,
  // so c0 = c1 gives that colour at index 3 too.
  Bytes aDXT3 = {0x10, 0x32, 0, 0, 0, 0, 0, 0xF0, 0xE0, 0x07, 0xE0, 0x07, 0xC0, 0, 0, 0};
  Bytes aOut(16 * 4);
  ASSERT_TRUE(ImageUtils::DecompressDXT3(4, 4, aDXT3.data(), aOut.data()));
  EXPECT_EQ(Pixel(aOut, 4, 4, 0, 0), (Bytes{0, 252, 0, 0}));
  EXPECT_EQ(Pixel(aOut, 4, 4, 1, 0), (Bytes{0, 252, 0, 17}));
  EXPECT_EQ(Pixel(aOut, 4, 4, 3, 0), (Bytes{0, 252, 0, 51}));
  EXPECT_EQ(Pixel(aOut, 4, 4, 3, 3)[3], 255);

  struct Case {
    unsigned char a0, a1;
    Bytes aExpected;  // alphas of indices 0, 1, 2, 6, 7 on the first row's pixels 0 to 3 and the next row's first
  } const kCases[] = {
      {255, 0, {255, 0, (6 * 255 + 3) / 7, (2 * 255 + 3) / 7, (255 + 3) / 7}},
      {0, 255, {0, 255, (255 + 2) / 5, 0, 255}},
      {200, 100, {200, 100, (6 * 200 + 100 + 3) / 7, (2 * 200 + 5 * 100 + 3) / 7, (200 + 6 * 100 + 3) / 7}},
  };
  for (Case const& c : kCases) {
    // Indices 0, 1, 2, 6 on the first row, 7 on the second row's first pixel: 3 bits each.
    unsigned long long iIndices = 0 | 1ull << 3 | 2ull << 6 | 6ull << 9 | 7ull << 12;
    Bytes aDXT5 = {c.a0, c.a1};
    for (int i = 0; i < 6; ++i) aDXT5.push_back((unsigned char)(iIndices >> (8 * i)));
    aDXT5.insert(aDXT5.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    ASSERT_TRUE(ImageUtils::DecompressDXT5(4, 4, aDXT5.data(), aOut.data()));
    Bytes aAlphas;
    for (unsigned int i : {0u, 1u, 2u, 3u}) aAlphas.push_back(aOut[i * 4 + 3]);
    aAlphas.push_back(aOut[4 * 4 + 3]);
    EXPECT_EQ(aAlphas, c.aExpected) << int(c.a0) << " " << int(c.a1);
    EXPECT_EQ(Pixel(aOut, 4, 4, 0, 0), (Bytes{248, 252, 248, c.a0}));
  }
}

TEST(ImageBlocksTest, Etc1IndividualAndDifferentialBlocks) {
  // Individual: left (8, 4, 2) x 17 with table 0 (2, 8), right (15, 0, 15) x 17 with table 7
  // (47, 183). Indices: (1, 0) +8, (0, 1) -2, (0, 2) -8, (2, 0) -183, (3, 3) +183, the rest +small.
  Bytes const aIndividual = {0x8F, 0x40, 0x2F, 0x1C, 0x01, 0x06, 0x81, 0x14};
  Bytes aOut(16 * 3);
  ASSERT_TRUE(ImageUtils::DecompressETC1(4, 4, aIndividual.data(), aOut.data()));
  struct Expect {
    unsigned int x, y;
    Bytes aPixel;
  } const kIndividual[] = {{0, 0, {138, 70, 36}}, {1, 0, {144, 76, 42}}, {0, 1, {134, 66, 32}}, {0, 2, {128, 60, 26}},
                           {2, 0, {72, 0, 72}},   {3, 3, {255, 183, 255}}, {3, 0, {255, 47, 255}}, {1, 3, {138, 70, 36}}};
  for (Expect const& e : kIndividual) EXPECT_EQ(Pixel(aOut, 4, 3, e.x, e.y), e.aPixel) << e.x << "," << e.y;

  // Differential and flipped: red 10 and 10 - 1, green 0 and 3, blue 16 and 16 (5 bits widened),
  // tables 1 (5, 17) above and 2 (9, 29) below, every index +small.
  Bytes const aDifferential = {0x57, 0x03, 0x80, 0x2B, 0, 0, 0, 0};
  ASSERT_TRUE(ImageUtils::DecompressETC1(4, 4, aDifferential.data(), aOut.data()));
  EXPECT_EQ(Pixel(aOut, 4, 3, 3, 1), (Bytes{82 + 5, 0 + 5, 132 + 5}));
  EXPECT_EQ(Pixel(aOut, 4, 3, 0, 2), (Bytes{74 + 9, 24 + 9, 132 + 9}));

  // 6 x 5: one whole block; the partial ones are not decoded.
  Bytes aEdge(6 * 5 * 3, 0xEE);
  Bytes aBlocks = aDifferential;
  aBlocks.insert(aBlocks.end(), aIndividual.begin(), aIndividual.end());
  ASSERT_TRUE(ImageUtils::DecompressETC1(6, 5, aBlocks.data(), aEdge.data()));
  EXPECT_EQ(Pixel(aEdge, 6, 3, 3, 3), (Bytes{83, 33, 141}));
  EXPECT_EQ(Pixel(aEdge, 6, 3, 4, 0), (Bytes{0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Pixel(aEdge, 6, 3, 0, 4), (Bytes{0xEE, 0xEE, 0xEE}));
}

TEST(ImageBlocksTest, R5G6B5PacksAndUnpacksWithoutReplication) {
  Bytes const aSource = {255, 255, 255, 9, 8, 4, 2, 7, 0, 16, 128, 31, 7};
  unsigned short aPacked[3] = {};
  ASSERT_TRUE(ImageUtils::CompressR5G6B5(3, 1, 4, aSource.data(), aPacked));
  EXPECT_EQ(aPacked[0], 0xFFFF);
  EXPECT_EQ(aPacked[1], (8 / 8) << 11 | (4 / 4) << 5 | 2 / 8);
  EXPECT_EQ(aPacked[2], 0 << 11 | (16 / 4) << 5 | 128 / 8);
  Bytes aOut(3 * 4, 0xEE);
  unsigned short const aValues[3] = {0xFFFF, 0x0000, 0x8410};
  ASSERT_TRUE(ImageUtils::DecompressR5G6B5(3, 1, 4, aValues, aOut.data()));
  EXPECT_EQ(aOut, (Bytes{248, 252, 248, 0xEE, 0, 0, 0, 0xEE, 128, 128, 128, 0xEE}));
  EXPECT_TRUE(ImageUtils::DecompressR5G6B5(0, 5, 4, aValues, aOut.data()));
  EXPECT_TRUE(ImageUtils::CompressR5G6B5(5, 0, 4, aSource.data(), aPacked));
  EXPECT_EQ(aOut[0], 248);
}

}  // namespace
