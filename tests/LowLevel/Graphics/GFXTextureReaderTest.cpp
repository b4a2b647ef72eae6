/*
 * Checks the readers that turn DDS, DDZ, PVR, ETC, Targa and JPEG bytes into texture data, on
 * files the tests build themselves. The readers fill a GFXTextureImage with the format, sides,
 * levels and data, except the JPEG one, which hands back a decoder that goes on running after the
 * call. The fixture records warnings in gWarnings, which a test clears before a call whose
 * messages it compares in full. A refusal is checked by its result, by what it leaves in the
 * output and, where it matters, by its warning and by the absence of allocations.
 */
#include "LowLevel/Graphics/GFXTextureReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "Platform/SystemThread.h"
#include "Support/DecodedSizeBound.h"
#include "Support/ImageFiles.h"
#include "Support/LogCapture.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

using namespace Veldra::EngineCore;
using namespace Veldra::Testing;

namespace {

// Records the log's warnings in gWarnings for the length of a test. The callback is set through a
// static call and outlives the fixture object, so TearDown has to unset it, and the shared list is
// emptied before each test.
class GFXTextureReaderTest : public MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    gWarnings.clear();
    Log::SetWarningCallback(&RecordWarning);
  }
  void TearDown() override {
    Log::SetWarningCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }
};

// Copies the image's bytes so that one comparison covers both content and length. A refused image,
// with null data and size 0, gives an empty list.
Bytes Data(GFXTextureImage const& o) { return Bytes(o.pData, o.pData + o.iDataSize); }

using MemoryReader = bool (*)(unsigned char const*, unsigned int, char const*, unsigned int, GFXTextureImage&);

// Every file shorter than the whole is refused.
void ExpectEveryCutRefused(MemoryReader pRead, Bytes const& aFile) {
  // Runs from the empty file to the one that lacks a single byte. The whole file is left out,
  // since it would be read.
  for (std::size_t n = 0; n < aFile.size(); ++n) {
    Bytes aCut(aFile.begin(), aFile.begin() + n);
    GFXTextureImage oImage;
    // The empty cut is passed as a null pointer with length 0, so a reader must check the length
    // before it touches the data.
    EXPECT_FALSE(pRead(n ? aCut.data() : nullptr, (unsigned int)n, "cut", 4096, oImage)) << "cut at " << n;
    EXPECT_EQ(oImage.pData, nullptr);
  }
}

// The header alone of a run-length Targa of those sides and bytes a pixel.
Bytes TGAHeader(unsigned int iWidth, unsigned int iHeight, unsigned int iPixelSize) {
  // Makes a valid 1 x 1 file, keeps its 18 header bytes and overwrites the width at offset 12 and
  // the height at offset 14. The result declares a picture of any 16-bit sides without holding its
  // pixels.
  Bytes aFile = MakeTGA(1, 1, iPixelSize, Bytes(iPixelSize, 7), true, false);
  aFile.resize(18);
  Put16(aFile, 12, iWidth);
  Put16(aFile, 14, iHeight);
  return aFile;
}

// ReadPVR takes a flag between the name and the largest side, so it does not fit MemoryReader.
// This wrapper and the next one fix the flag, true for ETC and false for PVRTC, and pass the rest
// on.
bool ReadETC(unsigned char const* p, unsigned int n, char const* pName, unsigned int iLargest, GFXTextureImage& o) {
  return GFXTextureReader::ReadPVR(p, n, pName, true, iLargest, o);
}
bool ReadPVRTC(unsigned char const* p, unsigned int n, char const* pName, unsigned int iLargest, GFXTextureImage& o) {
  return GFXTextureReader::ReadPVR(p, n, pName, false, iLargest, o);
}

