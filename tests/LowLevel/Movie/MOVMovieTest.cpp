// The movie's Ogg stream, stepped by the test as the movie thread steps it, on clips libtheoraenc
// makes: the frame clock, the YCbCr conversion into the bottom-up pixel buffer in each texture byte
// order, the colour key, the skipping of late frames, the end of the data and the sound samples. No
// graphics device is needed: the pixel buffer is attached without a texture.

#include "LowLevel/Movie/MOVMovie.h"

#include <gtest/gtest.h>

#include <ogg/ogg.h>

#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "Support/DecodedSizeBound.h"
#include "Support/LogCapture.h"
#include "Support/MovieAccess.h"
#include "Support/TempFolder.h"
#include "Support/TheoraEncoder.h"
#include "Support/VorbisEncoder.h"

namespace Veldra::EngineCore {
namespace {

using Access = MOVMovieTestAccess;
using Testing::EncodeMovie;
using Testing::MovieClip;
using Testing::SolidClip;
using Testing::TwoColourClip;
using Testing::YCbCr;

class MOVMovieStreamTest : public ::testing::Test {
protected:
  // The clip written to a file of the test's folder, opened with a pixel buffer in that format.
  void OpenClip(MovieClip const& oClip, unsigned char iFormat = 3) {
    std::string const sBytes = EncodeMovie(oClip);
    ASSERT_FALSE(sBytes.empty());
    oTemp.Write("clip.ogg", sBytes);
    ASSERT_TRUE(Access::Open(oMovie, oTemp.Path("clip.ogg").c_str()));
    ASSERT_TRUE(Access::AttachPixels(oMovie, iFormat));
  }
  // The bytes of texel (x, row) of the pixel buffer, row 0 the bottom of the texture.
  std::vector<int> Texel(unsigned int x, unsigned int iRow, unsigned int iTexel = 4) const {
    unsigned char const* p =
        Access::Pixels(oMovie) + (std::size_t(iRow) * Access::TextureWidth(oMovie) + x) * iTexel;
    return std::vector<int>(p, p + iTexel);
  }

