#include "LowLevel/Core/ImageUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "Support/ImageFiles.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

using Veldra::EngineCore::Buffer;
using Veldra::EngineCore::ImageUtils;
using Veldra::EngineCore::String;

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

TEST_F(ImageUtilsTest, TargaBoundHoldsANoisyRowOfAnyWidth) {
  // Every row all raw packets: one header for every 128 pixels. (4 w + 2) h + 128 is too small from
  // 384 pixels a row on.
  Bytes aNoise = Veldra::Testing::Pattern(1024, 64, 4);
  unsigned int const iBound = ImageUtils::GetCompressedTGABound(1024, 64, 4);
  EXPECT_EQ(iBound, 18u + 64 * (1024 * 4 + 8));
  Bytes aOut(iBound);
  unsigned int iSize = (4 * 1024 + 2) * 64 + 128;
  EXPECT_FALSE(ImageUtils::CompressTGA(1024, 64, 4, aNoise.data(), aOut.data(), iSize, true, false));
  iSize = iBound;
  EXPECT_TRUE(ImageUtils::CompressTGA(1024, 64, 4, aNoise.data(), aOut.data(), iSize, true, false));
  EXPECT_EQ(iSize, iBound);
  EXPECT_EQ(ImageUtils::GetCompressedTGABound(65535, 65535, 4), 0u);
}

TEST_F(ImageUtilsTest, WrittenFilesDecodeBack) {
  Veldra::Testing::TempFolder oTemp;
  auto Path = [&](char const* p) { return String(oTemp.Path(p).c_str()); };
  auto Read = [&](char const* p) {
    std::string s = oTemp.Read(p);
    return Bytes(s.begin(), s.end());
  };
  Bytes const aRGBA = Veldra::Testing::Pattern(9, 4, 4);
  for (bool bRunLength : {false, true}) {
    ASSERT_TRUE(ImageUtils::WriteTGA(Path("a.tga"), 9, 4, 4, aRGBA.data(), bRunLength, false));
    Bytes aFile = Read("a.tga");
    Bytes aBack(aRGBA.size());
    ASSERT_TRUE(ImageUtils::DecompressTGA(aFile.data(), unsigned(aFile.size()), 9, 4, aBack.data()));
    EXPECT_EQ(aBack, aRGBA) << bRunLength;
  }

  // JPEG from blue-first pixels comes back red first, within the loss.
  Bytes aRGB(64 * 32 * 3), aBGR(aRGB.size());
  for (std::size_t i = 0; i < 64 * 32; ++i) {
    aRGB[i * 3] = (unsigned char)(i % 64 * 4);
    aRGB[i * 3 + 1] = (unsigned char)(i / 64 * 8);
    aRGB[i * 3 + 2] = 60;
    aBGR[i * 3] = 60, aBGR[i * 3 + 1] = aRGB[i * 3 + 1], aBGR[i * 3 + 2] = aRGB[i * 3];
  }
  ASSERT_TRUE(ImageUtils::WriteJPG(Path("a.jpg"), 64, 32, 3, aBGR.data(), 95, true));
  Bytes aFile = Read("a.jpg");
  Bytes aBack(aRGB.size());
  ASSERT_TRUE(ImageUtils::DecompressJPG(aFile.data(), unsigned(aFile.size()), 64, 32, aBack.data()));
  for (std::size_t i = 0; i < aBack.size(); ++i) ASSERT_NEAR(aBack[i], aRGB[i], 8) << i;
  EXPECT_FALSE(ImageUtils::WriteJPG(Path("b.jpg"), 64, 32, 4, aRGBA.data(), 95, false));
  // A picture smaller than its headers still fits.
  EXPECT_TRUE(ImageUtils::WriteJPG(Path("c.jpg"), 1, 1, 3, aRGB.data(), 90, false));

  // BMP: 24 bits from pixels 4 bytes apart; rows padded, given back from the top.
  ASSERT_TRUE(ImageUtils::WriteBMP(Path("a.bmp"), 9, 4, 4, aRGBA.data()));
  aFile = Read("a.bmp");
  ASSERT_EQ(aFile.size(), 54u + 4 * 28);
  EXPECT_EQ(aFile[28], 24);
  Bytes aTopDown(9 * 4 * 3);
  ASSERT_TRUE(ImageUtils::DecompressBMP(aFile.data(), unsigned(aFile.size()), 9, 4, aTopDown.data()));
  for (unsigned int y = 0; y < 4; ++y)
    for (unsigned int x = 0; x < 9; ++x)
      for (unsigned int c = 0; c < 3; ++c)
        ASSERT_EQ(aTopDown[((3 - y) * 9 + x) * 3 + c], aRGBA[(y * 9 + x) * 4 + 2 - c]) << x << "," << y;
  // One pixel wide: rows of 3 bytes and a zero.
  ASSERT_TRUE(ImageUtils::WriteBMP(Path("thin.bmp"), 1, 2, 3, aRGB.data()));
  aFile = Read("thin.bmp");
  EXPECT_EQ(Bytes(aFile.begin() + 54, aFile.end()), (Bytes{60, 0, 0, 0, 60, 0, 4, 0}));
  EXPECT_FALSE(ImageUtils::WriteBMP(Path("step.bmp"), 2, 2, 2, aRGB.data()));

  ASSERT_TRUE(ImageUtils::WritePPM(Path("a.ppm"), 3, 2, 0, aRGB.data()));
  aFile = Read("a.ppm");
  Bytes aExpected = {'P', '6', '\n', '3', ' ', '2', '\n', '2', '5', '5', '\n'};
  aExpected.insert(aExpected.end(), aRGB.begin(), aRGB.begin() + 18);
  EXPECT_EQ(aFile, aExpected);

  // Nothing is left where the file cannot be written.
  EXPECT_FALSE(ImageUtils::WriteTGA(Path("missing/a.tga"), 9, 4, 4, aRGBA.data(), true, false));
  EXPECT_FALSE(ImageUtils::WritePPM(Path("missing/a.ppm"), 3, 2, 0, aRGB.data()));
  EXPECT_FALSE(oTemp.Exists("missing"));
}