TEST_F(GFXTextureReaderTest, MipChainsByFormat) {
  struct Case {
    unsigned int iFormat, w, h, iLevels;
    // Block formats round each level up to whole blocks. Format 11 takes 8 bytes for 4 x 4 pixels:
    // 64 x 64 is 256 blocks, 2048 bytes, and the 2 x 2 and 1 x 1 levels still take 8 each. Format
    // 12 at 5 x 3 needs two blocks of 16. Format 21 takes at least 32 bytes a level, so its 4 x 4
    // level costs as much as the 8 x 8 one. A size of 0 means that there is no such chain: an
    // unknown format, or a side of 24 for format 18.
    unsigned long long iSize;
  } const kCases[] = {
      {11, 64, 64, 7, 2048 + 512 + 128 + 32 + 8 + 8 + 8},
      {13, 64, 64, 7, 2 * (2048 + 512 + 128 + 32 + 8 + 8 + 8)},
      {12, 5, 3, 1, 2 * 16},
      {1, 4, 2, 3, 4 * 2 * 3 + 2 * 1 * 3 + 1 * 1 * 3},
      {3, 4, 2, 2, 4 * 2 * 4 + 2 * 1 * 4},
      {23, 8, 8, 4, 32 + 8 + 8 + 8},
      {21, 8, 8, 2, 32 + 32},
      {18, 32, 32, 1, 256},
      {18, 24, 32, 1, 0},
      {0, 8, 8, 1, 0},
      {14, 8, 8, 1, 0},
  };
  for (Case const& c : kCases) {
    EXPECT_EQ(GFXTextureReader::GetMipChainSize(c.iFormat, c.w, c.h, c.iLevels), c.iSize) << c.iFormat << " " << c.w;
  }
  EXPECT_EQ(GFXTextureReader::GetMipChainLength(64, 64), 7u);
  EXPECT_EQ(GFXTextureReader::GetMipChainLength(256, 128), 9u);
  // The larger side decides, halved and rounded down until it is 1: 300, 150, 75, 37, 18, 9, 4, 2,
  // 1 makes nine levels.
  EXPECT_EQ(GFXTextureReader::GetMipChainLength(300, 200), 9u);
  EXPECT_EQ(GFXTextureReader::GetMipChainLength(1, 1), 1u);
}

TEST_F(GFXTextureReaderTest, DdsAndDdzHandOnTheirLevels) {
  Bytes const aChain = Pattern(1, 2744, 1);  // a 64 x 64 DXT1 file's seven levels
  Bytes const aBGR = Pattern(4, 2, 3), aBGRA = Pattern(4, 2, 4);
  Bytes aRGB = aBGR, aRGBA = aBGRA;
  // The uncompressed files hold blue first and the texture holds red first, so the expected data
  // swaps bytes 0 and 2 of each of the 4 x 2 pixels. Alpha stays where it is.
  for (std::size_t i = 0; i < 8; ++i) std::swap(aRGB[i * 3], aRGB[i * 3 + 2]), std::swap(aRGBA[i * 4], aRGBA[i * 4 + 2]);
  // iMipField is the level count written in the header and iLevels the count handed on: 20 becomes
  // the 7 of a whole 64 x 64 chain, and 0 becomes 1. aData is what must come out, which can be
  // less than aFileData.
  struct Case {
    unsigned int w, h, iMipField;
    DDSFormat oFormat;
    Bytes aFileData;
    unsigned int iFormat, iLevels;
    Bytes aData;
  } const kCases[] = {
      {64, 64, 7, kDDSDXT1, aChain, 11, 7, aChain},
      // Levels past a whole chain are not asked for; data past the levels is not handed on.
      {64, 64, 20, kDDSDXT1, aChain, 11, 7, aChain},
      {64, 64, 1, kDDSDXT1, aChain, 11, 1, Bytes(aChain.begin(), aChain.begin() + 2048)},
      {64, 64, 0, kDDSDXT1, aChain, 11, 1, Bytes(aChain.begin(), aChain.begin() + 2048)},
      {4, 2, 1, kDDSRGB, aBGR, 1, 1, aRGB},
      {4, 2, 0, kDDSRGBA, aBGRA, 3, 1, aRGBA},
      {8, 8, 1, kDDSDXT3, Bytes(64, 7), 12, 1, Bytes(64, 7)},
      {8, 8, 2, kDDSDXT5, Bytes(80, 9), 13, 2, Bytes(80, 9)},
  };
  for (bool bDDZ : {false, true}) {
    for (Case const& c : kCases) {
      Bytes aFile = MakeDDS(c.w, c.h, c.iMipField, c.oFormat, c.aFileData, bDDZ);
      GFXTextureImage oImage;
      bool bRead = bDDZ ? GFXTextureReader::ReadDDZ(aFile.data(), (unsigned int)aFile.size(), "t", 4096, oImage)
                        : GFXTextureReader::ReadDDS(aFile.data(), (unsigned int)aFile.size(), "t", 4096, oImage);
      ASSERT_TRUE(bRead) << bDDZ << " " << c.w << " " << c.iMipField;
      EXPECT_EQ(oImage.iFormat, c.iFormat);
      // Packs both sides into one number so that a single check covers them: 64 x 64 gives 64064.
      // The two cannot be confused while the height stays under 1000.
      EXPECT_EQ(oImage.iWidth * 1000 + oImage.iHeight, c.w * 1000 + c.h);
      EXPECT_EQ(oImage.iMipMapCount, c.iLevels) << c.iMipField;
      // DDS and DDZ images come with this flag off, while the PVR, ETC and Targa ones below have
      // it on.
      EXPECT_FALSE(oImage.bAllowCompression);
      EXPECT_EQ(Data(oImage), c.aData) << bDDZ << " " << c.iFormat;
      EXPECT_EQ(oImage.iDataSize, c.aData.size());
    }
    // A file short of its levels: every cut of the DXT5 one.
    ExpectEveryCutRefused(bDDZ ? MemoryReader(&GFXTextureReader::ReadDDZ) : MemoryReader(&GFXTextureReader::ReadDDS),
                          MakeDDS(8, 8, 2, kDDSDXT5, Bytes(80, 9), bDDZ));
  }
  // Only the DDS reader warns of small sides, and reads on.
  gWarnings.clear();
  GFXTextureImage oImage;
  Bytes aSmall = MakeDDS(4, 2, 1, kDDSRGB, aBGR);
  EXPECT_TRUE(GFXTextureReader::ReadDDS(aSmall.data(), (unsigned int)aSmall.size(), "small.dds", 4096, oImage));
  aSmall = MakeDDS(4, 2, 1, kDDSRGB, aBGR, true);
  EXPECT_TRUE(GFXTextureReader::ReadDDZ(aSmall.data(), (unsigned int)aSmall.size(), "small.ddz", 4096, oImage));
  // Both 4 x 2 files were read after the clear, yet the list holds one warning, for the .dds name.
  EXPECT_EQ(gWarnings, (std::vector<std::string>{
                           "The file \"small.dds\" has a width and/or height smaller than 8, this may crash on some systems"}));
}