  Testing::TempFolder oTemp;
  MOVMovie oMovie;
};

TEST_F(MOVMovieStreamTest, AClipOpensWithItsSizeAndClockAndItsFirstFrameIsConverted) {
  OpenClip(SolidClip({128, 128, 128}));
  EXPECT_EQ(oMovie.GetWidth(), 64);
  EXPECT_EQ(oMovie.GetHeight(), 48);
  EXPECT_EQ(Access::TextureWidth(oMovie), 64);
  EXPECT_FLOAT_EQ(Access::FrameRate(oMovie), 25.0f);
  EXPECT_FLOAT_EQ(Access::FrameDuration(oMovie), 0.04f);
  EXPECT_FLOAT_EQ(Access::AudioLead(oMovie), 0.04f);
  EXPECT_EQ(oMovie.GetAudioChannelCount(), 0u) << "no Vorbis stream";
  EXPECT_EQ(oMovie.GetAudioFrequency(), 0u);
  EXPECT_EQ(oMovie.GetAudioNominalBitRate(), 0);

  EXPECT_TRUE(Access::Step(oMovie, 0.0f));
  EXPECT_FLOAT_EQ(oMovie.GetPlaybackCursorInSeconds(), 0.04f);
  for (unsigned int iRow : {0u, 23u, 47u}) {
    for (unsigned int x : {0u, 31u, 63u}) EXPECT_EQ(Texel(x, iRow), (std::vector<int>{128, 128, 128, 0})) << x << "," << iRow;
  }
  EXPECT_FALSE(Access::Step(oMovie, 0.02f)) << "the first frame shows until 0.04";
}

// Y 255 with Cr 255 goes past 255 in red: clamped. The pixel buffer keeps the texture's byte order
// and texel size.
TEST_F(MOVMovieStreamTest, ColoursAreConvertedInTheTextureByteOrder) {
  struct Case {
    unsigned char iFormat;
    unsigned int iTexel;
    unsigned int iRed, iBlue;  // byte positions
  };
  for (Case c : {Case{1, 3, 0, 2}, Case{2, 3, 2, 0}, Case{3, 4, 0, 2}, Case{5, 4, 2, 0}, Case{7, 4, 0, 2}}) {
    SCOPED_TRACE(int(c.iFormat));
    MOVMovie oOther;
    std::string const sBytes = EncodeMovie(SolidClip({255, 128, 255}));
    oTemp.Write("red.ogg", sBytes);
    ASSERT_TRUE(Access::Open(oOther, oTemp.Path("red.ogg").c_str()));
    ASSERT_TRUE(Access::AttachPixels(oOther, c.iFormat));
    ASSERT_TRUE(Access::Step(oOther, 0.0f));
    unsigned char const* p = Access::Pixels(oOther) + (std::size_t(10) * 64 + 7) * c.iTexel;
    EXPECT_EQ(p[c.iRed], 255);
    EXPECT_NEAR(p[1], 165, 2) << "green";
    EXPECT_EQ(p[c.iBlue], 255) << "Cb 128 leaves blue at Y";
  }
}

TEST_F(MOVMovieStreamTest, ThePictureIsTurnedUpsideDownIntoTheBottomUpBuffer) {
  OpenClip(TwoColourClip({255, 128, 128}, {16, 128, 128}));
  ASSERT_TRUE(Access::Step(oMovie, 0.0f));
  // Picture rows 0..23 (its top) are white: they fill buffer rows 24..47.
  for (unsigned int iRow : {0u, 10u, 20u}) EXPECT_LT(Texel(5, iRow)[0], 40) << iRow;
  for (unsigned int iRow : {27u, 40u, 47u}) EXPECT_GT(Texel(5, iRow)[0], 215) << iRow;
  for (unsigned int iRow : {48u, 63u}) EXPECT_EQ(Texel(5, iRow)[0], 0) << "past the picture: untouched";
}

TEST_F(MOVMovieStreamTest, AClipOf320By240NeedsATextureOf512By256) {
  OpenClip(SolidClip({128, 128, 128}, 320, 240, 2));
  EXPECT_EQ(oMovie.GetWidth(), 320);
  EXPECT_EQ(oMovie.GetHeight(), 240);
  EXPECT_EQ(Access::TextureWidth(oMovie), 512);
  EXPECT_EQ(Access::PixelsSize(oMovie), 512u * 256u * 4u);
  ASSERT_TRUE(Access::Step(oMovie, 0.0f));
  EXPECT_EQ(Texel(319, 239), (std::vector<int>{128, 128, 128, 0}));
  EXPECT_EQ(Texel(320, 239), (std::vector<int>{0, 0, 0, 0})) << "past the picture: untouched";
}

// Pixels within the key colour's tolerance (its alpha byte) in red, green and blue become transparent.
TEST_F(MOVMovieStreamTest, TheColourKeyMakesNearbyPixelsTransparent) {
  Access::SetPictureSize(oMovie, 4, 2);
  ASSERT_TRUE(Access::AttachPixels(oMovie, 3));
  // Pixels 0 and 1 convert to (10, 240, 12), pixels 2 and 3 to (18, 240, 12); both rows alike.
  unsigned char aY[2][4] = {{145, 145, 147, 147}, {145, 145, 147, 147}};
  unsigned char aU[2] = {53, 52}, aV[2] = {32, 36};
  th_ycbcr_buffer aPlanes = {{4, 2, 4, &aY[0][0]}, {2, 1, 2, aU}, {2, 1, 2, aV}};
  oMovie.EnableTransparentColorKey(GFXColor(0x00FF0010));
  Access::Convert(oMovie, aPlanes);
  EXPECT_EQ(Texel(0, 0), (std::vector<int>{10, 240, 12, 0}));
  EXPECT_EQ(Texel(1, 1), (std::vector<int>{10, 240, 12, 0}));
  EXPECT_EQ(Texel(2, 0), (std::vector<int>{18, 240, 12, 255}));

  oMovie.DisableTransparentColorKey();
  EXPECT_EQ(Access::Flags(oMovie) & Access::kFlagColorKey, 0u);
  EXPECT_EQ(Texel(0, 0), (std::vector<int>{10, 240, 12, 255})) << "opaque again";
  Access::Convert(oMovie, aPlanes);
  EXPECT_EQ(Texel(0, 1), (std::vector<int>{10, 240, 12, 255})) << "no key: alpha left as it was";

  // Three-byte texels have no alpha: the key only comes and goes.
  ASSERT_TRUE(Access::AttachPixels(oMovie, 1));
  oMovie.EnableTransparentColorKey(GFXColor(0x00FF0010));
  Access::Convert(oMovie, aPlanes);
  std::vector<unsigned char> aBefore(Access::Pixels(oMovie), Access::Pixels(oMovie) + Access::PixelsSize(oMovie));
  EXPECT_EQ(Texel(0, 0, 3), (std::vector<int>{10, 240, 12}));
  EXPECT_EQ(Texel(1, 0, 3), (std::vector<int>{10, 240, 12}));
  oMovie.DisableTransparentColorKey();
  EXPECT_EQ(Access::Flags(oMovie) & Access::kFlagColorKey, 0u);
  EXPECT_EQ(std::vector<unsigned char>(Access::Pixels(oMovie), Access::Pixels(oMovie) + Access::PixelsSize(oMovie)), aBefore);
}

// Each frame of the clip is darker or lighter than the others: frame f has Y = 40 + 6f.
MovieClip RampClip() {
  MovieClip o;
  o.fPixel = [](unsigned int f, unsigned int, unsigned int) {
    return YCbCr{static_cast<unsigned char>(40 + 6 * f), 128, 128};
  };
  return o;
}

// A clock that jumps ahead finds the frames before it late: they are decoded past, never converted,
// and the frame that is due is the one buffered.
TEST_F(MOVMovieStreamTest, LateFramesAreSkippedWithoutConversion) {
  OpenClip(RampClip());
  ASSERT_TRUE(Access::Step(oMovie, 0.0f));
  EXPECT_NEAR(Texel(3, 3)[0], 40, 2);

  ASSERT_TRUE(Access::BufferFrame(oMovie, 0.39f));
  EXPECT_FLOAT_EQ(oMovie.GetPlaybackCursorInSeconds(), 0.4f) << "frame 8 ended at 0.36: frame 9 is due";
  EXPECT_NEAR(Texel(3, 3)[0], 40, 2) << "buffering converts nothing";
  ASSERT_TRUE(Access::DecodeFrame(oMovie));
  EXPECT_NEAR(Texel(3, 3)[0], 40 + 6 * 9, 2);
  EXPECT_GT(Access::AudioLead(oMovie), 0.04f) << "frames were skipped: the sound is decoded further ahead";
}

// Decoding converts only a frame that was buffered, into a pixel buffer that is there, from a picture
// of at least one pair of columns and one row; whatever it refuses leaves the pixels as they were.
TEST_F(MOVMovieStreamTest, OnlyABufferedFrameIsConvertedIntoThePixels) {
  struct Case {
    char const* pWhat;
    bool bPixels;       // a pixel buffer is attached
    bool bBuffer;       // a frame is buffered first
    unsigned short iWidth, iHeight;  // the picture size decoding sees (0: the clip's)
    bool bDeferred;     // the open waits for more of the file
    bool bConverted;
  } const aCases[] = {
      {"a buffered frame", true, true, 0, 0, false, true},
      {"no frame buffered", true, false, 0, 0, false, false},
      {"no pixel buffer", false, true, 0, 0, false, false},
      {"one column", true, true, 1, 48, false, false},
      {"two columns", true, true, 2, 48, false, true},
      {"no row", true, true, 64, 0, false, false},
      {"an open still deferred", true, true, 0, 0, true, false},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    MOVMovie oOther;
    oTemp.Write("ramp.ogg", EncodeMovie(RampClip()));
    ASSERT_TRUE(Access::Open(oOther, oTemp.Path("ramp.ogg").c_str()));
    if (c.bPixels) ASSERT_TRUE(Access::AttachPixels(oOther, 3));
    if (c.bBuffer) ASSERT_TRUE(Access::BufferFrame(oOther, 0.0f));
    if (c.iWidth || c.iHeight) Access::SetPictureSize(oOther, c.iWidth, c.iHeight);
    if (c.bDeferred) Access::SetFlag(oOther, Access::kFlagOpenDeferred);
    EXPECT_EQ(Access::DecodeFrame(oOther), c.bConverted);
    if (c.bDeferred) Access::ClearFlag(oOther, Access::kFlagOpenDeferred);
    if (!c.bPixels) continue;
    unsigned char const* p = Access::Pixels(oOther);
    // Frame 0 has Y 40 everywhere; only the columns converted change, from the bottom row up.
    unsigned int const iColumns = c.bConverted ? (c.iWidth ? c.iWidth : 64u) : 0u;
    for (unsigned int x : {0u, 1u, 2u, 63u}) {
      if (x < iColumns) {
        EXPECT_NEAR(p[x * 4], 40, 2) << x;
      } else {
        EXPECT_EQ(p[x * 4], 0) << x;
      }
    }
  }
}

// A clock past the clip's end finds every frame left late: the last one is still the picture shown,
// not the one the previous step left.
TEST_F(MOVMovieStreamTest, AClockPastTheEndShowsTheLastFrame) {
  OpenClip(RampClip());
  ASSERT_TRUE(Access::Step(oMovie, 0.0f));
  EXPECT_NEAR(Texel(3, 3)[0], 40, 2);
  ASSERT_TRUE(Access::BufferFrame(oMovie, 5.0f));
  EXPECT_FLOAT_EQ(oMovie.GetPlaybackCursorInSeconds(), 1.0f);
  ASSERT_TRUE(Access::DecodeFrame(oMovie));
  EXPECT_NEAR(Texel(3, 3)[0], 40 + 6 * 24, 2);
}

// The movie thread against a main thread that has not uploaded its last picture: the frame buffered
// meanwhile (here the clip's last, as the data ends) is held and decoded once the upload is done.
TEST_F(MOVMovieStreamTest, TheLastPictureWaitsForTheUploadBeforeItInsteadOfBeingDropped) {
  OpenClip(RampClip());
  Access::Advance(oMovie, 0.001f);
  ASSERT_TRUE(Access::IsFrameDecoded(oMovie));
  EXPECT_NEAR(Texel(3, 3)[0], 40, 2);
  Access::Advance(oMovie, 5.0f);
  EXPECT_NEAR(Texel(3, 3)[0], 40, 2) << "the picture waiting for its upload is not written over";
  Access::TakeDecodedFrame(oMovie);
  Access::Advance(oMovie, 0.04f);
  ASSERT_TRUE(Access::IsFrameDecoded(oMovie));
  EXPECT_NEAR(Texel(3, 3)[0], 40 + 6 * 24, 2);
}

// The frame thread takes a decoded picture once a frame duration has passed since the last one it
// took while the movie plays, and at once while it is paused or waiting for data.
TEST_F(MOVMovieStreamTest, APlayingMovieTakesOnePicturePerFrameDurationAPausedOneAtOnce) {
  OpenClip(RampClip());
  Access::Advance(oMovie, 0.001f);
  ASSERT_TRUE(Access::IsFrameDecoded(oMovie));
  oMovie.GetTexture();
  EXPECT_TRUE(Access::IsFrameDecoded(oMovie)) << "0.001 s of a 0.04 s frame";
  Access::Advance(oMovie, 0.045f);
  oMovie.GetTexture();
  EXPECT_FALSE(Access::IsFrameDecoded(oMovie));

  Access::Advance(oMovie, 0.001f);
  ASSERT_TRUE(Access::IsFrameDecoded(oMovie));
  oMovie.GetTexture();
  EXPECT_TRUE(Access::IsFrameDecoded(oMovie)) << "0.001 s since the last picture";
  oMovie.Pause();
  oMovie.GetTexture();
  EXPECT_FALSE(Access::IsFrameDecoded(oMovie)) << "paused";

  oMovie.Play();
  Access::Advance(oMovie, 0.05f);
  oMovie.GetTexture();
  ASSERT_FALSE(Access::IsFrameDecoded(oMovie));
  Access::Advance(oMovie, 0.03f);
  ASSERT_TRUE(Access::IsFrameDecoded(oMovie));
  Access::SetFlag(oMovie, Access::kFlagWaiting);
  oMovie.GetTexture();
  EXPECT_FALSE(Access::IsFrameDecoded(oMovie)) << "waiting for data";
}

// Progress stays below 1 until the last byte is consumed; the end of the data pauses the movie.
TEST_F(MOVMovieStreamTest, TheEndOfTheDataPausesTheMovieWithProgressOne) {
  OpenClip(RampClip());
  float fLast = 0.0f;
  unsigned int iShown = 0;
  for (float t = 0.0f; t < 1.5f && !oMovie.IsPaused(); t += 0.01f) {
    if (Access::Step(oMovie, t)) ++iShown;
    float const f = oMovie.GetPlaybackProgress();
    if (!oMovie.IsPaused()) {
      EXPECT_LE(f, 0.99f);
    }
    EXPECT_GE(f, fLast);
    fLast = f;
  }
  EXPECT_TRUE(oMovie.IsPaused());
  EXPECT_EQ(oMovie.GetPlaybackProgress(), 1.0f);
  EXPECT_EQ(oMovie.OGGStreamGetPlaybackProgress(), 1.0f);
  EXPECT_EQ(iShown, 25u);
  EXPECT_FLOAT_EQ(oMovie.GetPlaybackCursorInSeconds(), 1.0f);
}

TEST_F(MOVMovieStreamTest, TheSoundIsDecodedAheadOfTheClockIntoSixteenBitSamples) {
  MovieClip oClip = SolidClip({128, 128, 128});
  oClip.iSoundChannels = 2;
  OpenClip(oClip);
  EXPECT_EQ(oMovie.GetAudioChannelCount(), 2u);
  EXPECT_EQ(oMovie.GetAudioFrequency(), 44100u);
  EXPECT_GT(oMovie.GetAudioNominalBitRate(), 0);
  EXPECT_FALSE(oMovie.IsDecodedAudioBufferReady());

  // The first call only sets the sound's clock.
  EXPECT_TRUE(Access::BufferAndDecodeAudio(oMovie, 0.001f));
  EXPECT_FALSE(oMovie.IsDecodedAudioBufferReady());
  for (float t = 0.01f; t < 0.2f && !oMovie.IsDecodedAudioBufferReady(); t += 0.01f)
    Access::BufferAndDecodeAudio(oMovie, t);
  ASSERT_TRUE(oMovie.IsDecodedAudioBufferReady());
  oMovie.LockDecodedAudioBuffer();
  Array<short> const& aSamples = oMovie.GetDecodedAudioBuffer();
  ASSERT_GT(aSamples.GetCount(), 0u);
  EXPECT_EQ(aSamples.GetCount() % 2, 0u) << "interleaved pairs";
  short iPeak = 0;
  for (unsigned int i = 0; i < aSamples.GetCount(); ++i) iPeak = aSamples[i] > iPeak ? aSamples[i] : iPeak;
  EXPECT_NEAR(iPeak, 0.3 * 32767, 2000) << "the tone's amplitude";
  oMovie.UnlockDecodedAudioBuffer();

  oMovie.ClearDecodedAudioBuffer();
  EXPECT_FALSE(oMovie.IsDecodedAudioBufferReady());
  EXPECT_TRUE(oMovie.GetDecodedAudioBuffer().IsEmpty());
}

TEST(MOVMovieSampleTest, FloatSamplesAreClampedAndRoundedHalfUp) {
  struct Case {
    float s;
    short iSample;
  };
  for (Case c : {Case{1.5f, 32767}, Case{-1.5f, -32767}, Case{0.5f, 16384}, Case{1.0f, 32767}, Case{-1.0f, -32767},
                 Case{-0.5f, -16383}, Case{0.0f, 0}}) {
    EXPECT_EQ(MOVMovieTestAccess::SampleOf(c.s), c.iSample) << c.s;
  }
}

// Files that are no movie: once whole, the open fails; an empty file never holds one.
TEST_F(MOVMovieStreamTest, AFileWithoutATheoraStreamIsNoMovie) {
  std::string const sVorbis =
      Testing::EncodeVorbis(Testing::SineSamples(4410, 1, 44100, 440.0, 8000.0), 1, 44100);
  std::string const sMovie = EncodeMovie(SolidClip({128, 128, 128}));
  for (std::string const& sBytes : {sVorbis, std::string(), std::string("OggS not really"), sMovie.substr(0, 1024)}) {
    oTemp.Write("not-a-movie.ogg", sBytes);
    MOVMovie oOther;
    EXPECT_FALSE(Access::Open(oOther, oTemp.Path("not-a-movie.ogg").c_str())) << sBytes.size();
    EXPECT_FALSE(oOther.IsOGGStream());
  }
}

// The clip with its coded width set to that many 16-pixel macroblocks, the first page's checksum
// made anew: what a crafted file may claim.
std::string WithCodedWidth(std::string sClip, unsigned int iMacroblocks) {
  unsigned int const iHeaderLength = 27 + static_cast<unsigned char>(sClip[26]);
  unsigned int iBodyLength = 0;
  for (unsigned int i = 0; i < static_cast<unsigned char>(sClip[26]); ++i) iBodyLength += static_cast<unsigned char>(sClip[27 + i]);
  char* pBody = &sClip[iHeaderLength];
  pBody[10] = static_cast<char>(iMacroblocks >> 8);
  pBody[11] = static_cast<char>(iMacroblocks);
  ogg_page oPage;
  oPage.header = reinterpret_cast<unsigned char*>(&sClip[0]);
  oPage.header_len = iHeaderLength;
  oPage.body = reinterpret_cast<unsigned char*>(pBody);
  oPage.body_len = iBodyLength;
  ogg_page_checksum_set(&oPage);
  return sClip;
}

// Stream sizes are untrusted: a picture wider than the largest texture (4096 without a device) is
// refused before its decoder takes memory, and a width of 65,536 does not wrap to 0 on the way.
TEST_F(MOVMovieStreamTest, APictureLargerThanTheLargestTextureIsRefused) {
  std::string const sClip = EncodeMovie(SolidClip({128, 128, 128}, 64, 48, 2));
  struct Case {
    unsigned int iMacroblocks;
    bool bOpens;
  };
  for (Case c : {Case{4, true}, Case{256, true}, Case{257, false}, Case{4096, false}}) {
    SCOPED_TRACE(c.iMacroblocks);
    oTemp.Write("wide.ogg", WithCodedWidth(sClip, c.iMacroblocks));
    MOVMovie oOther;
    EXPECT_EQ(Access::Open(oOther, oTemp.Path("wide.ogg").c_str()), c.bOpens);
    if (c.bOpens) {
      EXPECT_EQ(oOther.GetWidth(), c.iMacroblocks * 16);
    }
  }
}

// Within the largest texture, the picture as its texture holds it (four bytes a texel, sides raised
// to powers of two) is held to the largest decoded size: one byte past it, the stream is refused
// before its decoder is made, with a warning naming the file.
TEST_F(MOVMovieStreamTest, APicturePastTheLargestDecodedSizeIsRefused) {
  oTemp.Write("large.ogg", EncodeMovie(SolidClip({128, 128, 128}, 320, 240, 2)));
  std::string const sPath = oTemp.Path("large.ogg");
  constexpr unsigned int kTexture = 4 * 512 * 256;
  Log::SetWarningCallback(&Testing::RecordWarning);
  for (unsigned int iBound : {kTexture, kTexture - 1}) {
    SCOPED_TRACE(iBound);
    Testing::ScopedDecodedSizeBound oBound(iBound);
    Testing::gWarnings.clear();
    MOVMovie oOther;
    bool const bOpens = iBound == kTexture;
    EXPECT_EQ(Access::Open(oOther, sPath.c_str()), bOpens);
    EXPECT_EQ(Testing::gWarnings, Testing::TooLargeWarnings(!bOpens, "Movie", kTexture, sPath));
  }
  Log::SetWarningCallback(nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
