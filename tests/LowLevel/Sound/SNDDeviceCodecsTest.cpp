// The sound device's whole-file decoders: "VAGp" ADPCM samples and Ogg Vorbis images (made here with
// libvorbisenc). They need no sound output.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "LowLevel/Sound/SNDDevice.h"
#include "Support/VorbisEncoder.h"

using namespace Veldra::EngineCore;
using namespace Veldra::Testing;

namespace {

// The 64 bytes a VAG decode skips (header and first block), then the 16-byte blocks.
std::string VAG(std::vector<std::string> const& aBlocks) {
  std::string s = "VAGp";
  s.resize(64, '\0');
  for (std::string const& b : aBlocks) s += b;
  return s;
}

// Filter in the high nibble, shift in the low one; the flags; then the 14 data bytes.
std::string Block(unsigned char iFilterShift, unsigned char iFlags, std::vector<unsigned char> const& aData = {}) {
  std::string b(16, '\0');
  b[0] = static_cast<char>(iFilterShift);
  b[1] = static_cast<char>(iFlags);
  for (std::size_t i = 0; i < aData.size() && i < 14; ++i) b[2 + i] = static_cast<char>(aData[i]);
  return b;
}

std::vector<short> Samples(std::vector<unsigned char> const& aOut, unsigned int iSize) {
  std::vector<short> a(iSize / 2);
  std::memcpy(a.data(), aOut.data(), a.size() * 2);
  return a;
}

}  // namespace

TEST(SNDDeviceCodecsTest, DecompressVAGDecodesBlocksUntilTheEndFlagsAnUnknownFilterOrTheCapacity) {
  std::vector<unsigned char> const aLastOne(14, 0);
  std::vector<unsigned char> aData(14, 0);
  aData[13] = 0x10;  // sample 27 (the high nibble of the last byte) is 1
  std::string const sPlain = Block(0x00, 0, aData);
  struct Case {
    char const* pName;
    std::string sFile;
    unsigned int iCapacity;
    unsigned int iExpectedBytes;
  };
  Case const aCases[] = {
      {"flags 7 in the first block: no sample", VAG({Block(0x00, 7), sPlain}), 1000, 0},
      {"flags 7 after a block", VAG({sPlain, Block(0x00, 7), sPlain}), 1000, 56},
      {"filter 5 ends the sample", VAG({sPlain, Block(0x50, 0), sPlain}), 1000, 56},
      {"filter 15 ends the sample", VAG({sPlain, Block(0xF0, 0), sPlain}), 1000, 56},
      {"a block cut short ends the sample", VAG({sPlain, sPlain}).substr(0, 64 + 16 + 15), 1000, 56},
      {"only whole blocks within the capacity", VAG({sPlain, sPlain, sPlain}), 111, 56},
      {"exactly the capacity", VAG({sPlain, sPlain, sPlain}), 168, 168},
      {"shorter than the skipped header", std::string("VAGp", 4), 1000, 0},
  };
  for (Case const& c : aCases) {
    std::vector<unsigned char> aOut(c.iCapacity + 64, 0xAB);
    unsigned int iSize = 12345;
    bool bFlag = true;
    EXPECT_TRUE(SNDDevice::DecompressVAG(c.sFile.data(), static_cast<unsigned int>(c.sFile.size()), c.iCapacity,
                                         aOut.data(), iSize, bFlag))
        << c.pName;
    EXPECT_EQ(iSize, c.iExpectedBytes) << c.pName;
    EXPECT_TRUE(bFlag) << c.pName << ": the flag is left as it was";
    EXPECT_EQ(aOut[c.iCapacity], 0xAB) << c.pName << ": nothing written past the capacity";
  }
}

// Samples: a nibble shifted into the top of 16 bits, arithmetically right by the shift, plus the
// filter's share of the two previous outputs (carried across blocks), rounded half up toward zero.
TEST(SNDDeviceCodecsTest, DecompressVAGFiltersAcrossBlocksAndRounds) {
  std::vector<unsigned char> aFirst(14, 0);
  aFirst[0] = 0x71;   // samples 0 and 1: nibbles 1 and 7
  aFirst[1] = 0x08;   // sample 2: nibble 8 is -8
  aFirst[13] = 0x10;  // sample 27: 1
  std::vector<unsigned char> aShifted(14, 0);
  aShifted[0] = 0xDD;   // samples 0 and 1: -3 << 12 >> 13 is -2 (floor, not -1), written -1.5 -> -1
  aShifted[13] = 0xD0;  // sample 27: the same
  std::string const sFile = VAG({Block(0x00, 0, aFirst),    // filter 0, shift 0
                                 Block(0x1C, 0),            // filter 1, shift 12: 0.9375 y1
                                 Block(0x0D, 0, aShifted),  // filter 0, shift 13
                                 Block(0x10, 0)});          // filter 1 after -2: -1.875 is written -1
  std::vector<unsigned char> aOut(4 * 56);
  unsigned int iSize = 0;
  bool bFlag = false;
  ASSERT_TRUE(SNDDevice::DecompressVAG(sFile.data(), static_cast<unsigned int>(sFile.size()), 4 * 56, aOut.data(), iSize, bFlag));
  ASSERT_EQ(iSize, 4u * 56);
  std::vector<short> const a = Samples(aOut, iSize);
  EXPECT_EQ((std::vector<short>{a[0], a[1], a[2], a[3], a[27]}), (std::vector<short>{4096, 28672, -32767, 0, 4096}));
  EXPECT_EQ((std::vector<short>{a[28], a[29], a[30]}), (std::vector<short>{3840, 3600, 3375}));
  EXPECT_EQ((std::vector<short>{a[56], a[57], a[58], a[83]}), (std::vector<short>{-1, -1, 0, -1}));
  // -1.875, -1.7578, -1.6479, -1.5449, -1.4484: rounded half up, toward zero.
  EXPECT_EQ((std::vector<short>{a[84], a[85], a[86], a[87], a[88]}), (std::vector<short>{-1, -1, -1, -1, 0}));
}

