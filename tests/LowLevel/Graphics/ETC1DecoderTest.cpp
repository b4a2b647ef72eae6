/*
 * Decodes ETC1 images to four bytes a pixel and compares each pixel with what the image utilities'
 * decoder gives for its 4x4 block. Sizes that are not multiples of 4 check that partial blocks are
 * read whole but written only inside the image.
 */
#include "LowLevel/Graphics/ETC1Decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "LowLevel/Core/ImageUtils.h"

using namespace Veldra::EngineCore;

namespace {

using Bytes = std::vector<unsigned char>;

// Two blocks: individual colours with mixed indices, and a flipped differential one.
Bytes const kIndividual = {0x8F, 0x40, 0x2F, 0x1C, 0x01, 0x06, 0x81, 0x14};
Bytes const kDifferential = {0x57, 0x03, 0x80, 0x2B, 0, 0, 0, 0};

TEST(ETC1DecoderTest, ImagesOfWholeAndPartialBlocksWithOpaqueAlpha) {
  struct Case {
    unsigned int w, h;
    unsigned int iRead;
  } const kCases[] = {{4, 4, 8}, {8, 4, 16}, {8, 8, 32}, {2, 2, 8}, {6, 5, 32}, {1, 7, 16}};
  // Four blocks of 8 bytes, enough for the largest case. The two kinds alternate, so a block taken
  // from the wrong place usually shows.
  Bytes aBlocks;
  for (int i = 0; i < 2; ++i) {
    aBlocks.insert(aBlocks.end(), kIndividual.begin(), kIndividual.end());
    aBlocks.insert(aBlocks.end(), kDifferential.begin(), kDifferential.end());
  }
  for (Case const& c : kCases) {
    unsigned int w = c.w, h = c.h;
    // The 16 bytes behind the image keep 0xEE unless the decoder writes past its end.
    Bytes aOut(w * h * 4 + 16, 0xEE);
    // The return value is the bytes read, with blocks rounded up both ways: 6x5 takes 2 * 2
    // blocks, 32 bytes.
    EXPECT_EQ(DecompressETC1Image(aBlocks.data(), w, h, aOut.data()), c.iRead) << c.w << "x" << c.h;
    // The call must leave both dimensions as they were; 6x5 packs to 605.
    EXPECT_EQ(w * 100 + h, c.w * 100 + c.h);
    EXPECT_EQ(Bytes(aOut.end() - 16, aOut.end()), Bytes(16, 0xEE)) << c.w << "x" << c.h;
    // Each pixel is that of its block, as the image utilities' decoder gives it, with alpha 255.
    unsigned int const iBlocksX = (c.w + 3) / 4;
    for (unsigned int y = 0; y < c.h; ++y) {
      for (unsigned int x = 0; x < c.w; ++x) {
        Bytes aBlock(16 * 3);
        ImageUtils::DecompressETC1(4, 4, aBlocks.data() + ((y / 4) * iBlocksX + x / 4) * 8, aBlock.data());
        unsigned char const* pExpected = &aBlock[((y % 4) * 4 + x % 4) * 3];
        unsigned char const* pPixel = &aOut[(y * c.w + x) * 4];
        ASSERT_EQ(Bytes(pPixel, pPixel + 4), (Bytes{pExpected[0], pExpected[1], pExpected[2], 255}))
            << c.w << "x" << c.h << " at " << x << "," << y;
      }
    }
  }
  // A width of zero has no blocks, so nothing is read.
  unsigned int w = 0, h = 4;
  Bytes aOut(64);
  EXPECT_EQ(DecompressETC1Image(aBlocks.data(), w, h, aOut.data()), 0u);
}

}  // namespace