TEST_F(GFXTextureReaderTest, DdsAndDdzRefuseOtherFiles) {
  // An 8 x 4 DXT1 picture needs two blocks, 16 bytes. Having 32 here means that the refusals below
  // do not come from missing data.
  Bytes const aDXT1 = Bytes(32, 1);
  struct Case {
    bool bDDZ;
    Bytes aFile;
    char const* pWarning;
  } const kCases[] = {
      {false, MakeDDS(8, 4, 1, kDDSDXT1, aDXT1, true), "The file \"f\" doesn't appear to be a valid .dds file !"},
      {true, MakeDDS(8, 4, 1, kDDSDXT1, aDXT1, false), "The file \"f\" doesn't appear to be a valid .ddz file !"},
      {false, MakeDDS(8, 4, 1, DDSFormat{0x40, "\0\0\0\0", 32}, Bytes(128, 0)),
       "The file \"f\" doesn't appear to be R8G8B8, A8R8G8B8, DXT1, DXT3, or DXT5 !"},
      {true, MakeDDS(8, 4, 1, DDSFormat{0x04, "DXT4", 0}, aDXT1, true),
       "The file \"f\" doesn't appear to be R8G8B8, A8R8G8B8, DXT1, DXT3, or DXT5 !"},
      {false, MakeDDS(8, 0, 1, kDDSDXT1, aDXT1), nullptr},
      // Sides past the largest texture, and past what 16 bits hold, before anything is allocated.
      {false, MakeDDS(8192, 4, 1, kDDSDXT1, aDXT1), nullptr},
      {true, MakeDDS(4, 40000, 1, kDDSDXT1, aDXT1, true), nullptr},
  };
  for (Case const& c : kCases) {
    gWarnings.clear();
    GFXTextureImage oImage;
    // Counts from here to the Count() below, after the file and the image are made, so it covers
    // the read alone. Anything declared or called in between would be counted too.
    CounterDelta oAllocations;
    bool bRead = c.bDDZ ? GFXTextureReader::ReadDDZ(c.aFile.data(), (unsigned int)c.aFile.size(), "f", 4096, oImage)
                        : GFXTextureReader::ReadDDS(c.aFile.data(), (unsigned int)c.aFile.size(), "f", 4096, oImage);
    EXPECT_FALSE(bRead);
    EXPECT_EQ(oAllocations.Count(), 0);
    // A null pWarning here means that the refusal must be silent: the list has to be empty.
    EXPECT_EQ(gWarnings, c.pWarning ? std::vector<std::string>{c.pWarning} : std::vector<std::string>{});
  }
  // A stream that does not check out (past the levels too), or gives less than the levels.
  Bytes aCorrupt = MakeDDS(8, 4, 1, kDDSDXT1, aDXT1, true);
  // The picture needs 16 of the 32 bytes, so a reader that stopped decompressing once it had them
  // would miss damage at the very end of the stream.
  aCorrupt.back() ^= 0xFF;
  // One byte under the 16 that the picture needs.
  Bytes aShort = MakeDDS(8, 4, 1, kDDSDXT1, Bytes(15, 1), true);
  for (Bytes const* pFile : {&aCorrupt, &aShort}) {
    GFXTextureImage oImage;
    EXPECT_FALSE(GFXTextureReader::ReadDDZ(pFile->data(), (unsigned int)pFile->size(), "f", 4096, oImage));
  }
  // An unknown format code: the image takes the data block all the same, and frees it.
  unsigned char* pData = nullptr;
  ASSERT_TRUE(AllocArray(12, pData));
  GFXTexture_DDSHeader oHeader = {2, 2, 4, 1, pData};
  GFXTextureImage oImage;
  // The test does not free pData afterwards: the block belongs to the reader from this call on,
  // even when the call fails, and a second release would free it twice.
  EXPECT_FALSE(GFXTextureReader::ReadDDSHeader(&oHeader, 12, oImage));
  EXPECT_EQ(oImage.pData, nullptr);
}

