/*
 * Runs generated pictures through GameScreenshot::Save and decodes the bytes it produces with
 * separate readers, so the encoders are checked against independent code. Capture paints a pixel
 * buffer bottom row first from a function of picture coordinates; Save hands it on together with
 * two callbacks that record the file name and bytes in the fixture. Decode turns those bytes back
 * into top-first red-green-blue rows, which are compared with the function that painted them. The
 * fixture's Save clears the recorded names and bytes before it calls the code under test, so a
 * check on them speaks of the latest call alone.
 */
#include "HighLevel/Game/GameScreenshot.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Resource/TestKinds.h"

namespace Veldra::EngineCore {
namespace {

using Bytes = std::vector<unsigned char>;

// A decoded picture: rows from the top, 3 or 4 bytes a pixel in red, green, blue (, alpha) order.
struct Picture {
  unsigned int iWidth = 0;
  unsigned int iHeight = 0;
  unsigned int iChannels = 0;
  Bytes aPixels;
  // Counts in pixels first and bytes last: in a picture 7 wide with 3 channels, At(2, 1) is byte
  // (7 + 2) * 3 = 27. Nothing is bounds-checked, so x and y must lie inside the picture.
  unsigned char const* At(unsigned int x, unsigned int y) const { return &aPixels[(y * iWidth + x) * iChannels]; }
};

// Both helpers read little-endian, low byte first: the bytes 0x80 0x02 give 128 + 512 = 640. They
// do not check the length, so the caller must have made sure the bytes exist.
unsigned int U16(Bytes const& a, size_t i) { return a[i] | (a[i + 1] << 8); }
unsigned int U32(Bytes const& a, size_t i) { return U16(a, i) | (U16(a, i + 2) << 16); }

// The BMP reader of this test: uncompressed 24- and 32-bit files with positive heights (bottom-up).
bool ReadBMP(Bytes const& aFile, Picture& oPicture) {
  // The length test comes first because every header field read below lies within the first 54
  // bytes.
  if (aFile.size() < 54 || aFile[0] != 'B' || aFile[1] != 'M') return false;
  // The file must state its own true size, and its pixels must start straight after the 14-byte
  // and 40-byte headers.
  if (U32(aFile, 2) != aFile.size() || U32(aFile, 10) != 54 || U32(aFile, 14) != 40) return false;
  unsigned int iBits = U16(aFile, 28);
  if ((iBits != 24 && iBits != 32) || U16(aFile, 26) != 1 || U32(aFile, 30) != 0) return false;
  oPicture.iWidth = U32(aFile, 18);
  oPicture.iHeight = U32(aFile, 22);
  oPicture.iChannels = iBits / 8;
  // Rows are rounded up to a multiple of four bytes: 7 pixels of 3 bytes are 21, stored as 24.
  size_t iRow = (size_t(oPicture.iWidth) * oPicture.iChannels + 3) / 4 * 4;
  // The image size in the header and the real length must both match the padded rows, so the row
  // reads below cannot leave the file. A 7 x 5 picture at 24 bits needs 54 + 24 * 5 = 174 bytes.
  if (U32(aFile, 34) != iRow * oPicture.iHeight || aFile.size() != 54 + iRow * oPicture.iHeight) return false;
  oPicture.aPixels.assign(size_t(oPicture.iWidth) * oPicture.iHeight * oPicture.iChannels, 0);
  for (unsigned int y = 0; y < oPicture.iHeight; ++y) {
    // The top row is stored last: for 7 x 5, row 0 starts at 54 + 24 * 4 = 150.
    unsigned char const* pRow = &aFile[54 + iRow * (oPicture.iHeight - 1 - y)];
    for (size_t k = oPicture.iWidth * size_t(oPicture.iChannels); k < iRow; ++k) {
      if (pRow[k] != 0) return false;  // padding is zero
    }
    for (unsigned int x = 0; x < oPicture.iWidth; ++x) {
      unsigned char const* pIn = pRow + x * oPicture.iChannels;
      unsigned char* pOut = &oPicture.aPixels[(size_t(y) * oPicture.iWidth + x) * oPicture.iChannels];
      // The file holds blue, green, red; swapping the outer two gives the order Picture promises.
      pOut[0] = pIn[2];
      pOut[1] = pIn[1];
      pOut[2] = pIn[0];
      if (oPicture.iChannels == 4) pOut[3] = pIn[3];
    }
  }
  return true;
}

// The Targa reader of this test: true-colour images, raw (type 2) or run-length (type 10).
bool ReadTGA(Bytes const& aFile, Picture& oPicture) {
  // With an empty ID field and no colour map, the pixel data starts right after the 18-byte
  // header, which is why reading can begin at 18.
  if (aFile.size() < 18 || aFile[0] != 0 || aFile[1] != 0 || (aFile[2] != 2 && aFile[2] != 10)) return false;
  oPicture.iWidth = U16(aFile, 12);
  oPicture.iHeight = U16(aFile, 14);
  oPicture.iChannels = aFile[16] / 8;
  if (oPicture.iChannels != 3 && oPicture.iChannels != 4) return false;
  // This descriptor bit tells whether the first stored row is the top one; clear means bottom
  // first.
  bool bTopFirst = (aFile[17] & 0x20) != 0;
  size_t iCount = size_t(oPicture.iWidth) * oPicture.iHeight;
  Bytes aStored;
  size_t i = 18;
  // Unpacks everything into stored order first and sorts out the rows afterwards, so a packet may
  // cross the end of a row without harm to the decoding. A raw image is handled as packets of one
  // pixel without a header.
  while (aStored.size() < iCount * oPicture.iChannels) {
    unsigned int n = 1;
    bool bRun = false;
    if (aFile[2] == 10) {
      if (i >= aFile.size()) return false;
      // The low seven bits hold the pixel count less one and the high bit marks a run: 0x82
      // repeats one pixel three times, 0x02 is followed by three separate pixels.
      n = (aFile[i] & 0x7F) + 1;
      bRun = (aFile[i] & 0x80) != 0;
      ++i;
    }
    for (unsigned int k = 0; k < n; ++k) {
      // A run reads the same pixel each time, while a raw packet steps through its pixels.
      size_t iFrom = bRun ? i : i + k * oPicture.iChannels;
      if (iFrom + oPicture.iChannels > aFile.size()) return false;
      aStored.insert(aStored.end(), aFile.begin() + iFrom, aFile.begin() + iFrom + oPicture.iChannels);
    }
    i += (bRun ? 1 : n) * oPicture.iChannels;
  }
  // Bytes left over after the last pixel, or a last packet that holds more pixels than the picture
  // needs, make the file invalid.
  if (i != aFile.size() || aStored.size() != iCount * oPicture.iChannels) return false;
  oPicture.aPixels.assign(aStored.size(), 0);
  for (unsigned int y = 0; y < oPicture.iHeight; ++y) {
    unsigned int iStoredRow = bTopFirst ? y : oPicture.iHeight - 1 - y;
    for (unsigned int x = 0; x < oPicture.iWidth; ++x) {
      unsigned char const* pIn = &aStored[(size_t(iStoredRow) * oPicture.iWidth + x) * oPicture.iChannels];
      unsigned char* pOut = &oPicture.aPixels[(size_t(y) * oPicture.iWidth + x) * oPicture.iChannels];
      pOut[0] = pIn[2];
      pOut[1] = pIn[1];
      pOut[2] = pIn[0];
      if (oPicture.iChannels == 4) pOut[3] = pIn[3];
    }
  }
  return true;
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and the error
// handler casts that pointer to the whole struct to find the jump buffer.
struct JpegErrors {
  jpeg_error_mgr oManager;
  std::jmp_buf oReturn;
};

// libjpeg decodes JPEG files for this test.
bool ReadJPG(Bytes const& aFile, Picture& oPicture) {
  jpeg_decompress_struct oDecoder;
  JpegErrors oErrors;
  oDecoder.err = jpeg_std_error(&oErrors.oManager);
  // The library's default handler ends the process, and a replacement must not return to the
  // decoder. Jumping out turns a bad file into a failed read instead.
  oErrors.oManager.error_exit = [](j_common_ptr p) { std::longjmp(reinterpret_cast<JpegErrors*>(p->err)->oReturn, 1); };
  // Zero on the first pass; an error in any decoder call below comes back here with 1, and the
  // decoder's memory is freed before the failure is reported.
  if (setjmp(oErrors.oReturn)) {
    jpeg_destroy_decompress(&oDecoder);
    return false;
  }
  jpeg_create_decompress(&oDecoder);
  jpeg_mem_src(&oDecoder, aFile.data(), static_cast<unsigned long>(aFile.size()));
  jpeg_read_header(&oDecoder, TRUE);
  // Has to stand between reading the header, which sets a default output colour space, and
  // starting the decoder, which uses the choice.
  oDecoder.out_color_space = JCS_RGB;
  jpeg_start_decompress(&oDecoder);
  oPicture.iWidth = oDecoder.output_width;
  oPicture.iHeight = oDecoder.output_height;
  oPicture.iChannels = 3;
  oPicture.aPixels.assign(size_t(oPicture.iWidth) * oPicture.iHeight * 3, 0);
  // The library advances output_scanline as rows are read, and rows arrive from the top, so the
  // counter also gives the place to write to.
  while (oDecoder.output_scanline < oDecoder.output_height) {
    JSAMPROW pRow = &oPicture.aPixels[size_t(oDecoder.output_scanline) * oPicture.iWidth * 3];
    jpeg_read_scanlines(&oDecoder, &pRow, 1);
  }
  jpeg_finish_decompress(&oDecoder);
  jpeg_destroy_decompress(&oDecoder);
  return true;
}

// Any format name other than bmp and tga is read as JPEG, so a mistyped one shows up as a failed
// decode.
bool Decode(std::string const& sFormat, Bytes const& aFile, Picture& oPicture) {
  if (sFormat == "bmp") return ReadBMP(aFile, oPicture);
  if (sFormat == "tga") return ReadTGA(aFile, oPicture);
  return ReadJPG(aFile, oPicture);
}

// The colour (red, green, blue, alpha) of the picture's pixel at column x, row y from the top.
using PictureFunction = std::function<void(unsigned int x, unsigned int y, unsigned char* pRGBA)>;

// Four flat quarters: red top left, green top right, blue bottom left, white bottom right.
void Quarters(unsigned int iWidth, unsigned int iHeight, unsigned int x, unsigned int y, unsigned char* p) {
  // With an odd size the middle column or row belongs to the right or bottom half. In a 64 x 48
  // picture, (56, 8) is right and not bottom, which gives green.
  bool bRight = x >= iWidth / 2, bBottom = y >= iHeight / 2;
  p[0] = (!bRight && !bBottom) || (bRight && bBottom) ? 255 : 0;
  p[1] = (bRight && !bBottom) || (bRight && bBottom) ? 255 : 0;
  p[2] = (!bRight && bBottom) || (bRight && bBottom) ? 255 : 0;
  // Alpha differs between left and right so that a lost or constant alpha channel is noticed in
  // four-channel files.
  p[3] = static_cast<unsigned char>(bRight ? 200 : 100);
}

// Every pixel its own colour.
void Distinct(unsigned int x, unsigned int y, unsigned char* p) {
  // Red depends on the column alone and green on the row alone, so mirrored, shifted or
  // colour-swapped results do not match. At (6, 4) the bytes are 105, 121, 86 and, after wrapping
  // from 406, 150.
  p[0] = static_cast<unsigned char>(17 * x + 3);
  p[1] = static_cast<unsigned char>(29 * y + 5);
  p[2] = static_cast<unsigned char>(7 * x + 11 * y);
  p[3] = static_cast<unsigned char>(x + 100 * y);
}

// Holds the captured buffers and whatever the callbacks last received. It owns one reference to
// each buffer made by Capture, so tests never release them.
class GameScreenshotTest : public ResourceTesting::ResourceTestBase {
protected:
  void TearDown() override {
    // The buffers are released before the base class tears down, while its set-up is still in
    // place.
    for (GFXPixelBuffer* pBuffer : aBuffers) pBuffer->Release();
    aBuffers.clear();
    ResourceTestBase::TearDown();
  }

  // A captured image as a render target's copy holds it: bottom row first, in the given layout.
  GFXPixelBuffer* Capture(unsigned int iWidth, unsigned int iHeight, GFXPixelBuffer::PixelFormat eFormat,
                          PictureFunction const& fPicture) {
    GFXPixelBuffer* pBuffer = nullptr;
    // The size is given in pixels, not bytes; the format settles the bytes for each. The checks
    // here are EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(GFXPixelBuffer::Create(iWidth * iHeight, eFormat, pBuffer));
    aBuffers.push_back(pBuffer);
    EXPECT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeWrite, 0, 0));
    bool bBlueFirst = eFormat == GFXPixelBuffer::kPixelFormatBGR || eFormat == GFXPixelBuffer::kPixelFormatBGRA;
    for (unsigned int y = 0; y < iHeight; ++y) {
      for (unsigned int x = 0; x < iWidth; ++x) {
        unsigned char aRGBA[4];
        fPicture(x, y, aRGBA);
        // The locked data is addressed by pixel, with the rows turned over: in a 7 x 5 capture the
        // top left pixel goes to index (5 - 1) * 7 = 28.
        unsigned char* pOut = pBuffer->GetLockedData((iHeight - 1 - y) * iWidth + x);
        pOut[0] = bBlueFirst ? aRGBA[2] : aRGBA[0];
        pOut[1] = aRGBA[1];
        pOut[2] = bBlueFirst ? aRGBA[0] : aRGBA[2];
        // Three-byte layouts have no room for alpha; a fourth byte would land in the next pixel.
        if (pBuffer->GetPixelSize() == 4) pOut[3] = aRGBA[3];
      }
    }
    pBuffer->Unlock();
    return pBuffer;
  }

