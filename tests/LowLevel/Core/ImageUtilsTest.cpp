#include "LowLevel/Core/ImageUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Support/MemoryBaseline.h"

using Veldra::EngineCore::ImageUtils;

namespace {

using ImageUtilsTest = Veldra::Testing::MemoryBaselineTest;
using Bytes = std::vector<unsigned char>;

// One 3-byte pixel per letter: letter k is (k, 2k, 3k).
Bytes RowOf(char const* pLetters) {
  Bytes aRow;
  for (char const* p = pLetters; *p; ++p) {
    unsigned char k = static_cast<unsigned char>(*p - 'A' + 1);
    aRow.insert(aRow.end(), {k, static_cast<unsigned char>(2 * k), static_cast<unsigned char>(3 * k)});
  }
  return aRow;
}

Bytes CompressTGA(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel, Bytes const& aPixels,
                  bool bRunLength, bool bAlreadyBGR) {
  Bytes aOut(18 + iHeight * (iWidth * (iBytesPerPixel + 1) + 2));
  unsigned int iSize = static_cast<unsigned int>(aOut.size());
  EXPECT_TRUE(ImageUtils::CompressTGA(iWidth, iHeight, iBytesPerPixel, aPixels.data(), aOut.data(), iSize, bRunLength,
                                      bAlreadyBGR));
  aOut.resize(iSize);
  return aOut;
}

TEST_F(ImageUtilsTest, TargaRunsAndRawPacketsFollowTheRow) {
  // A B C C D: raw A B, a run of two C, raw D; pixels blue first.
  Bytes aOut = CompressTGA(5, 1, 3, RowOf("ABCCD"), true, false);
  Bytes const aExpected = {0x01, 3, 2, 1, 6, 4, 2, 0x81, 9, 6, 3, 0x00, 12, 8, 4};
  ASSERT_EQ(aOut.size(), 18 + aExpected.size());
  EXPECT_EQ(aOut[2], 10);
  EXPECT_EQ(aOut[12] | (aOut[13] << 8), 5);
  EXPECT_EQ(aOut[14] | (aOut[15] << 8), 1);
  EXPECT_EQ(aOut[16], 24);
  EXPECT_EQ(aOut[17], 0);
  EXPECT_EQ(Bytes(aOut.begin() + 18, aOut.end()), aExpected);

  // 300 equal pixels: runs of 128, 128 and 44.
  Bytes aSame(300 * 4, 7);
  aOut = CompressTGA(300, 1, 4, aSame, true, true);
  ASSERT_EQ(aOut.size(), 18u + 3 * 5);
  EXPECT_EQ(aOut[18], 0x80 | 127);
  EXPECT_EQ(aOut[23], 0x80 | 127);
  EXPECT_EQ(aOut[28], 0x80 | 43);

  // 130 different pixels: raw packets of 128 and 2; packets stop at the row's end.
  Bytes aRamp;
  for (unsigned int i = 0; i < 2 * 130; ++i) aRamp.insert(aRamp.end(), {uint8_t(i), uint8_t(i >> 8), 0});
  aOut = CompressTGA(130, 2, 3, aRamp, true, true);
  ASSERT_EQ(aOut.size(), 18u + 2 * (2 + 130 * 3));
  EXPECT_EQ(aOut[18], 127);
  EXPECT_EQ(aOut[18 + 1 + 128 * 3], 1);
  EXPECT_EQ(aOut[18 + 2 + 130 * 3], 127);
}

TEST_F(ImageUtilsTest, TargaWithoutRunLengthCopiesOrReordersPixels) {
  Bytes aPixels = RowOf("ABCD");
  Bytes aOut = CompressTGA(2, 2, 3, aPixels, false, true);
  EXPECT_EQ(aOut[2], 2);
  EXPECT_EQ(Bytes(aOut.begin() + 18, aOut.end()), aPixels);
  aOut = CompressTGA(2, 2, 3, aPixels, false, false);
  EXPECT_EQ(aOut[18], aPixels[2]);
  EXPECT_EQ(aOut[20], aPixels[0]);
}

TEST_F(ImageUtilsTest, TargaRefusesOtherPixelSizesAndNeverWritesPastTheOutput) {
  Bytes aPixels(64 * 4, 0);
  for (unsigned int i = 0; i < aPixels.size(); ++i) aPixels[i] = static_cast<unsigned char>(i * 37);
  Bytes aOut(18 + 64 * 5 + 16, 0xEE);
  unsigned int iSize = static_cast<unsigned int>(aOut.size());
  EXPECT_FALSE(ImageUtils::CompressTGA(64, 1, 2, aPixels.data(), aOut.data(), iSize, true, false));
  EXPECT_FALSE(ImageUtils::CompressTGA(70000, 1, 3, aPixels.data(), aOut.data(), iSize, true, false));
  // Too small by one byte: refused, and the bytes after the given capacity are untouched.
  unsigned int iNeeded = 18 + 1 + 64 * 4;
  iSize = iNeeded - 1;
  EXPECT_FALSE(ImageUtils::CompressTGA(64, 1, 4, aPixels.data(), aOut.data(), iSize, true, false));
  for (unsigned int i = iNeeded - 1; i < aOut.size(); ++i) ASSERT_EQ(aOut[i], 0xEE) << i;
  iSize = iNeeded;
  EXPECT_TRUE(ImageUtils::CompressTGA(64, 1, 4, aPixels.data(), aOut.data(), iSize, true, false));
  EXPECT_EQ(iSize, iNeeded);
}

TEST_F(ImageUtilsTest, JpegThatDoesNotFitAnswersFalseWithinItsBuffer) {
  Bytes aPixels(16 * 16 * 3, 200);
  Bytes aOut(4096, 0xEE);
  unsigned int iSize = 100;
  EXPECT_FALSE(ImageUtils::CompressJPG(16, 16, 3, aPixels.data(), aOut.data(), iSize, 90, false));
  for (unsigned int i = 100; i < aOut.size(); ++i) ASSERT_EQ(aOut[i], 0xEE) << i;
  iSize = static_cast<unsigned int>(aOut.size());
  EXPECT_FALSE(ImageUtils::CompressJPG(16, 16, 4, aPixels.data(), aOut.data(), iSize, 90, false));
  ASSERT_TRUE(ImageUtils::CompressJPG(16, 16, 3, aPixels.data(), aOut.data(), iSize, 90, false));
  ASSERT_GT(iSize, 4u);
  EXPECT_EQ(aOut[0], 0xFF);
  EXPECT_EQ(aOut[1], 0xD8);
  EXPECT_EQ(aOut[iSize - 2], 0xFF);
  EXPECT_EQ(aOut[iSize - 1], 0xD9);
}

TEST_F(ImageUtilsTest, ResampleAveragesBlocksAtHalfSizeAndFourSamplesOtherwise) {
  // 4 x 2 one-channel source to 2 x 1: two 2 x 2 blocks.
  Bytes aSource = {10, 20, 100, 101, 30, 40, 102, 103};
  Bytes aDest(2);
  ImageUtils::Resample(4, 2, 1, aSource.data(), 2, 1, aDest.data(), 0);
  EXPECT_EQ(aDest, (Bytes{25, 101}));

  // 3 x 2 to 2 x 2: ratio 1.5 across, 1 down; samples clamp at the last column and row.
  aSource = {0, 40, 80, 120, 160, 200};
  aDest.assign(4, 0);
  ImageUtils::Resample(3, 2, 1, aSource.data(), 2, 2, aDest.data(), 0);
  // (0,0): 0, 40, 120, 160; (1,0): x = 1.5 -> 1 and 2: 40, 80, 160, 200; row 1 takes the last row twice.
  EXPECT_EQ(aDest, (Bytes{80, 120, 140, 180}));

  // A source row longer than the width is stepped by its own length.
  aSource = {10, 20, 99, 30, 40, 99};
  aDest.assign(1, 0);
  ImageUtils::Resample(2, 2, 1, aSource.data(), 1, 1, aDest.data(), 3);
  EXPECT_EQ(aDest[0], 25);
}

TEST_F(ImageUtilsTest, RotateTurnsAQuarterEitherWay) {
  // Rows in memory (bottom-up picture): a b c / d e f.
  Bytes aPixels = {'a', 'b', 'c', 'd', 'e', 'f'};
  ImageUtils::Rotate(3, 2, 1, aPixels.data(), true);
  EXPECT_EQ(aPixels, (Bytes{'c', 'f', 'b', 'e', 'a', 'd'}));
  aPixels = {'a', 'b', 'c', 'd', 'e', 'f'};
  ImageUtils::Rotate(3, 2, 1, aPixels.data(), false);
  EXPECT_EQ(aPixels, (Bytes{'d', 'a', 'e', 'b', 'f', 'c'}));
  // Back again with the exchanged size.
  ImageUtils::Rotate(2, 3, 1, aPixels.data(), true);
  EXPECT_EQ(aPixels, (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
}

}  // namespace