TEST_F(GFXTextureReaderTest, PvrAndEtcFilesByPixelType) {
  struct Case {
    bool bETC;
    unsigned int w, h, iLevelsAfterFirst, iType, iAlphaMask, iDataSize;
    unsigned int iFormat, iLevels;
    unsigned int iChain;
    char const* pWarning;
  } const kCases[] = {
      {true, 8, 8, 0, 0x36, 0, 32, 23, 1, 32, nullptr},
      {true, 8, 8, 3, 0x36, 0, 56, 23, 4, 56, nullptr},
      {false, 8, 8, 0, 13, 0, 32, 19, 1, 32, nullptr},
      {false, 8, 8, 1, 25, 0xFF, 64, 21, 2, 64, nullptr},
      {false, 16, 16, 0, 12, 0, 64, 18, 1, 64, nullptr},
      {false, 32, 16, 0, 24, 1, 128, 20, 1, 128, nullptr},
      // More levels than a whole chain: a whole chain.
      {false, 8, 8, 9, 13, 0, 200, 19, 4, 128, nullptr},
      {true, 8, 8, 0, 13, 0, 32, 0, 0, 0, "The file \"f\" doesn't appear to be compressed using ETC1 !"},
      {false, 8, 8, 0, 0x36, 0, 32, 0, 0, 0, "The file \"f\" doesn't appear to be compressed using PVRTC2 or PVRTC4 !"},
      // Data, or its size, short of the levels; PVRTC sides that are not powers of two; too large.
      {true, 8, 8, 1, 0x36, 0, 39, 0, 0, 0, nullptr},
      {false, 12, 8, 0, 13, 0, 48, 0, 0, 0, nullptr},
      {true, 8192, 4, 0, 0x36, 0, 32, 0, 0, 0, nullptr},
  };
  for (Case const& c : kCases) {
    gWarnings.clear();
    Bytes aData = Pattern(1, c.iDataSize, 1, 3);
    Bytes aFile = MakePVR(c.w, c.h, c.iLevelsAfterFirst, c.iType, c.iAlphaMask, aData);
    // Two ETC levels need 32 + 8 = 40 bytes. With this extra byte the file is long enough, so the
    // refusal can come only from the size that the header declares.
    if (c.iDataSize == 39) aFile.push_back(0);  // the file holds the bytes, its header says fewer
    GFXTextureImage oImage;
    bool bRead = GFXTextureReader::ReadPVR(aFile.data(), (unsigned int)aFile.size(), "f", c.bETC, 4096, oImage);
    EXPECT_EQ(bRead, c.iFormat != 0) << c.iType << " " << c.w;
    // Checked for refused files as well, where the format, the level count and the data must all
    // still be zero or empty.
    EXPECT_EQ(oImage.iFormat, c.iFormat);
    EXPECT_EQ(oImage.iMipMapCount, c.iLevels);
    EXPECT_EQ(Data(oImage), Bytes(aData.begin(), aData.begin() + c.iChain));
    if (bRead) {
      EXPECT_TRUE(oImage.bAllowCompression);
      EXPECT_EQ(oImage.iWidth * 1000 + oImage.iHeight, c.w * 1000 + c.h);
    }
    EXPECT_EQ(gWarnings, c.pWarning ? std::vector<std::string>{c.pWarning} : std::vector<std::string>{});
  }
  Bytes aWrongTag = MakePVR(8, 8, 0, 0x36, 0, Bytes(32, 0));
  // Changes one byte of the tag and leaves the rest of the file valid. The same bytes then go
  // through both forms, and each warning names its own kind of file.
  aWrongTag[47] = '?';
  GFXTextureImage oImage;
  gWarnings.clear();
  EXPECT_FALSE(GFXTextureReader::ReadPVR(aWrongTag.data(), (unsigned int)aWrongTag.size(), "a.etc", true, 4096, oImage));
  EXPECT_FALSE(GFXTextureReader::ReadPVR(aWrongTag.data(), (unsigned int)aWrongTag.size(), "a.pvr", false, 4096, oImage));
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"The file \"a.etc\" doesn't appear to be a valid .etc file !",
                                                 "The file \"a.pvr\" doesn't appear to be a valid .pvr file !"}));
  ExpectEveryCutRefused(&ReadETC, MakePVR(8, 8, 1, 0x36, 0, Bytes(40, 5)));
  ExpectEveryCutRefused(&ReadPVRTC, MakePVR(8, 8, 0, 13, 0, Bytes(32, 5)));
}

