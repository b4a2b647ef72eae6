/*
 * Exercises the ImageUtils decoders and header readers for TGA, BMP, JPEG, DDS and PVR data with
 * small pictures whose pixels are known in advance. A typical test builds a file in memory,
 * decodes it into an Output, then compares the pixels and checks the guard bytes behind them.
 * ExpectEveryCutRefused repeats this on truncated copies of a file, so a decoder must notice
 * missing data wherever the file ends. Warnings pass through the callback the fixture installs
 * into gWarnings, a list shared by the tests and therefore emptied before use. The last test runs
 * the decoders on threads of their own, where source and output must be allocated before Start and
 * the result read only once the thread has stopped.
 */
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/String.h"
#include "Platform/SystemThread.h"
#include "Support/DecodedSizeBound.h"
#include "Support/ImageFiles.h"
#include "Support/LogCapture.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

using Veldra::EngineCore::Buffer;
using Veldra::EngineCore::ImageUtils;
using Veldra::EngineCore::Log;
using Veldra::EngineCore::String;
using namespace Veldra::Testing;

namespace {

// Adds warning capture to the memory baseline of the base fixture. The base SetUp runs first and
// its TearDown last, so the callback is installed and removed inside the span the base class
// covers.
class ImageDecodersTest : public MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    // The list is global: without this, warnings of an earlier test would be counted in this one.
    gWarnings.clear();
    Log::SetWarningCallback(&RecordWarning);
  }
  void TearDown() override {
    // Detached before the base TearDown, so nothing logged from there on reaches gWarnings.
    Log::SetWarningCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }
};

// The output of exactly the size asked, followed by guard bytes that a decoder must not touch.
struct Output {
  // With n = 18 the block has 34 bytes: 0 to 17 are the image, 18 to 33 the guard. The image part
  // starts as 0xEE too, which lets a test see that a decoder wrote nothing at all.
  explicit Output(std::size_t n) : a(n + 16, 0xEE), iSize(n) {}
  unsigned char* data() { return a.data(); }
  // Copies the image part alone, so that comparisons with expected pixels leave the guard out.
  Bytes Image() const { return Bytes(a.begin(), a.begin() + iSize); }
  // Detects a write of another value than 0xEE within 16 bytes of the image's end; writes further
  // out are beyond its reach.
  bool GuardIntact() const {
    for (std::size_t i = iSize; i < a.size(); ++i)
      if (a[i] != 0xEE) return false;
    return true;
  }
  Bytes a;
  std::size_t iSize;
};

// Red rises from 0 to 255 across the columns and green down the rows, with blue constant; such
// smooth content loses little in JPEG. Both sides must be at least 2, since w - 1 and h - 1 are
// divisors. For w = 300, column 150 gives 150 * 255 / 299 = 127 and column 299 gives 255.
Bytes Gradient(unsigned int w, unsigned int h) {
  // Widened before multiplying, so the product is not computed in unsigned int.
  Bytes a(std::size_t(w) * h * 3);
  for (unsigned int y = 0; y < h; ++y)
    for (unsigned int x = 0; x < w; ++x) {
      unsigned char* p = &a[(std::size_t(y) * w + x) * 3];
      p[0] = (unsigned char)(x * 255 / (w - 1));
      p[1] = (unsigned char)(y * 255 / (h - 1));
      p[2] = 128;
    }
  return a;
}

// Encodes tightly packed 3-byte pixels with the engine's own encoder and copies the result out,
// because oFile is gone when the function returns.
Bytes EncodeJPG(unsigned int w, unsigned int h, Bytes const& aPixels) {
  Buffer oFile;
  EXPECT_TRUE(ImageUtils::AppendJPG(w, h, aPixels.data(), 90, oFile));
  return Bytes(oFile.GetDataAt(0), oFile.GetDataAt(0) + oFile.GetDataSize());
}

// A JPEG of another colour space, made by libjpeg itself (the engine encodes only RGB).
Bytes EncodeJPGInColourSpace(unsigned int w, unsigned int h, int iComponents, J_COLOR_SPACE eSpace) {
  jpeg_compress_struct oEncoder;
  jpeg_error_mgr oErrors;
  // The standard libjpeg error handler ends the process on a fatal error, so there is no failure
  // path to handle here.
  oEncoder.err = jpeg_std_error(&oErrors);
  jpeg_create_compress(&oEncoder);
  // A null pointer and zero size make jpeg_mem_dest allocate the output itself and enlarge it as
  // needed.
  unsigned char* pOut = nullptr;
  unsigned long iOut = 0;
  jpeg_mem_dest(&oEncoder, &pOut, &iOut);
  oEncoder.image_width = w;
  oEncoder.image_height = h;
  oEncoder.input_components = iComponents;
  oEncoder.in_color_space = eSpace;
  // Must follow the input colour space, from which libjpeg picks the file's colour space and
  // tables, and precede jpeg_start_compress.
  jpeg_set_defaults(&oEncoder);
  jpeg_start_compress(&oEncoder, TRUE);
  // One row serves for the whole picture, every sample 90. Decoded, the grey file must therefore
  // give about 90 in all three channels.
  Bytes aRow(std::size_t(w) * iComponents, 90);
  // jpeg_write_scanlines advances next_scanline; jpeg_finish_compress needs all h rows to have
  // been written.
  while (oEncoder.next_scanline < h) {
    JSAMPROW p = aRow.data();
    jpeg_write_scanlines(&oEncoder, &p, 1);
  }
  jpeg_finish_compress(&oEncoder);
  jpeg_destroy_compress(&oEncoder);
  // Copied only after jpeg_finish_compress, which flushes the last bytes and sets pOut and iOut to
  // their final values.
  Bytes a(pOut, pOut + iOut);
  // The block came from malloc inside libjpeg, and jpeg_destroy_compress leaves it to the caller.
  std::free(pOut);
  return a;
}

