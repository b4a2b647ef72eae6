// The camera pixel converters on small pictures whose every pixel is told apart: the byte orders of
// each source layout, the fixed-point YUV conversion at its ends, and the four orders of mirroring
// and flipping for whole pixels and for YUY2's pixel pairs.

#include "LowLevel/Video/VIDDeviceThread.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veldra::EngineCore {
namespace {

using Converter = void (*)(unsigned char const*, unsigned int, unsigned char*, bool, bool, unsigned int);

// The converter's output for the source: iPixels pixels of iTexel bytes and four bytes past them,
// all pre-filled with 0xEE so that an untouched byte shows.
std::vector<int> Convert(Converter f, std::vector<unsigned char> const& aSource, unsigned int iWidth, unsigned int iTexel,
                     unsigned int iPixels, bool bMirror = false, bool bFlip = false) {
  std::vector<unsigned char> aOut(std::size_t(iPixels) * iTexel + 4, 0xEE);
  f(aSource.data(), static_cast<unsigned int>(aSource.size()), aOut.data(), bMirror, bFlip, iWidth);
  return std::vector<int>(aOut.begin(), aOut.end());
}

TEST(VIDDeviceThreadTest, EachSourceLayoutGivesRedGreenBlueAndLeavesByteThree) {
  EXPECT_EQ(Convert(&VIDDeviceThread::RGB16ToRGB24, {0xFF, 0xFF}, 1, 3, 1), (std::vector<int>{0xF8, 0xFC, 0xF8, 0xEE, 0xEE, 0xEE, 0xEE}));
  // 0xF800 is pure red in 5-6-5; the word is little-endian.
  EXPECT_EQ(Convert(&VIDDeviceThread::RGB16ToRGBA32, {0x00, 0xF8}, 1, 4, 1), (std::vector<int>{0xF8, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Convert(&VIDDeviceThread::RGB24ToRGB24, {1, 2, 3}, 1, 3, 1), (std::vector<int>{3, 2, 1, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Convert(&VIDDeviceThread::RGB24ToRGB32, {1, 2, 3}, 1, 4, 1), (std::vector<int>{3, 2, 1, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Convert(&VIDDeviceThread::RGB24ToRGB32, {1, 2, 3}, 0, 4, 0), (std::vector<int>{0xEE, 0xEE, 0xEE, 0xEE}))
      << "a width of 0 converts nothing";
}

TEST(VIDDeviceThreadTest, YUY2GivesBlackAtY16AndTruncates235To254InEveryOrder) {
  for (bool bMirror : {false, true}) {
    for (bool bFlip : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mirror " << bMirror << " flip " << bFlip);
      EXPECT_EQ(Convert(&VIDDeviceThread::YUY2ToRGBA32, {16, 128, 235, 128}, 2, 4, 2, bMirror, bFlip),
                bMirror ? (std::vector<int>{254, 254, 254, 0xEE, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE})
                        : (std::vector<int>{0, 0, 0, 0xEE, 254, 254, 254, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
      EXPECT_EQ(Convert(&VIDDeviceThread::YUY2ToRGB24, {235, 128, 16, 128}, 2, 3, 2, bMirror, bFlip),
                bMirror ? (std::vector<int>{0, 0, 0, 254, 254, 254, 0xEE, 0xEE, 0xEE, 0xEE})
                        : (std::vector<int>{254, 254, 254, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE}));
    }
  }
  // Full colour saturates at both ends rather than wrapping.
  EXPECT_EQ(Convert(&VIDDeviceThread::YUY2ToRGB24, {255, 255, 0, 0}, 2, 3, 2),
            (std::vector<int>{73, 255, 255, 0, 35, 237, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(VIDDeviceThreadTest, MirrorReversesRowsFlipReversesTheirOrderBothReverseThePicture) {
  // Two rows of three pixels, pixel n with the bytes (n, 0, 0): output byte 2 of each pixel is n.
  std::vector<unsigned char> aSource;
  for (unsigned char n = 0; n < 6; ++n) aSource.insert(aSource.end(), {n, 0, 0});
  struct Case {
    bool bMirror, bFlip;
    std::vector<int> aOrder;
  };
  for (Case const& c : {Case{false, false, {0, 1, 2, 3, 4, 5}}, Case{true, false, {2, 1, 0, 5, 4, 3}},
                        Case{false, true, {3, 4, 5, 0, 1, 2}}, Case{true, true, {5, 4, 3, 2, 1, 0}}}) {
    SCOPED_TRACE(testing::Message() << "mirror " << c.bMirror << " flip " << c.bFlip);
    std::vector<int> const a24 = Convert(&VIDDeviceThread::RGB24ToRGB24, aSource, 3, 3, 6, c.bMirror, c.bFlip);
    std::vector<int> const a32 = Convert(&VIDDeviceThread::RGB24ToRGB32, aSource, 3, 4, 6, c.bMirror, c.bFlip);
    for (unsigned int i = 0; i < 6; ++i) {
      EXPECT_EQ(a24[i * 3 + 2], c.aOrder[i]) << "pixel " << i;
      EXPECT_EQ(a32[i * 4 + 2], c.aOrder[i]) << "pixel " << i;
    }
  }
  // YUY2 pairs: two rows of one group each; mirroring also swaps the pair's pixels.
  std::vector<unsigned char> const aPairs = {16, 128, 235, 128, 235, 128, 16, 128};
  EXPECT_EQ(Convert(&VIDDeviceThread::YUY2ToRGB24, aPairs, 2, 3, 4, false, true),
            (std::vector<int>{254, 254, 254, 0, 0, 0, 0, 0, 0, 254, 254, 254, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Convert(&VIDDeviceThread::YUY2ToRGB24, aPairs, 2, 3, 4, true, false),
            (std::vector<int>{254, 254, 254, 0, 0, 0, 0, 0, 0, 254, 254, 254, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Convert(&VIDDeviceThread::YUY2ToRGB24, aPairs, 2, 3, 4, true, true),
            (std::vector<int>{0, 0, 0, 254, 254, 254, 254, 254, 254, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE}));
}

}  // namespace
}  // namespace Veldra::EngineCore