TEST_F(GFXTextureReaderTest, TargaOfEveryKindGivesTheSameTexture) {
  for (unsigned int n : {3u, 4u}) {
    Bytes const aPixels = Pattern(8, 4, n);
    for (bool bRunLength : {false, true}) {
      for (bool bTopDown : {false, true}) {
        // The top-down files also carry a two-byte id text, which moves the pixels further into
        // the file. Run-length packing, row order and id must make no difference to the data that
        // comes out.
        Bytes aFile = MakeTGA(8, 4, n, aPixels, bRunLength, bTopDown, bTopDown ? "id" : "");
        GFXTextureImage oImage;
        ASSERT_TRUE(GFXTextureReader::ReadTGA(aFile.data(), (unsigned int)aFile.size(), "t.tga", 4096, oImage));
        EXPECT_EQ(oImage.iFormat, n == 3 ? 1 : 3);
        EXPECT_EQ(oImage.iWidth * 1000 + oImage.iHeight, 8004);
        // A Targa holds no levels and its image says 0, unlike the DDS and PVR readers, which
        // count the single picture as one level.
        EXPECT_EQ(oImage.iMipMapCount, 0);
        EXPECT_TRUE(oImage.bAllowCompression);
        EXPECT_EQ(Data(oImage), aPixels) << n << bRunLength << bTopDown;
        ExpectEveryCutRefused(MemoryReader(&GFXTextureReader::ReadTGA), aFile);
      }
    }
  }
  // The list is not cleared in this test, so it holds the warnings of all the cuts above. At least
  // one of them must have given this message.
  EXPECT_TRUE(Contains(gWarnings, "Invalid size image file : 'cut'"));
}

TEST_F(GFXTextureReaderTest, TargaOfOtherSidesIsResampledToPowersOfTwo) {
  Bytes const aPixels = Pattern(100, 60, 3);
  Bytes aFile = MakeTGA(100, 60, 3, aPixels, true, false);
  GFXTextureImage oImage;
  ASSERT_TRUE(GFXTextureReader::ReadTGA(aFile.data(), (unsigned int)aFile.size(), "Textures/odd.tga", 4096, oImage));
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"Bad texture size (100x60) : 'Textures/odd.tga'"}));
  // Each side goes up to the next power of two: 100 becomes 128 and 60 becomes 64, packed as 128 *
  // 1000 + 64.
  EXPECT_EQ(oImage.iWidth * 1000 + oImage.iHeight, 128064);
  Bytes aExpected(128 * 64 * 3);
  // The expected pixels come from the same resampling function, so this checks the sides, the
  // pixel size and the row order that the reader passes to it, not the filter itself.
  ImageUtils::Resample(100, 60, 3, aPixels.data(), 128, 64, aExpected.data(), 0);
  EXPECT_EQ(Data(oImage), aExpected);
  // One side a power of two already: kept; a side of 1 is one.
  aFile = MakeTGA(64, 1, 4, Pattern(64, 1, 4), false, false);
  // oImage still holds the resampled picture. A reader can be given an image in use and replaces
  // what it holds.
  ASSERT_TRUE(GFXTextureReader::ReadTGA(aFile.data(), (unsigned int)aFile.size(), "line", 4096, oImage));
  EXPECT_EQ(oImage.iWidth * 1000 + oImage.iHeight, 64001);
}