TEST_F(ImageUtilsTest, ConvertReordersEveryLayoutItTakes) {
  // One pixel of red 1, green 2, blue 3, alpha 4 (ignored bytes 9) in each format.
  Bytes const kPixels[11] = {{},           {1, 2, 3},    {3, 2, 1},    {1, 2, 3, 4}, {1, 2, 3, 9}, {3, 2, 1, 4},
                             {3, 2, 1, 9}, {4, 1, 2, 3}, {9, 1, 2, 3}, {4, 3, 2, 1}, {9, 3, 2, 1}};
  for (int iSource = 0; iSource <= 11; ++iSource) {
    for (int iDest = 0; iDest <= 11; ++iDest) {
      bool bKnown = iSource >= 1 && iSource <= 10 && iDest >= 1 && iDest <= 10;
      bool bTaken = bKnown && (iSource == iDest || iSource <= 3 || (iSource >= 7 && iDest != 5 && iDest != 6));
      Bytes aIn = bKnown ? kPixels[iSource] : Bytes(4, 1);
      aIn.insert(aIn.end(), aIn.begin(), aIn.end());  // two pixels
      Bytes aOut(8, 0xEE);
      EXPECT_EQ(ImageUtils::Convert(2, 1, aIn.data(), ImageUtils::PixelFormat(iSource), aOut.data(),
                                    ImageUtils::PixelFormat(iDest)),
                bTaken)
          << iSource << " to " << iDest;
      if (!bTaken) {
        EXPECT_EQ(aOut, Bytes(8, 0xEE)) << iSource << " to " << iDest;
        continue;
      }
      // The destination's fourth byte: 255 from 3-byte pixels, else the source's fourth.
      unsigned char iFourth = iSource <= 2 ? 255 : (iSource == 4 || iSource == 6 || iSource == 8 || iSource == 10) ? 9 : 4;
      Bytes aExpected = kPixels[iDest];
      for (unsigned char& b : aExpected)
        if (b == 4 || b == 9) b = iFourth;
      if (iSource == iDest) aExpected = kPixels[iSource];
      aExpected.insert(aExpected.end(), aExpected.begin(), aExpected.end());
      aOut.resize(aExpected.size());
      EXPECT_EQ(aOut, aExpected) << iSource << " to " << iDest;
    }
  }
  // In one buffer, growing and shrinking, the result is that of two buffers.
  Bytes const aRGB = Veldra::Testing::Pattern(5, 3, 3);
  Bytes aSeparate(5 * 3 * 4), aInPlace(5 * 3 * 4);
  std::copy(aRGB.begin(), aRGB.end(), aInPlace.begin());
  ASSERT_TRUE(ImageUtils::Convert(5, 3, aRGB.data(), ImageUtils::kPixelFormatR8G8B8, aSeparate.data(), ImageUtils::kPixelFormatA8B8G8R8));
  ASSERT_TRUE(ImageUtils::Convert(5, 3, aInPlace.data(), ImageUtils::kPixelFormatR8G8B8, aInPlace.data(), ImageUtils::kPixelFormatA8B8G8R8));
  EXPECT_EQ(aInPlace, aSeparate);
  Bytes aBack(5 * 3 * 3);
  ASSERT_TRUE(ImageUtils::Convert(5, 3, aSeparate.data(), ImageUtils::kPixelFormatA8B8G8R8, aBack.data(), ImageUtils::kPixelFormatR8G8B8));
  ASSERT_TRUE(ImageUtils::Convert(5, 3, aInPlace.data(), ImageUtils::kPixelFormatA8B8G8R8, aInPlace.data(), ImageUtils::kPixelFormatR8G8B8));
  EXPECT_EQ(Bytes(aInPlace.begin(), aInPlace.begin() + 45), aBack);
  EXPECT_EQ(aBack, aRGB);
  EXPECT_FALSE(ImageUtils::Convert(5, 3, nullptr, ImageUtils::kPixelFormatR8G8B8, aBack.data(), ImageUtils::kPixelFormatB8G8R8));
}