// Every byte within the tolerance.
::testing::AssertionResult Near(Bytes const& a, Bytes const& b, int iTolerance) {
  // Sizes are compared first because the loop indexes b with a's length.
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(int(a[i]) - int(b[i])) > iTolerance)
      return ::testing::AssertionFailure() << "byte " << i << ": " << int(a[i]) << " against " << int(b[i]);
  return ::testing::AssertionSuccess();
}

using Decoder = bool (*)(void const*, unsigned int, unsigned int, unsigned int, unsigned char*);

// Every file shorter than the whole answers false, and nothing is written past the output.
void ExpectEveryCutRefused(Decoder pDecode, Bytes const& aFile, unsigned int w, unsigned int h, std::size_t iOutput) {
  // Runs from the empty file to the one lacking just its last byte; the whole file is left out,
  // being the one that may succeed.
  for (std::size_t n = 0; n < aFile.size(); ++n) {
    Bytes aCut(aFile.begin(), aFile.begin() + n);  // exactly n bytes: ASan sees any read past them
    // A fresh output for every length, so a damaged guard is reported at the cut that caused it.
    Output oOut(iOutput);
    // An empty vector may give a null pointer; for n = 0 the whole file's address is passed with
    // length 0, so the length alone must cause the refusal.
    EXPECT_FALSE(pDecode(n ? aCut.data() : aFile.data(), (unsigned int)n, w, h, oOut.data())) << "cut at " << n;
    // A failed ASSERT leaves only this helper, after the first overrun; the calling test goes on.
    ASSERT_TRUE(oOut.GuardIntact()) << "cut at " << n;
  }
}

TEST_F(ImageDecodersTest, TargaOfEveryKindComesOutBottomUp) {
  // Covers the eight combinations of 3 or 4 bytes a pixel, run-length or plain, top-down or
  // bottom-up. The ID strings of various lengths move the pixel data away from offset 18.
  struct Case {
    unsigned int n;
    bool bRunLength, bTopDown;
    std::string sID;
  } const kCases[] = {{3, false, false, ""}, {3, false, true, "id"}, {4, false, false, ""}, {4, false, true, ""},
                      {3, true, false, "an id"}, {3, true, true, ""}, {4, true, false, ""}, {4, true, true, "x"}};
  for (Case const& c : kCases) {
    // Runs and raw stretches both: the pattern repeats along each row.
    Bytes aPixels = Pattern(7, 5, c.n);
    for (unsigned int i = 0; i < 7 * 5; i += 3) std::memcpy(&aPixels[i * c.n], &aPixels[0], c.n);
    Bytes aFile = MakeTGA(7, 5, c.n, aPixels, c.bRunLength, c.bTopDown, c.sID);
    unsigned int w = 0, h = 0, n = 0;
    ASSERT_TRUE(ImageUtils::ReadHeaderInfosTGA(aFile.data(), (unsigned int)aFile.size(), w, h, n));
    // Packs three results into one number: 7 x 5 at 3 bytes gives 700 + 50 + 3 = 753.
    EXPECT_EQ(w * 100 + h * 10 + n, 750u + c.n);
    Output oOut(aPixels.size());
    ASSERT_TRUE(ImageUtils::DecompressTGA(aFile.data(), (unsigned int)aFile.size(), 7, 5, oOut.data()))
        << c.n << c.bRunLength << c.bTopDown;
    // The expected pixels are the same whichever row order the file stores, so top-down files must
    // be turned over while decoding.
    EXPECT_EQ(oOut.Image(), aPixels) << c.n << c.bRunLength << c.bTopDown;
    EXPECT_TRUE(oOut.GuardIntact());
    ExpectEveryCutRefused(&ImageUtils::DecompressTGA, aFile, 7, 5, aPixels.size());
  }
}