TEST_F(GFXTextureReaderTest, TargaRefusesOtherKindsAndReadsOnPastAnOrigin) {
  Bytes const aGood = MakeTGA(4, 4, 3, Pattern(4, 4, 3), false, false);
  // Copies the good file and changes one header byte, so each case differs from a readable file in
  // that byte alone. In a Targa header, offset 1 tells of a colour map, 2 is the kind, 8 and 10
  // are the low bytes of the origin, and 16 is the bits a pixel.
  auto With = [&](std::size_t i, unsigned char v) {
    Bytes a = aGood;
    a[i] = v;
    return a;
  };
  Bytes aLarge = aGood, aHuge = aGood;
  Put16(aLarge, 12, 3000);
  Put16(aHuge, 14, 40000);
  struct Case {
    Bytes aFile;
    bool bRead;
    char const* pWarning;
  } const kCases[] = {
      {With(2, 3), false, "Unknown TGA image format (3) : 'f'"},
      {With(2, 9), false, "Unknown TGA image format (9) : 'f'"},
      {With(1, 1), false, "Unknown TGA image format (1/24) : 'f'"},
      {With(16, 16), false, "Unknown TGA image format (0/16) : 'f'"},
      {With(8, 5), true, "TGA internal offset not supported, image wil be incorrect : 'f'"},
      {With(10, 1), true, "TGA internal offset not supported, image wil be incorrect : 'f'"},
      {Bytes(aGood.begin(), aGood.begin() + 17), false, "Invalid size image file : 'f'"},
      // Past the largest texture (3000 becomes 4096), and past 16 bits (40000 would be 65536).
      {aLarge, false, nullptr},
      {aHuge, false, nullptr},
  };
  for (Case const& c : kCases) {
    gWarnings.clear();
    GFXTextureImage oImage;
    CounterDelta oAllocations;
    // The largest side is 2048 here, so the limit applies to the side after rounding up.
    EXPECT_EQ(GFXTextureReader::ReadTGA(c.aFile.data(), (unsigned int)c.aFile.size(), "f", 2048, oImage), c.bRead);
    // A picture that is read needs its data block, so the count must be 0 only for the refused
    // ones.
    if (!c.bRead) {
      EXPECT_EQ(oAllocations.Count(), 0);
    }
    EXPECT_EQ(gWarnings, c.pWarning ? std::vector<std::string>{c.pWarning} : std::vector<std::string>{});
  }
}

TEST_F(GFXTextureReaderTest, JpegStartsADecoderAtPowerOfTwoSides) {
  Bytes aPixels(300 * 200 * 3);
  // A grey ramp from left to right: i / 3 is the pixel and its remainder by 300 the column. Column
  // 0 gives 0, column 150 gives 127 and column 299 gives 255, the same in the three channels and
  // in every row.
  for (std::size_t i = 0; i < aPixels.size(); ++i) aPixels[i] = (unsigned char)(i / 3 % 300 * 255 / 299);
  Buffer oFile;
  ASSERT_TRUE(ImageUtils::AppendJPG(300, 200, aPixels.data(), 90, oFile));
  Bytes aFile(oFile.GetDataAt(0), oFile.GetDataAt(0) + oFile.GetDataSize());

  ImageUtils::JPGDecompressor* pDecoder = nullptr;
  ASSERT_TRUE(GFXTextureReader::ReadJPG(aFile.data(), (unsigned int)aFile.size(), "t.jpg", 4096, pDecoder));
  ASSERT_NE(pDecoder, nullptr);
  // 300 x 200 is decoded to 512 x 256, each side rounded up to a power of two. The decoder knows
  // these sides as soon as the call returns, before its output is ready.
  EXPECT_EQ(pDecoder->GetWidth() * 1000 + pDecoder->GetHeight(), 512256u);
  while (pDecoder->IsRunning()) Veldra::Platform::SystemThread::Sleep(1);
  EXPECT_TRUE(pDecoder->HasSucceeded());
  Bytes aExpected(512 * 256 * 3);
  // Decodes the same file to the same sides in a single call. The decoder's output must match it
  // byte for byte, and it is read only after IsRunning() has turned false.
  ASSERT_TRUE(ImageUtils::DecompressJPG(aFile.data(), (unsigned int)aFile.size(), 512, 256, aExpected.data()));
  EXPECT_EQ(Bytes(pDecoder->GetOutput(), pDecoder->GetOutput() + aExpected.size()), aExpected);
  // The decoder belongs to the caller, who has to delete it.
  DeleteObject(pDecoder);

  // Deleted at once, mid-decode: clean.
  ASSERT_TRUE(GFXTextureReader::ReadJPG(aFile.data(), (unsigned int)aFile.size(), "t.jpg", 4096, pDecoder));
  DeleteObject(pDecoder);

  // Not a JPEG, a header that does not read, or sides past the largest texture: nothing made.
  Bytes aNotJPEG = aFile;
  aNotJPEG[0] = 0x89;
  Bytes aBadHeader = {0xFF, 0xD8};
  aBadHeader.resize(400, 0);
  // The last row is the good file with a largest side of 256: its width would become 512, so it is
  // refused for its size alone.
  for (auto const& [aBytes, iLargest] : std::vector<std::pair<Bytes, unsigned int>>{
           {aNotJPEG, 4096}, {aBadHeader, 4096}, {Bytes(aFile.begin(), aFile.begin() + 30), 4096}, {aFile, 256}}) {
    CounterDelta oAllocations;
    EXPECT_FALSE(GFXTextureReader::ReadJPG(aBytes.data(), (unsigned int)aBytes.size(), "t.jpg", iLargest, pDecoder));
    EXPECT_EQ(pDecoder, nullptr);
    EXPECT_EQ(oAllocations.Count(), 0);
  }
}