TEST_F(ImageUtilsTest, BitBltBlendsByAlphaAndClips) {
  // Half-transparent red (alpha 128) over opaque blue, blue first with alpha.
  Bytes aDest = {255, 0, 0, 255};
  Bytes const aRed = {0, 0, 255, 128};
  ImageUtils::BitBlt(1, 1, ImageUtils::kPixelFormatB8G8R8A8, aRed.data(), 0, 0, 1, 1, ImageUtils::kPixelFormatB8G8R8A8,
                     aDest.data());
  int t = 127 * 255 / 255, u = 128 + t;
  float w = float(t) / float(u), v = 128.0f / float(u);
  EXPECT_EQ(aDest, (Bytes{(unsigned char)int(255.0f * w), 0, (unsigned char)int(255.0f * v), 255}));

  // 2 x 2 red first with alpha (transparent, opaque, half, opaque) placed at (-1, 1) on a 2 x 2 blue
  // first image: only the source's pixel (1, 0) lands, on (0, 1); its second row falls below.
  Bytes const aSource = {10, 20, 30, 0, 40, 50, 60, 255, 70, 80, 90, 128, 100, 110, 120, 255};
  Bytes aCanvas(2 * 2 * 4, 7);
  for (int i = 0; i < 4; ++i) aCanvas[i * 4 + 3] = i == 2 ? 0 : 200;
  ImageUtils::BitBlt(2, 2, ImageUtils::kPixelFormatR8G8B8A8, aSource.data(), -1, 1, 2, 2, ImageUtils::kPixelFormatB8G8R8A8,
                     aCanvas.data());
  // Source (1, 0), opaque, to destination (0, 1) over alpha 0: written as it is, blue first.
  EXPECT_EQ(Bytes(aCanvas.begin() + 8, aCanvas.begin() + 12), (Bytes{60, 50, 40, 255}));
  EXPECT_EQ(Bytes(aCanvas.begin(), aCanvas.begin() + 8), (Bytes{7, 7, 7, 200, 7, 7, 7, 200}));
  EXPECT_EQ(Bytes(aCanvas.begin() + 12, aCanvas.end()), (Bytes{7, 7, 7, 200}));
  // A transparent source pixel is skipped; 3-byte blue-first sources are opaque.
  Bytes aPlain = {1, 2, 3};
  ImageUtils::BitBlt(1, 1, ImageUtils::kPixelFormatR8G8B8A8, aSource.data(), 0, 0, 2, 2, ImageUtils::kPixelFormatB8G8R8A8,
                     aCanvas.data());
  EXPECT_EQ(Bytes(aCanvas.begin(), aCanvas.begin() + 4), (Bytes{7, 7, 7, 200}));
  ImageUtils::BitBlt(1, 1, ImageUtils::kPixelFormatB8G8R8, aPlain.data(), 1, 0, 2, 2, ImageUtils::kPixelFormatB8G8R8A8,
                     aCanvas.data());
  EXPECT_EQ(Bytes(aCanvas.begin() + 4, aCanvas.begin() + 8), (Bytes{1, 2, 3, 255}));
  // Formats other than 2, 3 and 5 take no part.
  ImageUtils::BitBlt(1, 1, ImageUtils::kPixelFormatR8G8B8, aPlain.data(), 0, 0, 2, 2, ImageUtils::kPixelFormatB8G8R8A8,
                     aCanvas.data());
  EXPECT_EQ(Bytes(aCanvas.begin(), aCanvas.begin() + 4), (Bytes{7, 7, 7, 200}));
}

TEST_F(ImageUtilsTest, FlipMirrorsRowsOrColumns) {
  Bytes aPixels = {'a', 'b', 'c', 'd', 'e', 'f'};
  ImageUtils::Flip(2, 3, 1, aPixels.data(), true);
  EXPECT_EQ(aPixels, (Bytes{'e', 'f', 'c', 'd', 'a', 'b'}));
  ImageUtils::Flip(3, 1, 2, aPixels.data(), false);
  EXPECT_EQ(aPixels, (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
  ImageUtils::Flip(2, 3, 1, aPixels.data(), false);
  EXPECT_EQ(aPixels, (Bytes{'b', 'a', 'd', 'c', 'f', 'e'}));
  ImageUtils::Flip(1, 6, 1, aPixels.data(), false);
  EXPECT_EQ(aPixels, (Bytes{'b', 'a', 'd', 'c', 'f', 'e'}));
}

}  // namespace