TEST(SNDDeviceCodecsTest, ReadHeaderInfosOGGReadsTheStreamOrRefusesWhatIsNotOne) {
  std::string const sOgg = EncodeVorbis(SineSamples(22050, 2, 22050, 440.0, 8000.0), 2, 22050);
  ASSERT_FALSE(sOgg.empty());
  unsigned int iChannels = 0, iRate = 0, iBytes = 0;
  float fLength = 0.0f;
  ASSERT_TRUE(SNDDevice::ReadHeaderInfosOGG(sOgg.data(), static_cast<unsigned int>(sOgg.size()), iChannels, iRate, fLength, iBytes));
  EXPECT_EQ(iChannels, 2u);
  EXPECT_EQ(iRate, 22050u);
  EXPECT_FLOAT_EQ(fLength, 1.0f);
  EXPECT_EQ(iBytes, 22050u * 2 * 2);

  struct {
    char const* pName;
    std::string sData;
  } const aRefused[] = {
      {"three bytes of the tag", sOgg.substr(0, 3)},
      {"another tag", "OggT" + sOgg.substr(4)},
      {"the tag and nothing Vorbis", std::string("OggS") + std::string(200, '\x01')},
      {"the first page only", sOgg.substr(0, 58)},
  };
  for (auto const& c : aRefused) {
    EXPECT_FALSE(SNDDevice::ReadHeaderInfosOGG(c.sData.data(), static_cast<unsigned int>(c.sData.size()), iChannels, iRate,
                                               fLength, iBytes))
        << c.pName;
  }
}

TEST(SNDDeviceCodecsTest, DecompressOGGDecodesTheWholeFileOnlyWhenItFits) {
  std::vector<short> const aSource = SineSamples(30000, 1, 44100, 440.0, 8000.0);
  std::string const sOgg = EncodeVorbis(aSource, 1, 44100);
  unsigned int const iBytes = 30000 * 2;
  std::vector<unsigned char> aOut(iBytes + 16, 0xAB);
  unsigned int iSize = 0;
  bool bOverflow = true;
  ASSERT_TRUE(SNDDevice::DecompressOGG(sOgg.data(), static_cast<unsigned int>(sOgg.size()), iBytes, aOut.data(), iSize, bOverflow));
  EXPECT_FALSE(bOverflow);
  ASSERT_EQ(iSize, iBytes);
  // Lossy, but the same tone: the decoded samples follow the source closely.
  std::vector<short> const aDecoded = Samples(aOut, iSize);
  double fError = 0.0;
  for (std::size_t i = 0; i < aDecoded.size(); ++i) fError += std::abs(aDecoded[i] - aSource[i]);
  EXPECT_LT(fError / aDecoded.size(), 200.0);

  // One byte short: the last piece is dropped and reported.
  std::fill(aOut.begin(), aOut.end(), 0xAB);
  EXPECT_FALSE(SNDDevice::DecompressOGG(sOgg.data(), static_cast<unsigned int>(sOgg.size()), iBytes - 1, aOut.data(), iSize, bOverflow));
  EXPECT_TRUE(bOverflow);
  EXPECT_LT(iSize, iBytes);
  EXPECT_EQ(aOut[iBytes - 1], 0xAB);

  std::string const sNotOgg = "OggT" + sOgg.substr(4);
  EXPECT_FALSE(SNDDevice::DecompressOGG(sNotOgg.data(), static_cast<unsigned int>(sNotOgg.size()), iBytes, aOut.data(), iSize, bOverflow));
  EXPECT_EQ(iSize, 0u);
}

// The decoder writes whole frames: with three channels (6-byte frames) a piece of 32768 bytes ends on
// part of a frame, which is left for the next piece rather than losing the piece.
TEST(SNDDeviceCodecsTest, DecompressOGGDecodesAFileOfThreeChannelsWhole) {
  std::string const sOgg = EncodeVorbis(SineSamples(10000, 3, 44100, 440.0, 8000.0), 3, 44100);
  ASSERT_FALSE(sOgg.empty());
  std::vector<unsigned char> aOut(10000 * 6);
  unsigned int iSize = 0;
  bool bOverflow = true;
  EXPECT_TRUE(SNDDevice::DecompressOGG(sOgg.data(), static_cast<unsigned int>(sOgg.size()),
                                       static_cast<unsigned int>(aOut.size()), aOut.data(), iSize, bOverflow));
  EXPECT_FALSE(bOverflow);
  EXPECT_EQ(iSize, 10000u * 6);
}