// A picture is made only up to the largest decoded size, whatever its file holds: the data a reader
// hands on (the levels, or the decoded picture at its texture's sides) may take that many bytes, and
// one more is refused before anything is allocated, with a warning naming the file.
TEST_F(GFXTextureReaderTest, EveryReaderRefusesAPicturePastTheLargestDecodedSize) {
  Buffer oJPG;
  ASSERT_TRUE(ImageUtils::AppendJPG(300, 200, Pattern(300, 200, 3).data(), 90, oJPG));
  Bytes const aJPG(oJPG.GetDataAt(0), oJPG.GetDataAt(0) + oJPG.GetDataSize());
  // Fits the JPEG reader to MemoryReader, which has no place for a decoder, so the image stays
  // unused. The lambda captures nothing, which is what lets it convert to a plain function
  // pointer.
  auto const ReadJPG = [](unsigned char const* p, unsigned int n, char const* pName, unsigned int iLargest,
                          GFXTextureImage&) {
    ImageUtils::JPGDecompressor* pDecoder = nullptr;
    bool const bRead = GFXTextureReader::ReadJPG(p, n, pName, iLargest, pDecoder);
    // Reached after a refusal too, where pDecoder is null.
    DeleteObject(pDecoder);
    return bRead;
  };
  // iBytes is the exact size of the data handed on. Two DXT1 levels at 16 x 16 are 128 + 32 = 160
  // bytes, and the 300 x 200 JPEG counts as 512 x 256 x 3, the sides it is decoded to.
  struct Case {
    char const* pName;
    MemoryReader pRead;
    Bytes aFile;
    unsigned long long iBytes;
  } const kCases[] = {
      // 10 x 10 is resampled to 16 x 16: its texture's bytes are the bound.
      {"t.tga", &GFXTextureReader::ReadTGA, MakeTGA(10, 10, 3, Pattern(10, 10, 3), true, false), 16 * 16 * 3},
      {"t.dds", &GFXTextureReader::ReadDDS, MakeDDS(16, 16, 1, kDDSDXT1, Bytes(128, 5)), 128},
      {"t.ddz", &GFXTextureReader::ReadDDZ, MakeDDS(16, 16, 2, kDDSDXT1, Bytes(160, 5), true), 160},
      {"t.pvr", &ReadPVRTC, MakePVR(8, 8, 0, 13, 0, Bytes(32, 5)), 32},
      {"t.etc", &ReadETC, MakePVR(8, 8, 0, 0x36, 0, Bytes(32, 5)), 32},
      {"t.jpg", ReadJPG, aJPG, 512 * 256 * 3},
      // Pictures of exactly 4 GiB, past the largest bound there is: their size is counted in 64 bits,
      // where 32 would wrap it to 0, and they are refused as the others are.
      {"l.tga", &GFXTextureReader::ReadTGA, TGAHeader(32768, 32768, 4), 1ull << 32},
      {"l.dds", &GFXTextureReader::ReadDDS, MakeDDS(32768, 32768, 1, kDDSRGBA, Bytes(64, 5)), 1ull << 32},
  };
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.pName);
    // Tries the exact size first, which must pass, then one byte less, which must not. For the 4
    // GiB rows only the second fits in 32 bits, as 4294967295.
    for (unsigned long long iBound : {c.iBytes, c.iBytes - 1}) {
      if (iBound > 0xFFFFFFFFull) continue;  // no bound can be set that high: such rows are only refused
      ScopedDecodedSizeBound oBound(static_cast<unsigned int>(iBound));
      gWarnings.clear();
      GFXTextureImage oImage;
      CounterDelta oAllocations;
      // The largest side is set to the readers' own maximum, so the decoded size is what decides
      // in these rows.
      bool const bRead =
          c.pRead(c.aFile.data(), (unsigned int)c.aFile.size(), c.pName, GFXTextureReader::kLargestSide, oImage);
      if (iBound == c.iBytes) {
        EXPECT_TRUE(bRead);
        // A picture that is read allocates its data, so the checks below are for refusals only.
        continue;
      }
      EXPECT_FALSE(bRead);
      EXPECT_EQ(oAllocations.Count(), 0);
      EXPECT_EQ(gWarnings, (std::vector<std::string>{"Image too large (" + std::to_string(c.iBytes) +
                                                     " bytes, more than the " + std::to_string(iBound) +
                                                     " allowed) : '" + c.pName + "'"}));
    }
  }

  // Under the default bound: 8 MB of run-length packets that declare a 16384 x 16384 picture.
  Bytes aHuge = TGAHeader(16384, 16384, 3);
  // 0xFF starts a run of 128 pixels of the one colour that follows, so 16384 x 16384 pixels take
  // 2097152 packets of four bytes. The file is complete, and its length gives no reason to refuse
  // it.
  for (unsigned int i = 0; i < 16384 * 16384 / 128; ++i) aHuge.insert(aHuge.end(), {0xFF, 7, 7, 7});
  gWarnings.clear();
  GFXTextureImage oImage;
  CounterDelta oAllocations;
  // The sides are equal to the largest side passed, so they are allowed. The refusal comes from
  // the decoded size: 16384 x 16384 x 3 is 805306368 bytes, against a default bound of 256 MiB.
  EXPECT_FALSE(GFXTextureReader::ReadTGA(aHuge.data(), (unsigned int)aHuge.size(), "huge.tga", 16384, oImage));
  EXPECT_EQ(oAllocations.Count(), 0);
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"Image too large (805306368 bytes, more than the 268435456 allowed) : "
                                                 "'huge.tga'"}));
}