  // The defaults ask for no new size and no rotation. The source size is passed apart from the
  // buffer, so a test can claim dimensions that the buffer does not have.
  bool Save(GFXPixelBuffer* pImage, unsigned int iSourceWidth, unsigned int iSourceHeight, char const* pName,
            bool bToCache, unsigned int iWidth = 0, unsigned int iHeight = 0, int iRotation = 0) {
    // Cleared first so that an empty name afterwards proves that the callback was not called.
    sUserFile.clear();
    sCacheFile.clear();
    aFile.clear();
    return GameScreenshot::Save(pImage, static_cast<std::uint16_t>(iSourceWidth), static_cast<std::uint16_t>(iSourceHeight),
                                String(pName), bToCache, static_cast<std::uint16_t>(iWidth),
                                static_cast<std::uint16_t>(iHeight), iRotation, oOutput);
  }

  // Static because Output takes plain function pointers; the context pointer leads back to the
  // fixture. Name and bytes are recorded before the answer is given, so a refused save can still
  // be inspected.
  static bool SaveUserFile(void* pContext, String const& sName, Buffer const& oData) {
    auto* pSelf = static_cast<GameScreenshotTest*>(pContext);
    pSelf->sUserFile = sName.GetBuffer();
    pSelf->aFile.assign(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
    return pSelf->bUserFileAnswer;
  }
  static bool CreateCacheFile(void* pContext, String const& sName, Buffer const& oData) {
    auto* pSelf = static_cast<GameScreenshotTest*>(pContext);
    pSelf->sCacheFile = sName.GetBuffer();
    // Both callbacks store into aFile; which of the two names is set tells where the bytes went.
    pSelf->aFile.assign(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
    return pSelf->bCacheAnswer;
  }

  // The picture's pixel as the test drew it, without alpha when the file keeps none.
  static void ExpectPixelsEqual(Picture const& oPicture, PictureFunction const& fPicture, unsigned int iTolerance,
                                std::string const& sWhat) {
    for (unsigned int y = 0; y < oPicture.iHeight; ++y) {
      for (unsigned int x = 0; x < oPicture.iWidth; ++x) {
        unsigned char aExpected[4];
        fPicture(x, y, aExpected);
        // Runs over the channels the file kept, so alpha is compared in four-channel pictures and
        // skipped in others.
        for (unsigned int c = 0; c < oPicture.iChannels; ++c) {
          int iDifference = std::abs(int(oPicture.At(x, y)[c]) - int(aExpected[c]));
          // Leaves the function at the first mismatch, which limits a wrong picture to one
          // message; the calling test still goes on.
          ASSERT_LE(unsigned(iDifference), iTolerance) << sWhat << " at " << x << "," << y << " channel " << c;
        }
      }
    }
  }

  // The context is this fixture, which is what both callbacks cast it back to. Tests clear single
  // pointers here to act as a host that lacks a callback.
  GameScreenshot::Output oOutput{&SaveUserFile, &CreateCacheFile, this};
  bool bUserFileAnswer = true;
  bool bCacheAnswer = true;
  std::string sUserFile;
  std::string sCacheFile;
  Bytes aFile;
  std::vector<GFXPixelBuffer*> aBuffers;
};

// Covers the whole path once for each format, with names in mixed case to show that the extension
// is matched regardless of case and that the name reaches the callback unchanged.
TEST_F(GameScreenshotTest, EachFormatReadsBackUprightWithItsPixels) {
  // Exact formats on a small image whose rows need padding in a BMP; JPEG on flat quarters, whose
  // colours survive its loss.
  GFXPixelBuffer* pDistinct = Capture(7, 5, GFXPixelBuffer::kPixelFormatRGB, Distinct);
  auto fQuarters = [](unsigned int x, unsigned int y, unsigned char* p) { Quarters(64, 48, x, y, p); };
  GFXPixelBuffer* pQuarters = Capture(64, 48, GFXPixelBuffer::kPixelFormatRGB, fQuarters);
  struct Case {
    char const* pName;
    char const* pFormat;
  } const aCases[] = {{"shot.bmp", "bmp"}, {"Screens/shot.TGA", "tga"}, {"shot.Jpg", "jpg"}};
  for (auto const& c : aCases) {
    bool bJpeg = std::string(c.pFormat) == "jpg";
    ASSERT_TRUE(bJpeg ? Save(pQuarters, 64, 48, c.pName, false) : Save(pDistinct, 7, 5, c.pName, false)) << c.pName;
    EXPECT_EQ(sUserFile, c.pName);
    Picture oPicture;
    ASSERT_TRUE(Decode(c.pFormat, aFile, oPicture)) << c.pName;
    EXPECT_EQ(oPicture.iWidth, bJpeg ? 64u : 7u) << c.pName;
    EXPECT_EQ(oPicture.iHeight, bJpeg ? 48u : 5u) << c.pName;
    EXPECT_EQ(oPicture.iChannels, 3u) << c.pName;
    if (bJpeg) {
      // Away from the edges between quarters, where JPEG blurs.
      for (auto [x, y] : {std::pair{8u, 8u}, {56u, 8u}, {8u, 40u}, {56u, 40u}}) {
        unsigned char aExpected[4];
        Quarters(64, 48, x, y, aExpected);
        // The four points lie at least 16 pixels from the lines x = 32 and y = 24 where colours
        // meet; the margin of 8 allows for rounding and loss in flat areas.
        for (unsigned int ch = 0; ch < 3; ++ch) EXPECT_NEAR(oPicture.At(x, y)[ch], aExpected[ch], 8) << x << "," << y;
      }
    } else {
      ExpectPixelsEqual(oPicture, Distinct, 0, c.pName);
    }
  }
  // The TGA is run-length encoded, bottom row first.
  ASSERT_TRUE(Save(pDistinct, 7, 5, "shot.tga", false));
  // ReadTGA accepts raw files and either row order, so a successful decode alone would not prove
  // these two header bytes.
  EXPECT_EQ(aFile[2], 10);
  EXPECT_EQ(aFile[17], 0);
}

// The same picture is captured in four byte orders and must look the same in every file. Alpha has
// to survive in BMP and TGA when the layout has it.
TEST_F(GameScreenshotTest, EveryCaptureLayoutKeepsItsColours) {
  struct Case {
    GFXPixelBuffer::PixelFormat eFormat;
    unsigned int iFileChannels;  // what BMP and TGA keep; JPEG keeps 3
  } const aCases[] = {{GFXPixelBuffer::kPixelFormatRGB, 3},
                      {GFXPixelBuffer::kPixelFormatRGBA, 4},
                      {GFXPixelBuffer::kPixelFormatBGR, 3},
                      {GFXPixelBuffer::kPixelFormatBGRA, 4}};
  auto fQuarters = [](unsigned int x, unsigned int y, unsigned char* p) { Quarters(32, 32, x, y, p); };
  for (auto const& c : aCases) {
    GFXPixelBuffer* pImage = Capture(32, 32, c.eFormat, fQuarters);
    for (char const* pFormat : {"bmp", "tga", "jpg"}) {
      std::string sWhat = std::string(pFormat) + " of layout " + std::to_string(c.eFormat);
      ASSERT_TRUE(Save(pImage, 32, 32, (std::string("shot.") + pFormat).c_str(), false)) << sWhat;
      Picture oPicture;
      ASSERT_TRUE(Decode(pFormat, aFile, oPicture)) << sWhat;
      bool bJpeg = std::string(pFormat) == "jpg";
      EXPECT_EQ(oPicture.iChannels, bJpeg ? 3u : c.iFileChannels) << sWhat;
      if (bJpeg) {
        unsigned char aExpected[4];
        Quarters(32, 32, 4, 4, aExpected);
        // The red corner is the telling one: with red and blue exchanged it would come out blue,
        // while the white corner would look unchanged.
        for (unsigned int ch = 0; ch < 3; ++ch) EXPECT_NEAR(oPicture.At(4, 4)[ch], aExpected[ch], 8) << sWhat;
        Quarters(32, 32, 28, 28, aExpected);
        for (unsigned int ch = 0; ch < 3; ++ch) EXPECT_NEAR(oPicture.At(28, 28)[ch], aExpected[ch], 8) << sWhat;
      } else {
        ExpectPixelsEqual(oPicture, fQuarters, 0, sWhat);
      }
    }
  }
}

// A row of 1366 pixels is 4098 bytes, so the BMP adds two bytes of padding. In the Targa the
// packet headers come on top of the pixels, so the encoded data is larger than the image itself.
TEST_F(GameScreenshotTest, WideRowsPadToFourBytesAndNoisyRowsStillFitTheTarga) {
  // Every pixel differs from its neighbours: the Targa's worst case, one raw packet header for every
  // 128 pixels of every row.
  auto fNoise = [](unsigned int x, unsigned int y, unsigned char* p) {
    unsigned int h = (x * 2654435761u) ^ (y * 40503u);
    p[0] = static_cast<unsigned char>(h);
    p[1] = static_cast<unsigned char>(h >> 8);
    // The column's low byte changes at every step, even from 255 to 0, so no two neighbours are
    // equal whatever the hashed bytes are.
    p[2] = static_cast<unsigned char>(x);
    p[3] = 255;
  };
  GFXPixelBuffer* pImage = Capture(1366, 6, GFXPixelBuffer::kPixelFormatRGB, fNoise);
  ASSERT_TRUE(Save(pImage, 1366, 6, "wide.bmp", false));
  // Six rows of 4100 bytes, 24600 in all.
  EXPECT_EQ(U32(aFile, 34), 4100u * 6);
  Picture oPicture;
  ASSERT_TRUE(ReadBMP(aFile, oPicture));
  ExpectPixelsEqual(oPicture, fNoise, 0, "bmp");
  ASSERT_TRUE(Save(pImage, 1366, 6, "wide.tga", false));
  ASSERT_TRUE(ReadTGA(aFile, oPicture));
  ExpectPixelsEqual(oPicture, fNoise, 0, "tga");
}

TEST_F(GameScreenshotTest, ResizedOnlyWhenBothSizesDiffer) {
  auto fQuarters = [](unsigned int x, unsigned int y, unsigned char* p) { Quarters(1024, 768, x, y, p); };
  GFXPixelBuffer* pImage = Capture(1024, 768, GFXPixelBuffer::kPixelFormatRGB, fQuarters);
  Picture oPicture;
  ASSERT_TRUE(Save(pImage, 1024, 768, "small.bmp", false, 640, 480));
  ASSERT_TRUE(ReadBMP(aFile, oPicture));
  EXPECT_EQ(oPicture.iWidth, 640u);
  EXPECT_EQ(oPicture.iHeight, 480u);
  auto fSmallQuarters = [](unsigned int x, unsigned int y, unsigned char* p) { Quarters(640, 480, x, y, p); };
  for (auto [x, y] : {std::pair{10u, 10u}, {630u, 10u}, {10u, 470u}, {630u, 470u}}) {
    unsigned char aExpected[4];
    fSmallQuarters(x, y, aExpected);
    // Points 10 pixels from the outer edges lie deep inside a flat quarter, so resizing must leave
    // their colour exact.
    EXPECT_EQ(0, std::memcmp(oPicture.At(x, y), aExpected, 3)) << x << "," << y;
  }
  // In each pair at least one side equals the source or is 0, and either is enough to keep the
  // full 1024 x 768.
  struct Case {
    unsigned int iWidth, iHeight;
  } const aKept[] = {{1024, 480}, {640, 768}, {0, 480}, {640, 0}, {0, 0}};
  for (auto const& c : aKept) {
    ASSERT_TRUE(Save(pImage, 1024, 768, "same.bmp", false, c.iWidth, c.iHeight));
    ASSERT_TRUE(ReadBMP(aFile, oPicture));
    EXPECT_EQ(oPicture.iWidth, 1024u) << c.iWidth << "x" << c.iHeight;
    EXPECT_EQ(oPicture.iHeight, 768u) << c.iWidth << "x" << c.iHeight;
  }
}

// The source corners read RGBW. A clockwise turn brings the bottom left to the top left and the
// top left to the top right, which gives BRWG and exchanges width and height; a half turn reverses
// the string to WBGR and keeps the size.
TEST_F(GameScreenshotTest, ViewportRotationTurnsThePictureAndExchangesItsSize) {
  // A 6 x 4 picture of four quarters: red top left, green top right, blue bottom left, white
  // bottom right. The colour each corner of the saved picture shows, per rotation.
  struct Case {
    int iRotation;
    unsigned int iWidth, iHeight;
    char const* aCorners;  // top left, top right, bottom left, bottom right
  } const aCases[] = {
      {0, 6, 4, "RGBW"},
      {-90, 4, 6, "BRWG"},  // turned clockwise
      {90, 4, 6, "GWRB"},   // turned counterclockwise
      {180, 6, 4, "WBGR"},
      {-180, 6, 4, "WBGR"},
  };
  auto fQuarters = [](unsigned int x, unsigned int y, unsigned char* p) { Quarters(6, 4, x, y, p); };
  auto Name = [](unsigned char const* p) {
    // White is tested first because it also has red and green set. Testing for non-zero is enough,
    // as both formats used here are lossless.
    if (p[0] && p[1] && p[2]) return 'W';
    return p[0] ? 'R' : p[1] ? 'G' : 'B';
  };
  for (auto const& c : aCases) {
    // Each case starts from a fresh capture. Buffers replaced along the way stay in aBuffers until
    // TearDown.
    GFXPixelBuffer* pImage = Capture(6, 4, GFXPixelBuffer::kPixelFormatRGB, fQuarters);
    for (char const* pName : {"turned.bmp", "turned.tga"}) {
      ASSERT_TRUE(Save(pImage, 6, 4, pName, false, 0, 0, c.iRotation)) << c.iRotation;
      Picture oPicture;
      // Cuts off the seven characters of "turned." and leaves the format name.
      ASSERT_TRUE(Decode(std::string(pName).substr(7), aFile, oPicture));
      EXPECT_EQ(oPicture.iWidth, c.iWidth) << c.iRotation << " " << pName;
      EXPECT_EQ(oPicture.iHeight, c.iHeight) << c.iRotation << " " << pName;
      unsigned int r = oPicture.iWidth - 1, b = oPicture.iHeight - 1;
      std::string sCorners = {Name(oPicture.At(0, 0)), Name(oPicture.At(r, 0)), Name(oPicture.At(0, b)),
                              Name(oPicture.At(r, b))};
      EXPECT_EQ(sCorners, c.aCorners) << c.iRotation << " " << pName;
      // The image was turned in place: turn it back for the next file.
      if (c.iRotation != 0) pImage = Capture(6, 4, GFXPixelBuffer::kPixelFormatRGB, fQuarters);
    }
  }
}

TEST_F(GameScreenshotTest, NameChoosesTheFormatAndTheCacheAddsTarga) {
  GFXPixelBuffer* pImage = Capture(4, 4, GFXPixelBuffer::kPixelFormatRGB, Distinct);
  // No extension and no cache: nothing to write.
  EXPECT_FALSE(Save(pImage, 4, 4, "shot", false));
  EXPECT_TRUE(sUserFile.empty());
  // An unknown extension is refused for the cache too: only a name without any extension gets the
  // Targa one.
  EXPECT_FALSE(Save(pImage, 4, 4, "shot.png", false));
  EXPECT_FALSE(Save(pImage, 4, 4, "shot.png", true));
  EXPECT_TRUE(sCacheFile.empty());

  ASSERT_TRUE(Save(pImage, 4, 4, "Textures/shot", true));
  EXPECT_EQ(sCacheFile, "Textures/shot.tga");
  EXPECT_TRUE(sUserFile.empty());
  Picture oPicture;
  EXPECT_TRUE(ReadTGA(aFile, oPicture));
  ASSERT_TRUE(Save(pImage, 4, 4, "pic.BMP", true));
  EXPECT_EQ(sCacheFile, "pic.BMP");
  EXPECT_TRUE(ReadBMP(aFile, oPicture));

  // The answer is the cache's or the host's.
  bCacheAnswer = false;
  EXPECT_FALSE(Save(pImage, 4, 4, "pic.tga", true));
  bUserFileAnswer = false;
  EXPECT_FALSE(Save(pImage, 4, 4, "pic.tga", false));
  // The host was asked and said no, so the name is recorded although the save failed.
  EXPECT_EQ(sUserFile, "pic.tga");
}

TEST_F(GameScreenshotTest, WithoutTheHostsCallbackNothingIsSavedEvenToTheCache) {
  GFXPixelBuffer* pImage = Capture(4, 4, GFXPixelBuffer::kPixelFormatRGB, Distinct);
  // The user file callback is required even when the picture would go to the cache, and the cache
  // callback must not be reached.
  oOutput.pSaveUserFile = nullptr;
  EXPECT_FALSE(Save(pImage, 4, 4, "shot.tga", true));
  EXPECT_FALSE(Save(pImage, 4, 4, "shot.tga", false));
  EXPECT_TRUE(sCacheFile.empty());
  oOutput.pSaveUserFile = &SaveUserFile;
  oOutput.pCreateCacheFile = nullptr;
  EXPECT_FALSE(Save(pImage, 4, 4, "shot.tga", true));
  // An image larger than its buffer is refused rather than read past the buffer's end.
  oOutput.pCreateCacheFile = &CreateCacheFile;
  // Claims 5 * 4 = 20 pixels of a buffer that holds 16.
  EXPECT_FALSE(Save(pImage, 5, 4, "shot.tga", false));
  // The requested 2 x 2 would fit, but resizing has to read the claimed 8 x 8 source, so the
  // refusal must come before it.
  EXPECT_FALSE(Save(pImage, 8, 8, "shot.bmp", false, 2, 2));
  EXPECT_TRUE(sUserFile.empty());
}

// A capture without pixels on either side makes no picture: nothing is encoded or handed on, in
// any format, resized, turned or to the cache.
TEST_F(GameScreenshotTest, ACaptureWithoutWidthOrHeightIsRefused) {
  // The buffer does hold 16 pixels, so the refusals below come from the stated size and not from
  // an empty buffer.
  GFXPixelBuffer* pImage = Capture(4, 4, GFXPixelBuffer::kPixelFormatRGB, Distinct);
  struct Case {
    unsigned int iSourceWidth, iSourceHeight;
    char const* pName;
    bool bToCache;
    unsigned int iWidth, iHeight;
    int iRotation;
  } const aCases[] = {
      {0, 0, "shot.bmp", false, 0, 0, 0},   {0, 0, "shot.tga", false, 0, 0, 0},
      {0, 0, "shot.jpg", false, 0, 0, 0},   {0, 4, "shot.bmp", false, 0, 0, 0},
      {4, 0, "shot.bmp", false, 0, 0, 0},   {4, 0, "shot.tga", false, 0, 0, 0},
      {0, 0, "Textures/shot", true, 0, 0, 0}, {0, 0, "shot.bmp", false, 2, 2, 0},
      {0, 0, "shot.bmp", false, 0, 0, 90},  {4, 0, "shot.bmp", false, 0, 0, 180},
  };
  for (Case const& c : aCases) {
    // Adds the case's values to any failure below, since the checks themselves look alike for
    // every row.
    SCOPED_TRACE(testing::Message() << c.iSourceWidth << "x" << c.iSourceHeight << " " << c.pName << " to "
                                    << c.iWidth << "x" << c.iHeight << " turned " << c.iRotation);
    EXPECT_FALSE(Save(pImage, c.iSourceWidth, c.iSourceHeight, c.pName, c.bToCache, c.iWidth, c.iHeight, c.iRotation));
    EXPECT_TRUE(sUserFile.empty());
    EXPECT_TRUE(sCacheFile.empty());
  }
}

// A cache file replaces the picture behind a texture, which is found by the file's name without
// its extension and loaded again if it exists.
TEST_F(GameScreenshotTest, CacheFileReloadsTheTextureOfItsName) {
  oFactory->RegisterResourceCreator(Resource::kTypeTexture, &ResourceTesting::CreateTestKind<1>);
  Resource* pTexture = oFactory->CreatePersistantResource(Resource::kTypeTexture, String("Shots/last"));
  ASSERT_NE(pTexture, nullptr);
  GFXPixelBuffer* pImage = Capture(4, 4, GFXPixelBuffer::kPixelFormatRGB, Distinct);

  ASSERT_TRUE(Save(pImage, 4, 4, "Shots/last.jpg", true));
  EXPECT_EQ(sCacheFile, "Shots/last.jpg");
  // The counter is compared with whole values, so it has to be 0 before the first save: creating
  // the resource must not load it.
  EXPECT_EQ(ResourceTesting::TestKind::iLoads, 1);
  ASSERT_TRUE(Save(pImage, 4, 4, "Shots/last", true));
  EXPECT_EQ(sCacheFile, "Shots/last.tga");
  EXPECT_EQ(ResourceTesting::TestKind::iLoads, 2);
  // The one reference is the test's own; reloading must give back whatever it took while looking
  // the texture up.
  EXPECT_EQ(pTexture->GetRefCount(), 1u);
  // Other names, and files that were not made, reload nothing; nothing is loaded that was not.
  ASSERT_TRUE(Save(pImage, 4, 4, "Shots/other.tga", true));
  bCacheAnswer = false;
  // The name matches a texture, but the cache refused the file, so the count below must stay at 2.
  EXPECT_FALSE(Save(pImage, 4, 4, "Shots/last.tga", true));
  EXPECT_EQ(ResourceTesting::TestKind::iLoads, 2);
  // Looking for a texture to reload must not create one under the new name.
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeTexture, String("Shots/other")), nullptr);
  pTexture->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