TEST_F(ImageDecodersTest, TargaPacketsRunOnAcrossRowsAndStopAtTheImageEnd) {
  // 3 x 2, bottom row first: a run of four crosses into the second row, then two raw pixels; the
  // second file's single run of 128 is cut at the sixth pixel.
  Bytes aFile = MakeTGA(3, 2, 3, Bytes(18, 0), false, false);
  // Keeps only the 18-byte header; the packets are then written by hand.
  aFile.resize(18);
  // Image type 10 is run-length true colour.
  aFile[2] = 10;
  // Copied while it is still a bare header, before the first file's packets are added.
  Bytes aRuns = aFile;
  // A packet's low seven bits hold its count less one and the top bit marks a run: 0x83 repeats
  // one pixel four times, 0x01 precedes two raw pixels. The file stores blue first, so 3, 2, 1
  // comes out as 1, 2, 3.
  aFile.insert(aFile.end(), {0x83, 3, 2, 1, 0x01, 6, 5, 4, 9, 8, 7});
  Output oOut(18);
  ASSERT_TRUE(ImageUtils::DecompressTGA(aFile.data(), (unsigned int)aFile.size(), 3, 2, oOut.data()));
  EXPECT_EQ(oOut.Image(), (Bytes{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // 0xFF is a run of 0x7F + 1 = 128 pixels. Six fit, and the other 122 must be dropped without
  // making the file an error.
  aRuns.insert(aRuns.end(), {0xFF, 3, 2, 1});
  Output oLong(18);
  ASSERT_TRUE(ImageUtils::DecompressTGA(aRuns.data(), (unsigned int)aRuns.size(), 3, 2, oLong.data()));
  EXPECT_TRUE(oLong.GuardIntact());
}

TEST_F(ImageDecodersTest, TargaRefusesWhatItsOutputCannotHold) {
  Bytes aFile = MakeTGA(4, 4, 3, Pattern(4, 4, 3), false, false);
  // Shared by all the refusals below, so the single guard check at the end covers every one of
  // them.
  Output oOut(4 * 4 * 3);
  // Another size than the header's.
  EXPECT_FALSE(ImageUtils::DecompressTGA(aFile.data(), (unsigned int)aFile.size(), 4, 3, oOut.data()));
  // Depths whose pixels are not 3 or 4 bytes: the header reader would size the output by them.
  for (unsigned char iDepth : {8, 15, 16, 31, 40}) {
    Bytes aOther = aFile;
    // Byte 16 of the header is the depth in bits. 31 and 40 matter beside the real formats:
    // divided by 8 they give 3 and 5, so a test on whole bytes alone could let 31 through as 24.
    aOther[16] = iDepth;
    EXPECT_FALSE(ImageUtils::DecompressTGA(aOther.data(), (unsigned int)aOther.size(), 4, 4, oOut.data())) << int(iDepth);
  }
  // An ID field that runs past the file.
  Bytes aShort(aFile.begin(), aFile.begin() + 20);
  // Byte 0 is the length of the ID field: 200 puts the pixels at offset 218 of a file of 20 bytes.
  aShort[0] = 200;
  EXPECT_FALSE(ImageUtils::DecompressTGA(aShort.data(), (unsigned int)aShort.size(), 4, 4, oOut.data()));
  EXPECT_TRUE(oOut.GuardIntact());
}

TEST_F(ImageDecodersTest, BmpComesOutTopDownBlueFirstAndNeedsItsRows) {
  // 5 pixels of 3 bytes: rows of 15 bytes and one of padding.
  Bytes aPixels = Pattern(5, 3, 3);
  Buffer oFile;
  ASSERT_TRUE(ImageUtils::AppendBMP(5, 3, 3, 3, aPixels.data(), true, oFile));
  Bytes aBMP(oFile.GetDataAt(0), oFile.GetDataAt(0) + oFile.GetDataSize());
  // 54 bytes of headers, then three rows of 15 bytes, each rounded up to 16 as BMP rows align to
  // 4.
  ASSERT_EQ(aBMP.size(), 54u + 3 * 16);
  Output oOut(aPixels.size());
  ASSERT_TRUE(ImageUtils::DecompressBMP(aBMP.data(), (unsigned int)aBMP.size(), 5, 3, oOut.data()));
  for (unsigned int y = 0; y < 3; ++y) {
    // Output row y is input row 2 - y, with its bytes in the same order and the padding byte gone,
    // so rows start 15 bytes apart.
    EXPECT_EQ(Bytes(oOut.a.begin() + y * 15, oOut.a.begin() + y * 15 + 15),
              Bytes(aPixels.begin() + (2 - y) * 15, aPixels.begin() + (2 - y) * 15 + 15));
  }
  ExpectEveryCutRefused(&ImageUtils::DecompressBMP, aBMP, 5, 3, aPixels.size());
  // A header whose image size is less than its rows: the rows must still be there.
  Bytes aLying = aBMP;
  // Offset 34 holds the image size. It now says 4 bytes, which the shortened file does contain, so
  // only a check against width and height finds the third row missing.
  Put32(aLying, 34, 4);
  aLying.resize(54 + 2 * 16);
  Output oLying(aPixels.size());
  EXPECT_FALSE(ImageUtils::DecompressBMP(aLying.data(), (unsigned int)aLying.size(), 5, 3, oLying.data()));
  // Compressed rows are left unread.
  Bytes aCompressed = aBMP;
  // Offset 30 holds the compression method, where 0 means plain rows.
  Put32(aCompressed, 30, 1);
  Output oUntouched(aPixels.size());
  // The answer is true although no pixel is written: success here does not promise a filled
  // output, and the caller keeps whatever the buffer held.
  EXPECT_TRUE(ImageUtils::DecompressBMP(aCompressed.data(), (unsigned int)aCompressed.size(), 5, 3, oUntouched.data()));
  EXPECT_EQ(oUntouched.Image(), Bytes(aPixels.size(), 0xEE));
}

TEST_F(ImageDecodersTest, JpegDecodesBackAtItsSizeOrResampled) {
  Bytes const aPixels = Gradient(300, 200);
  Bytes const aFile = EncodeJPG(300, 200, aPixels);
  unsigned int w = 0, h = 0;
  ASSERT_TRUE(ImageUtils::ReadHeaderInfosJPG(aFile.data(), (unsigned int)aFile.size(), w, h));
  EXPECT_EQ(w, 300u);
  EXPECT_EQ(h, 200u);
  Output oOut(aPixels.size());
  ASSERT_TRUE(ImageUtils::DecompressJPG(aFile.data(), (unsigned int)aFile.size(), 300, 200, oOut.data()));
  // JPEG is lossy, so each byte may differ by up to 8 from the gradient.
  EXPECT_TRUE(Near(oOut.Image(), aPixels, 8));
  // Asked for 512 x 256: decoded at its size, then resampled.
  Bytes aExpected(512 * 256 * 3);
  Bytes aDecoded = oOut.Image();
  // The expected picture is made from the decoded pixels, not from the original gradient. The JPEG
  // loss is then the same on both sides and the comparison below can be exact.
  ImageUtils::Resample(300, 200, 3, aDecoded.data(), 512, 256, aExpected.data(), 0);
  Output oLarge(aExpected.size());
  ASSERT_TRUE(ImageUtils::DecompressJPG(aFile.data(), (unsigned int)aFile.size(), 512, 256, oLarge.data()));
  EXPECT_EQ(oLarge.Image(), aExpected);
  EXPECT_TRUE(oLarge.GuardIntact());
}

TEST_F(ImageDecodersTest, JpegCutShortOrNotInColourAnswersFalse) {
  Bytes const aFile = EncodeJPG(24, 16, Gradient(24, 16));
  ExpectEveryCutRefused(&ImageUtils::DecompressJPG, aFile, 24, 16, 24 * 16 * 3);
  // Coded data that the end marker stops halfway through the picture: libjpeg would fill the rest.
  Bytes const aWhole = EncodeJPG(64, 64, Gradient(64, 64));
  // Zero means not found, and also keeps the search going; a real scan never starts at offset 0.
  std::size_t iScan = 0;
  for (std::size_t i = 0; i + 3 < aWhole.size() && !iScan; ++i) {
    // 0xFF 0xDA opens the scan header. Its two length bytes, high byte first, count themselves but
    // not the marker, so coded data starts at i + 2 + length: a marker at 600 with length 12 gives
    // 614.
    if (aWhole[i] == 0xFF && aWhole[i + 1] == 0xDA) iScan = i + 2 + (aWhole[i + 2] << 8 | aWhole[i + 3]);
  }
  ASSERT_NE(iScan, 0u);
  // Keeps all the headers and half of the coded data.
  Bytes aStopped(aWhole.begin(), aWhole.begin() + iScan + (aWhole.size() - iScan) / 2);
  // With a proper end marker the file looks complete, which a plain cut does not; the decoder has
  // to notice that the picture data ran out.
  aStopped.insert(aStopped.end(), {0xFF, 0xD9});
  Output oStopped(64 * 64 * 3);
  EXPECT_FALSE(ImageUtils::DecompressJPG(aStopped.data(), (unsigned int)aStopped.size(), 64, 64, oStopped.data()));
  unsigned int w = 0, h = 0;
  // A frame header that declares more 8 x 8 blocks than the file has bits: no picture is read.
  Bytes aClaiming = aWhole;
  for (std::size_t i = 0; i + 8 < aClaiming.size(); ++i) {
    // 0xFF 0xC0 is the baseline frame header. After the marker come two length bytes and one of
    // precision, so the height is at i + 5 and the width at i + 7, two bytes each, high byte
    // first.
    if (aClaiming[i] == 0xFF && aClaiming[i + 1] == 0xC0) {
      for (std::size_t k : {i + 5, i + 7}) aClaiming[k] = 0x10, aClaiming[k + 1] = 0x00;  // 4096 x 4096
      break;
    }
  }
  EXPECT_FALSE(ImageUtils::ReadHeaderInfosJPG(aClaiming.data(), (unsigned int)aClaiming.size(), w, h));
  // One byte is only half of the start-of-image marker.
  for (std::size_t n : {1, 40}) {
    Bytes aCut(aFile.begin(), aFile.begin() + n);
    EXPECT_FALSE(ImageUtils::ReadHeaderInfosJPG(aCut.data(), (unsigned int)n, w, h)) << n;
  }
  // Grey-scale and CMYK files have no colour header; decoding still gives three bytes a pixel, or
  // nothing, never more than the output holds.
  Bytes const aGrey = EncodeJPGInColourSpace(8, 8, 1, JCS_GRAYSCALE);
  Bytes const aCMYK = EncodeJPGInColourSpace(8, 8, 4, JCS_CMYK);
  EXPECT_FALSE(ImageUtils::ReadHeaderInfosJPG(aGrey.data(), (unsigned int)aGrey.size(), w, h));
  EXPECT_FALSE(ImageUtils::ReadHeaderInfosJPG(aCMYK.data(), (unsigned int)aCMYK.size(), w, h));
  for (Bytes const* pFile : {&aGrey, &aCMYK}) {
    // libjpeg's own writes are not watched by the sanitizers: the guard bytes are.
    Output oOut(8 * 8 * 3);
    // The answer is ignored on purpose, as either is allowed here; only the guard decides. The
    // grey file's success is required separately below.
    ImageUtils::DecompressJPG(pFile->data(), (unsigned int)pFile->size(), 8, 8, oOut.data());
    EXPECT_TRUE(oOut.GuardIntact());
  }
  Output oGrey(8 * 8 * 3);
  ASSERT_TRUE(ImageUtils::DecompressJPG(aGrey.data(), (unsigned int)aGrey.size(), 8, 8, oGrey.data()));
  // The single grey value is repeated in the three channels, 90 each, with 2 allowed for the
  // coding loss.
  EXPECT_TRUE(Near(oGrey.Image(), Bytes(8 * 8 * 3, 90), 2));
}

// The work blocks decoders make at a picture's own size (a JPEG resampled to the size asked, an
// opaque PVRTC image decoded with its alpha) are held to the largest decoded size too.
TEST_F(ImageDecodersTest, WorkBlocksPastTheLargestDecodedSizeAreRefused) {
  Bytes const aJPG = EncodeJPG(30, 20, Gradient(30, 20));
  // 8 x 8 pixels at 4 bits each take 32 bytes.
  Bytes const aPVR = MakePVR(8, 8, 0, 13, 0, Bytes(32, 0));
  struct Case {
    char const* pWhat;
    Decoder pDecode;
    // A reference, so the table depends on aJPG and aPVR staying alive, which they do to the end
    // of the test.
    Bytes const& aFile;
    // iOutput is the size of the caller's buffer, iWork that of the block the decoder makes for
    // itself: 30 * 20 * 3 = 1800 bytes for the JPEG, 8 * 8 * 4 = 256 for the PVRTC image.
    unsigned int w, h, iOutput, iWork;
  } const kCases[] = {
      {"JPEG asked at 32 x 32", &ImageUtils::DecompressJPG, aJPG, 32, 32, 32 * 32 * 3, 30 * 20 * 3},
      {"opaque PVRTC", &ImageUtils::DecompressPVR, aPVR, 8, 8, 8 * 8 * 3, 8 * 8 * 4},
  };
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.pWhat);
    // Tests both sides of the limit: 1800 is accepted for the JPEG and 1799 refused. At 1800 the
    // caller's output of 3072 bytes is over the bound, yet the call succeeds, so the bound applies
    // to the work block.
    for (unsigned int iBound : {c.iWork, c.iWork - 1}) {
      ScopedDecodedSizeBound oBound(iBound);
      gWarnings.clear();
      Output oOut(c.iOutput);
      EXPECT_EQ(c.pDecode(c.aFile.data(), (unsigned int)c.aFile.size(), c.w, c.h, oOut.data()), iBound == c.iWork);
      EXPECT_TRUE(oOut.GuardIntact());
      std::vector<std::string> aExpected;
      if (iBound < c.iWork) {
        aExpected = {"Image too large (" + std::to_string(c.iWork) + " bytes, more than the " + std::to_string(iBound) +
                     " allowed) : ''"};
      }
      // Comparing whole lists also demands silence on success and exactly one warning on refusal.
      EXPECT_EQ(gWarnings, aExpected);
    }
  }
}

TEST_F(ImageDecodersTest, DdsHeaderAndFirstLevelByLayout) {
  Bytes const aBGR = Pattern(4, 2, 3), aBGRA = Pattern(4, 2, 4);
  Bytes aRGB = aBGR, aRGBA = aBGRA;
  // DDS data stores blue first and the decoder gives red first, so the expected bytes are the
  // source with channels 0 and 2 exchanged.
  for (std::size_t i = 0; i < 8; ++i) std::swap(aRGB[i * 3], aRGB[i * 3 + 2]), std::swap(aRGBA[i * 4], aRGBA[i * 4 + 2]);
  // Blocks of one colour, white (c0 = c1 = 0xFFFF, every index 0), opaque: 248, 252, 248 (, 255).
  Bytes const aWhiteDXT1 = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  // The alpha half of a DXT5 block: two end values of 255 and six index bytes of 0, which select
  // the first for every pixel. The colour half that follows is laid out as in DXT1.
  Bytes aWhiteDXT5 = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
  aWhiteDXT5.insert(aWhiteDXT5.end(), aWhiteDXT1.begin(), aWhiteDXT1.end());
  Bytes aWhite3, aWhite4;
  // The largest 5-bit value gives 31 * 8 = 248 and the largest 6-bit value 63 * 4 = 252: channels
  // are shifted up without filling the low bits, so white does not reach 255.
  for (int i = 0; i < 8; ++i) aWhite3.insert(aWhite3.end(), {248, 252, 248}), aWhite4.insert(aWhite4.end(), {248, 252, 248, 255});
  struct Case {
    DDSFormat oFormat;
    // A compressed block covers 4 x 4 pixels, so one is enough for 4 x 2 and its lower half is not
    // output. The DXT3 block can be all 0xFF because its index 3 still blends the two end colours;
    // in DXT1 with equal end colours index 3 means black, hence the zero indices there.
    Bytes aData;
    unsigned int iType, iPixelSize;
    Bytes aExpected;
  } const kCases[] = {
      {kDDSRGB, aBGR, 1, 3, aRGB},
      {kDDSRGBA, aBGRA, 7, 4, aRGBA},
      {kDDSDXT1, aWhiteDXT1, 11, 3, aWhite3},
      {kDDSDXT3, Bytes(16, 0xFF), 12, 4, aWhite4},
      {kDDSDXT5, aWhiteDXT5, 13, 4, aWhite4},
  };
  for (Case const& c : kCases) {
    // MakeDDS is given 0 as its third argument, yet the reader must report one level.
    Bytes aFile = MakeDDS(4, 2, 0, c.oFormat, c.aData);
    unsigned int w = 0, h = 0, n = 0, iType = 0, iMips = 0;
    ASSERT_TRUE(ImageUtils::ReadHeaderInfosDDS(aFile.data(), (unsigned int)aFile.size(), w, h, n, iType, iMips));
    EXPECT_EQ(w * 10 + h, 42u);
    EXPECT_EQ(iType, c.iType);
    EXPECT_EQ(n, c.iPixelSize);
    EXPECT_EQ(iMips, 1u);
    Output oOut(8 * n);
    // A size of 0 x 0 is accepted here and the header's own is used; the truncated copies below
    // are asked for at 4 x 2.
    ASSERT_TRUE(ImageUtils::DecompressDDS(aFile.data(), (unsigned int)aFile.size(), 0, 0, oOut.data())) << iType;
    EXPECT_EQ(oOut.Image(), c.aExpected) << iType;
    EXPECT_TRUE(oOut.GuardIntact());
    ExpectEveryCutRefused(&ImageUtils::DecompressDDS, aFile, 4, 2, 8 * n);
  }
  // Other layouts: 32 bits without the alpha flag, 16 bits, an unknown code.
  for (DDSFormat oFormat : {DDSFormat{0x40, "\0\0\0\0", 32}, DDSFormat{0x41, "\0\0\0\0", 16}, DDSFormat{0x04, "DXT2", 0}}) {
    Bytes aFile = MakeDDS(4, 2, 1, oFormat, Bytes(64, 0));
    // n and iType start at 9 so that the check below can tell a reader that resets them to 0 on
    // refusal from one that leaves them alone.
    unsigned int w = 0, h = 0, n = 9, iType = 9, iMips = 0;
    EXPECT_FALSE(ImageUtils::ReadHeaderInfosDDS(aFile.data(), (unsigned int)aFile.size(), w, h, n, iType, iMips));
    EXPECT_EQ(n + iType, 0u);
  }
  EXPECT_FALSE(ImageUtils::DecompressDDZ(MakeDDS(4, 2, 1, kDDSRGB, aBGR, true).data(), 200, 4, 2, Bytes(64).data()));
}

TEST_F(ImageDecodersTest, PvrHeaderAndOpaqueOrAlphaOutput) {
  // 8 x 8 at 4 bits a pixel: four words, all colour A red, opaque, no modulation.
  Bytes aWords;
  // Each word is four modulation bytes, then two 16-bit colours, low byte first. 0xFC00 is colour
  // A: the opaque bit and five bits of red. 0x8000 is colour B, opaque black, which zero
  // modulation never lets through.
  for (int i = 0; i < 4; ++i) aWords.insert(aWords.end(), {0, 0, 0, 0, 0x00, 0xFC, 0x00, 0x80});
  struct Case {
    // The reported format depends on both the type and the alpha mask: type 13 gives 19 without a
    // mask and 21 with one. A mask of 1 counts as alpha just as 0xFF does, giving 4 bytes a pixel.
    unsigned int iAlphaMask, iType, iFormat, iPixelSize;
  } const kCases[] = {{0, 13, 19, 3}, {0xFF, 13, 21, 4}, {0, 24, 18, 3}, {1, 12, 20, 4}};
  for (Case const& c : kCases) {
    Bytes aFile = MakePVR(8, 8, 2, c.iType, c.iAlphaMask, aWords);
    unsigned int w = 0, h = 0, n = 0, iFormat = 0, iMips = 0;
    ASSERT_TRUE(ImageUtils::ReadHeaderInfosPVR(aFile.data(), (unsigned int)aFile.size(), w, h, n, iFormat, iMips));
    EXPECT_EQ(w * 10 + h, 88u);
    EXPECT_EQ(n, c.iPixelSize);
    EXPECT_EQ(iFormat, c.iFormat);
    EXPECT_EQ(iMips, 2u);
  }
  for (unsigned int iAlphaMask : {0u, 0xFFu}) {
    Bytes aFile = MakePVR(8, 8, 0, 13, iAlphaMask, aWords);
    unsigned int n = iAlphaMask ? 4 : 3;
    Output oOut(64 * n);
    ASSERT_TRUE(ImageUtils::DecompressPVR(aFile.data(), (unsigned int)aFile.size(), 8, 8, oOut.data()));
    for (unsigned int i = 0; i < 64; ++i) {
      ASSERT_EQ(oOut.a[i * n], 255) << i;
      // Bytes are added as int, so a sum of 0 proves that green and blue are both 0.
      ASSERT_EQ(oOut.a[i * n + 1] + oOut.a[i * n + 2], 0) << i;
      if (n == 4) {
        ASSERT_EQ(oOut.a[i * n + 3], 255) << i;
      }
    }
    EXPECT_TRUE(oOut.GuardIntact());
    ExpectEveryCutRefused(&ImageUtils::DecompressPVR, aFile, 8, 8, 64 * n);
  }
  // The twiddled order needs powers of two; the size must be the header's.
  Bytes aOdd = MakePVR(12, 8, 0, 13, 0, Bytes(64, 0));
  // Sized for the larger of the two requests below at 4 bytes a pixel.
  Output oOut(12 * 8 * 4);
  EXPECT_FALSE(ImageUtils::DecompressPVR(aOdd.data(), (unsigned int)aOdd.size(), 12, 8, oOut.data()));
  Bytes aFile = MakePVR(8, 8, 0, 13, 0, aWords);
  EXPECT_FALSE(ImageUtils::DecompressPVR(aFile.data(), (unsigned int)aFile.size(), 8, 4, oOut.data()));
}

TEST_F(ImageDecodersTest, HeaderReadersOnFiles) {
  TempFolder oTemp;
  Bytes const aTGA = MakeTGA(6, 3, 4, Pattern(6, 3, 4), true, false);
  Bytes const aJPG = EncodeJPG(10, 7, Gradient(10, 7));
  // The pictures have different sizes, so w and h left over from the previous reader cannot pass
  // for a new result.
  Bytes const aDDS = MakeDDS(16, 8, 1, kDDSDXT1, Bytes(64, 0));
  Bytes const aDDZ = MakeDDS(32, 4, 1, kDDSDXT1, Bytes(64, 0), true);
  Bytes const aPVR = MakePVR(8, 16, 0, 13, 0, Bytes(64, 0));
  std::vector<std::pair<std::string, Bytes>> const aFiles = {
      {"a.tga", aTGA}, {"a.jpg", aJPG}, {"a.dds", aDDS}, {"a.ddz", aDDZ}, {"a.pvr", aPVR}};
  for (auto const& [sName, aFile] : aFiles) oTemp.Write(sName, std::string(aFile.begin(), aFile.end()));
  oTemp.Write("empty.tga", "");
  // Ten bytes are fewer than the 18 of a TGA header.
  oTemp.Write("short.tga", std::string(10, 'x'));
  // Holds DDZ content under a .dds name, so the reader must judge by the content.
  oTemp.Write("wrong.dds", std::string(aDDZ.begin(), aDDZ.end()));
  auto Path = [&](char const* p) { return String(oTemp.Path(p).c_str()); };
  // The DDS and DDZ readers that take a path leave their last argument as it was; the 77 is
  // checked after both calls.
  unsigned int w = 0, h = 0, n = 0, iUnused = 77;
  ASSERT_TRUE(ImageUtils::ReadHeaderInfosTGA(Path("a.tga"), w, h, n));
  EXPECT_EQ(w * 100 + h * 10 + n, 634u);
  ASSERT_TRUE(ImageUtils::ReadHeaderInfosJPG(Path("a.jpg"), w, h));
  EXPECT_EQ(w * 100 + h, 1007u);
  ASSERT_TRUE(ImageUtils::ReadHeaderInfosDDS(Path("a.dds"), w, h, iUnused));
  EXPECT_EQ(w * 100 + h, 1608u);
  ASSERT_TRUE(ImageUtils::ReadHeaderInfosDDZ(Path("a.ddz"), w, h, iUnused));
  EXPECT_EQ(w * 100 + h, 3204u);
  EXPECT_EQ(iUnused, 77u);
  ASSERT_TRUE(ImageUtils::ReadHeaderInfosPVR(Path("a.pvr"), w, h, n));
  // 8 x 16 at 3 bytes: 800 + 160 + 3 = 963.
  EXPECT_EQ(w * 100 + h * 10 + n, 963u);
  EXPECT_TRUE(gWarnings.empty());

  // A missing file answers false without a warning, unlike the empty one below.
  EXPECT_FALSE(ImageUtils::ReadHeaderInfosTGA(Path("missing.tga"), w, h, n));
  EXPECT_TRUE(gWarnings.empty());
  EXPECT_FALSE(ImageUtils::ReadHeaderInfosTGA(Path("empty.tga"), w, h, n));
  EXPECT_FALSE(ImageUtils::ReadHeaderInfosJPG(Path("short.tga"), w, h));
  EXPECT_FALSE(ImageUtils::ReadHeaderInfosTGA(Path("short.tga"), w, h, n));
  EXPECT_FALSE(ImageUtils::ReadHeaderInfosDDS(Path("wrong.dds"), w, h, iUnused));
  // Four files are refused after the missing one but only three warnings appear: short.tga is read
  // twice and reported once. An ASSERT, because the lines below index the list.
  ASSERT_EQ(gWarnings.size(), 3u);
  EXPECT_EQ(gWarnings[0], "Null size image file : '" + oTemp.Path("empty.tga") + "'");
  EXPECT_EQ(gWarnings[1], "Invalid size image file : '" + oTemp.Path("short.tga") + "'");
  EXPECT_EQ(gWarnings[2], "The file \"" + oTemp.Path("wrong.dds") + "\" doesn't appear to be a valid .dds file !");
}

TEST_F(ImageDecodersTest, DecoderThreadsDecodeOnTheirOwnAndWaitWhenDeleted) {
  Bytes const aPixels = Gradient(64, 32);
  Bytes const aJPG = EncodeJPG(64, 32, aPixels);
  Bytes const aTGA = MakeTGA(64, 32, 3, aPixels, true, true);
  struct Case {
    bool bJPG;
    Bytes aFile;
    bool bSucceeds;
  } const kCases[] = {{true, aJPG, true},
                      {true, Bytes(aJPG.begin(), aJPG.begin() + aJPG.size() / 2), false},
                      {false, aTGA, true},
                      {false, Bytes(aTGA.begin(), aTGA.end() - 1), false}};
  for (Case const& c : kCases) {
    ImageUtils::Decompressor* pDecoder = nullptr;
    // Typed pointers are kept beside the base pointer so that NewObject and DeleteObject are both
    // given the concrete class, while the steps between them are shared.
    ImageUtils::JPGDecompressor* pJPG = nullptr;
    ImageUtils::TGADecompressor* pTGA = nullptr;
    if (c.bJPG) {
      ASSERT_TRUE(Veldra::EngineCore::NewObject(pJPG));
      pDecoder = pJPG;
    } else {
      ASSERT_TRUE(Veldra::EngineCore::NewObject(pTGA));
      pDecoder = pTGA;
    }
    EXPECT_STREQ(pDecoder->GetName(), c.bJPG ? "JPGDecompressorThread" : "TGADecompressorThread");
    ASSERT_TRUE(pDecoder->AllocSource((unsigned int)c.aFile.size()));
    // The source is copied into the decoder's own block, which must be filled before Start because
    // the thread reads it.
    std::memcpy(pDecoder->GetSource(), c.aFile.data(), c.aFile.size());
    ASSERT_TRUE(pDecoder->AllocOutput(64, 32, 3));
    ASSERT_TRUE(pDecoder->Start());
    while (pDecoder->IsRunning()) Veldra::Platform::SystemThread::Sleep(1);
    // Read after IsRunning has turned false, when the thread no longer changes the result.
    EXPECT_EQ(pDecoder->HasSucceeded(), c.bSucceeds) << c.bJPG;
    if (c.bSucceeds) {
      // TGA is lossless and must match exactly, hence the tolerance of 0. The output belongs to
      // the decoder, so it is copied before the delete below.
      EXPECT_TRUE(Near(Bytes(pDecoder->GetOutput(), pDecoder->GetOutput() + aPixels.size()), aPixels, c.bJPG ? 8 : 0));
    }
    if (c.bJPG) Veldra::EngineCore::DeleteObject(pJPG);
    else Veldra::EngineCore::DeleteObject(pTGA);
  }
  // Deleted while it decodes: the destructor waits for the thread before freeing its buffers.
  Bytes const aLarge = EncodeJPG(1024, 512, Gradient(1024, 512));
  // Repeated because the moment at which the delete meets the thread varies from run to run.
  for (int i = 0; i < 3; ++i) {
    ImageUtils::JPGDecompressor* pJPG = nullptr;
    ASSERT_TRUE(Veldra::EngineCore::NewObject(pJPG));
    ASSERT_TRUE(pJPG->AllocSource((unsigned int)aLarge.size()));
    std::memcpy(pJPG->GetSource(), aLarge.data(), aLarge.size());
    ASSERT_TRUE(pJPG->AllocOutput(1024, 512, 3));
    ASSERT_TRUE(pJPG->Start());
    Veldra::EngineCore::DeleteObject(pJPG);
  }
  // Sizes the output cannot have.
  ImageUtils::TGADecompressor oTGA;
  EXPECT_FALSE(oTGA.AllocOutput(0, 4, 3));
  // 65536 * 65536 * 4 is 2 to the power 34, which wraps to 0 in 32 bits; the size must be checked
  // before such a product is used.
  EXPECT_FALSE(oTGA.AllocOutput(65536, 65536, 4));
  EXPECT_FALSE(oTGA.AllocSource(0));
  // Refused requests leave no output block behind.
  EXPECT_EQ(oTGA.GetOutput(), nullptr);
}

}  // namespace