TEST_F(GFXTextureReaderTest, PathFormsReadTheWholeFile) {
  TempFolder oTemp;
  Bytes const aTGA = MakeTGA(4, 4, 4, Pattern(4, 4, 4), true, false);
  Bytes const aDDS = MakeDDS(8, 8, 1, kDDSDXT1, Bytes(32, 3));
  Bytes const aDDZ = MakeDDS(8, 8, 1, kDDSDXT1, Bytes(32, 3), true);
  Bytes const aETC = MakePVR(8, 8, 0, 0x36, 0, Bytes(32, 3));
  Buffer oJPG;
  Bytes const aGrey(16 * 16 * 3, 128);
  ASSERT_TRUE(ImageUtils::AppendJPG(16, 16, aGrey.data(), 90, oJPG));
  std::vector<std::pair<std::string, Bytes>> const aFiles = {
      {"t.tga", aTGA}, {"t.dds", aDDS}, {"t.ddz", aDDZ}, {"t.etc", aETC},
      {"t.jpg", Bytes(oJPG.GetDataAt(0), oJPG.GetDataAt(0) + oJPG.GetDataSize())}};
  for (auto const& [sName, aFile] : aFiles) oTemp.Write(sName, std::string(aFile.begin(), aFile.end()));
  auto Path = [&](char const* p) { return String(oTemp.Path(p).c_str()); };
  // One image serves all the reads below, so each successful read replaces the picture of the one
  // before.
  GFXTextureImage oImage;
  EXPECT_TRUE(GFXTextureReader::ReadTGA(Path("t.tga"), 4096, oImage));
  EXPECT_EQ(oImage.iFormat, 3);
  EXPECT_TRUE(GFXTextureReader::ReadDDS(Path("t.dds"), 4096, oImage));
  EXPECT_EQ(Data(oImage), Bytes(32, 3));
  EXPECT_TRUE(GFXTextureReader::ReadDDZ(Path("t.ddz"), 4096, oImage));
  EXPECT_EQ(Data(oImage), Bytes(32, 3));
  EXPECT_TRUE(GFXTextureReader::ReadPVR(Path("t.etc"), true, 4096, oImage));
  EXPECT_EQ(oImage.iFormat, 23);
  ImageUtils::JPGDecompressor* pDecoder = nullptr;
  ASSERT_TRUE(GFXTextureReader::ReadJPG(Path("t.jpg"), 4096, pDecoder));
  DeleteObject(pDecoder);
  // A missing file or an empty name: false, nothing said.
  EXPECT_FALSE(GFXTextureReader::ReadTGA(Path("none.tga"), 4096, oImage));
  EXPECT_FALSE(GFXTextureReader::ReadDDS(String(), 4096, oImage));
  EXPECT_FALSE(GFXTextureReader::ReadJPG(Path("none.jpg"), 4096, pDecoder));
  // The image held the ETC picture until the failed reads, so a refusal also drops what the image
  // held before.
  EXPECT_EQ(oImage.pData, nullptr);
  // Covers the whole test, since the list was last cleared in SetUp. The good files must not warn
  // either: the 4 x 4 Targa has sides that are powers of two, and the 8 x 8 DDS is just large
  // enough for its reader.
  EXPECT_TRUE(gWarnings.empty());
}

}  // namespace
