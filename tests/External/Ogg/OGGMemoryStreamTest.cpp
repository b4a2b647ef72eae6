// The Ogg Vorbis decoder over a file image in memory, on files made with libvorbisenc.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "External/Ogg/OGGMemoryStream.h"
#include "Support/MemoryBaseline.h"
#include "Support/VorbisEncoder.h"

using namespace Veldra::EngineCore;
using namespace Veldra::Testing;

namespace {

class OGGMemoryStreamTest : public MemoryBaselineTest {
protected:
  // Everything left to read, in pieces of iPiece bytes.
  static std::string ReadAll(OGGMemoryStream& oStream, int iPiece) {
    std::string sOut;
    std::vector<char> aPiece(static_cast<std::size_t>(iPiece));
    for (;;) {
      int iRead = oStream.ReadPCM(aPiece.data(), iPiece);
      EXPECT_GE(iRead, 0);
      if (iRead <= 0) break;
      sOut.append(aPiece.data(), static_cast<std::size_t>(iRead));
    }
    return sOut;
  }

  std::string const sOgg = EncodeVorbis(SineSamples(22050, 2, 22050, 440.0, 8000.0), 2, 22050);
};

}  // namespace

TEST_F(OGGMemoryStreamTest, DecodesTheWholeStreamWhateverThePieceSizeAndRewinds) {
  ASSERT_FALSE(sOgg.empty());
  OGGMemoryStream oStream;
  ASSERT_TRUE(oStream.Open(sOgg.data(), static_cast<unsigned int>(sOgg.size())));
  EXPECT_EQ(oStream.GetChannelCount(), 2u);
  EXPECT_EQ(oStream.GetRate(), 22050u);
  EXPECT_TRUE(oStream.IsSeekable());
  EXPECT_EQ(oStream.GetTotalSamples(), 22050);
  EXPECT_DOUBLE_EQ(oStream.GetTotalTime(), 1.0);

  std::string const sWhole = ReadAll(oStream, 1 << 20);
  EXPECT_EQ(sWhole.size(), 22050u * 2 * 2);
  EXPECT_NEAR(oStream.GetCurrentTime(), 1.0, 1e-6);
  // Room for part of a frame is left unfilled: a read never splits a frame, nor fails for the rest.
  for (int iPiece : {6, 4097, 16383, 16384}) {
    ASSERT_TRUE(oStream.Rewind());
    EXPECT_EQ(oStream.GetCurrentTime(), 0.0);
    EXPECT_TRUE(ReadAll(oStream, iPiece) == sWhole) << "pieces of " << iPiece;
  }
  oStream.Close();
  EXPECT_FALSE(oStream.IsOpen());
}

TEST_F(OGGMemoryStreamTest, AStreamThatIsNotOpenAnswersNothing) {
  std::string const sNotOgg = "OggS" + std::string(300, '\x07');
  std::string const sOtherTag = "RIFF" + sOgg.substr(4);
  for (std::string const* pImage : {&sNotOgg, &sOtherTag}) {
    OGGMemoryStream oStream;
    EXPECT_FALSE(oStream.Open(pImage->data(), static_cast<unsigned int>(pImage->size())));
    char aPiece[64];
    EXPECT_EQ(oStream.ReadPCM(aPiece, sizeof(aPiece)), -1);
    EXPECT_FALSE(oStream.Rewind());
    EXPECT_EQ(oStream.GetChannelCount(), 0u);
    EXPECT_EQ(oStream.GetTotalTime(), 0.0);
    EXPECT_EQ(oStream.GetTotalSamples(), 0);
  }
  OGGMemoryStream oStream;
  EXPECT_FALSE(oStream.Open(nullptr, 100));
}

// A cut image reads as far as it goes, never beyond the bytes it was given.
TEST_F(OGGMemoryStreamTest, ACutImageDecodesWhatItHolds) {
  std::string const sLong = EncodeVorbis(SineSamples(5 * 22050, 2, 22050, 440.0, 8000.0), 2, 22050);
  std::string const sCut = sLong.substr(0, sLong.size() * 9 / 10);  // the last page cut
  OGGMemoryStream oStream;
  ASSERT_TRUE(oStream.Open(sCut.data(), static_cast<unsigned int>(sCut.size())));
  std::string const sDecoded = ReadAll(oStream, 4096);
  EXPECT_GT(sDecoded.size(), 0u);
  EXPECT_LT(sDecoded.size(), 5u * 22050 * 2 * 2);
}

// Opening again closes what was open; the decoder's state is the engine's memory and goes with Close.
TEST_F(OGGMemoryStreamTest, OpeningAgainReplacesTheDecoder) {
  std::string const sMono = EncodeVorbis(SineSamples(4410, 1, 44100, 440.0, 8000.0), 1, 44100);
  OGGMemoryStream oStream;
  ASSERT_TRUE(oStream.Open(sOgg.data(), static_cast<unsigned int>(sOgg.size())));
  ASSERT_TRUE(oStream.Open(sMono.data(), static_cast<unsigned int>(sMono.size())));
  EXPECT_EQ(oStream.GetChannelCount(), 1u);
  EXPECT_EQ(ReadAll(oStream, 4096).size(), 4410u * 2);
}
