// Sound streams and their ADPCM codec: the encoder's headers, codes and gain, a tone through encode
// and decode, the decoder's resynchronisation on a missing header and its safety on any bytes, the
// output's skip, and the transform the encoder cleans noise with.

#include "LowLevel/Sound/SNDStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "LowLevel/Sound/SoundTestAccess.h"

namespace Veldra::EngineCore {

namespace {

using A = SNDStreamTestAccess;

// Takes the length from the buffer instead of stopping at a zero byte, so encoded data full of
// zeros can be compared whole.
std::string Bytes(Buffer const& o) {
  return std::string(reinterpret_cast<char const*>(o.GetDataAt(0)), o.GetDataSize());
}

// Halves the byte count to get 16-bit samples, so an odd last byte is left out. The copy is
// skipped for an empty buffer.
std::vector<short> Samples(Buffer const& o) {
  std::vector<short> a(o.GetDataSize() / 2);
  if (!a.empty()) std::memcpy(a.data(), o.GetDataAt(0), a.size() * 2);
  return a;
}

// Sets format and task only. Each test still has to open the stream for encode or decode before it
// appends input.
void SetUpStream(SNDStream& o, unsigned int iTask, unsigned short iHz = 11025) {
  o.SetAudioChannelCount(1);
  o.SetAudioFrequency(iHz);
  o.SetAudioEncodeQuality(0.5f);
  o.SetTask(iTask);
}

// A plain IMA decoder of the format's data (headers applied where they stand), to compare with.
std::vector<short> ReferenceDecode(std::vector<unsigned char> const& aCodes, int iPred, int iIndex) {
  // Indexed from 0 to 88, so iIndex must stay in that range, both as passed in and after every
  // code.
  static int const kSteps[89] = {
      7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
      31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
      130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
      544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
      2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
      9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
  // Looked up with all four bits of a code. The two halves are equal because the sign bit has no
  // effect on the step. Each entry of aCodes must therefore be a single code from 0 to 15, not a
  // packed byte.
  static int const kIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
  std::vector<short> aOut;
  for (unsigned char c : aCodes) {
    int const iStep = kSteps[iIndex];
    // Multiplies before shifting, which rounds differently from adding a shifted step for each
    // bit. With step 7 and code 7 this gives 49 >> 2 = 12, while 7 + 3 + 1 gives 11, so the two
    // forms are not interchangeable.
    int iDiff = ((iStep * (c & 7)) >> 2) + (iStep >> 3);
    iPred += (c & 8) ? -iDiff : iDiff;
    // The clamped value is also the starting point of the next code, so clamping only the stored
    // sample would give a different result after an overflow.
    iPred = iPred < -32768 ? -32768 : (iPred > 32767 ? 32767 : iPred);
    // The index moves after the step has been used, so a code changes the step of the next sample
    // and not its own.
    iIndex += kIndex[c];
    iIndex = iIndex < 0 ? 0 : (iIndex > 88 ? 88 : iIndex);
    aOut.push_back(static_cast<short>(iPred));
  }
  return aOut;
}

using SoundTesting::DecodeAll;

TEST(SNDStreamTest, SilenceEncodesToZeroCodesBehindASyncHeaderEvery256DataBytes) {
  SNDStream o;
  SetUpStream(o, SNDStream::kTaskEncode);
  ASSERT_TRUE(o.OpenStreamForEncode(nullptr, true));
  EXPECT_EQ(o.GetCodec(), SNDStream::kCodecADPCM);
  std::string sSilence(4096, '\0');
  ASSERT_TRUE(o.AppendInput(sSilence.data(), 4096));
  ASSERT_TRUE(o.BufferAndEncodeAudio());
  // 4096 bytes held: a block of 4096, whose first half (1024 samples) is coded into 512 bytes.
  EXPECT_EQ(o.GetConsumedInput(), 2048u);
  // The explicit length is needed because the literal holds zero bytes. Index and predictor are
  // zero in both headers: code 0 at step 7 adds 7 >> 3 = 0, and the index is already at its floor.
  std::string const sHeader("\x55\0\0\0", 4);
  std::string const sExpected = sHeader + std::string(256, '\0') + sHeader + std::string(256, '\0');
  EXPECT_EQ(Bytes(o.GetOutputAudioBuffer().oBuffer), sExpected);
  EXPECT_EQ(A::GetPredictor(o), 0);
  // The consumer has not taken the block: the next pass waits.
  EXPECT_FALSE(o.BufferAndEncodeAudio());
  o.ClearOutputAudioBuffer(o.GetOutputAudioBuffer().oBuffer.GetDataSize());
  // 2048 bytes left make a block of 1024 bytes, not above an eighth of a second: wait for more.
  EXPECT_TRUE(o.BufferAndEncodeAudio());
  EXPECT_EQ(o.GetConsumedInput(), 2048u);
  EXPECT_FALSE(o.IsOutputAudioBufferReady());
}

TEST(SNDStreamTest, AToneSurvivesEncodeAndDecodeAfterTheEncodersFixedGain) {
  unsigned int const iRate = 11025;
  std::vector<short> aTone(iRate);
  for (unsigned int i = 0; i < aTone.size(); ++i) {
    aTone[i] = static_cast<short>(std::lround(8000.0 * std::sin(2.0 * M_PI * 1000.0 * i / iRate)));
  }
  SNDStream oEncoder;
  SetUpStream(oEncoder, SNDStream::kTaskEncode);
  ASSERT_TRUE(oEncoder.OpenStreamForEncode(nullptr, true));
  ASSERT_TRUE(oEncoder.AppendInput(aTone.data(), static_cast<unsigned int>(aTone.size() * 2)));
  std::string sEncoded;
  // Output is taken and cleared on every pass, since the encoder waits while a block is held. 64
  // is only an upper bound; passes that encode nothing add nothing to sEncoded.
  for (int iPass = 0; iPass < 64; ++iPass) {
    oEncoder.BufferAndEncodeAudio();
    sEncoded += Bytes(oEncoder.GetOutputAudioBuffer().oBuffer);
    oEncoder.ClearOutputAudioBuffer(oEncoder.GetOutputAudioBuffer().oBuffer.GetDataSize());
  }
  // The consumed count is in bytes, two to a sample. The tail too short for another block stays
  // uncoded, so only iCoded samples can be compared.
  unsigned int const iCoded = oEncoder.GetConsumedInput() / 2;
  ASSERT_GT(iCoded, 8000u);
  EXPECT_EQ(sEncoded.substr(0, 4), std::string("\x55\0\0\0", 4));

  SNDStream oDecoder;
  SetUpStream(oDecoder, SNDStream::kTaskDecode);
  ASSERT_TRUE(oDecoder.OpenStreamForDecode(nullptr, true));
  ASSERT_TRUE(oDecoder.AppendInput(sEncoded.data(), static_cast<unsigned int>(sEncoded.size())));
  DecodeAll(oDecoder);
  std::vector<short> aDecoded = Samples(oDecoder.GetOutputAudioBuffer().oBuffer);
  // The subtraction is unsigned; the check above that iCoded exceeds 8000 keeps it from wrapping.
  ASSERT_GT(aDecoded.size(), iCoded - 600);
  double fSignal = 0.0;
  double fNoise = 0.0;
  // The first 32 samples are left out because the step starts at its smallest and needs several
  // codes to grow to the size of the tone.
  for (unsigned int i = 32; i < aDecoded.size() && i < iCoded; ++i) {
    // The encoder scales its input by about 0.689. Compared with the unscaled tone, even a perfect
    // decode would count the missing 0.311 as noise and reach only about 10 dB.
    double const fExpected = aTone[i] * (45179.0 / 65536.0);
    fSignal += fExpected * fExpected;
    fNoise += (aDecoded[i] - fExpected) * (aDecoded[i] - fExpected);
  }
  double const fSNR = 10.0 * std::log10(fSignal / fNoise);
  EXPECT_GE(fSNR, 20.0);
  // The tone's peak of 8000 becomes about 5515 after the gain, which leaves room for coding error
  // above 5000.
  EXPECT_GT(oDecoder.GetPeakLevel(), 5000);
}

TEST(SNDStreamTest, ADecoderMeetingDataWhereAHeaderIsDueDecodesItAndExpectsAHeaderNext) {
  SNDStream o;
  SetUpStream(o, SNDStream::kTaskDecode);
  ASSERT_TRUE(o.OpenStreamForDecode(nullptr, true));
  std::vector<unsigned char> aInput = {0x12, 0x55, 30, 0x10, 0x27};  // header: index 30, predictor 10000
  // The values run from 0x3A to 0x4D, so none can be taken for the 0x55 that marks a header. There
  // are more of them than the pass needs, so the clock ends it and not the input.
  for (int i = 0; i < 20; ++i) aInput.push_back(static_cast<unsigned char>(0x3A + i));
  ASSERT_TRUE(o.AppendInput(aInput.data(), static_cast<unsigned int>(aInput.size())));
  o.BufferAndDecodeAudio();
  // Time for 16 samples, with half a sample added so that float rounding cannot make it 15. At two
  // samples a byte that is 8 data bytes: 0x12 and the seven after the header.
  o.AdvanceClock(16.5f / 11025);
  ASSERT_TRUE(o.BufferAndDecodeAudio());
  std::vector<short> aDecoded = Samples(o.GetOutputAudioBuffer().oBuffer);
  ASSERT_EQ(aDecoded.size(), 16u);
  // The stray byte 0x12 is decoded from the initial zero state, high four bits first, giving codes
  // 1 and 2.
  std::vector<short> aExpected = ReferenceDecode({0x1, 0x2}, 0, 0);
  std::vector<unsigned char> aCodes;
  for (int i = 0; i < 7; ++i) aCodes.push_back(static_cast<unsigned char>((0x3A + i) >> 4)), aCodes.push_back((0x3A + i) & 15);
  // The header replaces the state left by the stray byte, so the reference starts again from
  // predictor 10000 and index 30.
  std::vector<short> aAfter = ReferenceDecode(aCodes, 10000, 30);
  aExpected.insert(aExpected.end(), aAfter.begin(), aAfter.end());
  EXPECT_EQ(aDecoded, aExpected);
  EXPECT_EQ(o.GetConsumedInput(), 1u + 4u + 7u);
}

TEST(SNDStreamTest, AHeadersStepIndexIsClampedTo88) {
  SNDStream o;
  SetUpStream(o, SNDStream::kTaskDecode);
  ASSERT_TRUE(o.OpenStreamForDecode(nullptr, true));
  // Index 200 lies far beyond the 89 steps; used unclamped it would read past the end of a step
  // table.
  std::vector<unsigned char> aInput = {0x55, 200, 0, 0};
  for (int i = 0; i < 40; ++i) aInput.push_back(0x77);
  ASSERT_TRUE(o.AppendInput(aInput.data(), static_cast<unsigned int>(aInput.size())));
  o.BufferAndDecodeAudio();
  o.AdvanceClock(20.5f / 11025);
  ASSERT_TRUE(o.BufferAndDecodeAudio());
  std::vector<short> aDecoded = Samples(o.GetOutputAudioBuffer().oBuffer);
  ASSERT_FALSE(aDecoded.empty());
  // Step 32767: the first code 7 drives the predictor to the top.
  EXPECT_EQ(aDecoded[0], 32767);
  // Every further code 7 raises the index by 8, so the upper limit is pressed on throughout the
  // pass and not just when the header is read.
  EXPECT_LE(A::GetStepIndex(o), 88);
}

// A header whose bytes have not all arrived is neither read nor passed over: the pass stops before it
// and the next one finds it whole.
TEST(SNDStreamTest, AHeaderCutShortAtTheEndOfTheInputWaitsForItsBytes) {
  SNDStream o;
  SetUpStream(o, SNDStream::kTaskDecode);
  ASSERT_TRUE(o.OpenStreamForDecode(nullptr, true));
  std::vector<unsigned char> aInput(10, 0x01);  // data where headers are due: each one looked at
  aInput.push_back(0x55);
  aInput.push_back(0x00);
  ASSERT_TRUE(o.AppendInput(aInput.data(), static_cast<unsigned int>(aInput.size())));
  o.BufferAndDecodeAudio();
  // Time for 22 samples, while the ten data bytes give only 20. The pass must therefore stop at
  // the incomplete header and not because its time is used up.
  o.AdvanceClock(22.5f / 11025);
  ASSERT_TRUE(o.BufferAndDecodeAudio());
  EXPECT_EQ(o.GetConsumedInput(), 10u);
  EXPECT_EQ(o.GetOutputAudioBuffer().oBuffer.GetDataSize(), 40u);
  // The first two bytes complete the header with predictor 0x2710, that is 10000, low byte first.
  // The ten data bytes after it match the 20 samples of the next clock step.
  std::vector<unsigned char> const aRest = {0x10, 0x27, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70, 0x70};
  ASSERT_TRUE(o.AppendInput(aRest.data(), static_cast<unsigned int>(aRest.size())));
  o.AdvanceClock(20.5f / 11025);
  ASSERT_TRUE(o.BufferAndDecodeAudio());
  EXPECT_EQ(o.GetConsumedInput(), 10u + 4u + 10u);
  std::vector<short> aDecoded = Samples(o.GetOutputAudioBuffer().oBuffer);
  ASSERT_GT(aDecoded.size(), 20u);
  // The output was not cleared between passes, so entry 20 is the first sample after the header.
  // It should be 10000 + 12 = 10012; carrying on from the ten 0x01 bytes, which leave the
  // predictor at 10, would give 22.
  EXPECT_EQ(aDecoded[20], ReferenceDecode({7}, 10000, 0)[0]) << "decoded from the header's state";
}

// Bytes from the network: whatever they hold and however far the clock jumps, a pass reads only the
// input and writes only the output it grew (ASan checks both).
TEST(SNDStreamTest, DecodePassesStayInsideTheirBuffersOnAnyInput) {
  // The fixed seed makes a failing case repeat on every run.
  std::mt19937 oRandom(41);
  for (int iCase = 0; iCase < 200; ++iCase) {
    SNDStream o;
    // Adding 1 keeps the rate from being zero.
    SetUpStream(o, SNDStream::kTaskDecode, static_cast<unsigned short>(1 + oRandom() % 48000));
    ASSERT_TRUE(o.OpenStreamForDecode(nullptr, true));
    unsigned int const iSize = oRandom() % 700;
    std::vector<unsigned char> aInput(iSize);
    // About a third of the bytes are header marks, so headers turn up often, also back to back and
    // cut off at the end of the input.
    for (unsigned char& c : aInput) c = (oRandom() % 3 == 0) ? 0x55 : static_cast<unsigned char>(oRandom());
    if (iSize) o.AppendInput(aInput.data(), iSize);
    o.BufferAndDecodeAudio();
    for (int iPass = 0; iPass < 6; ++iPass) {
      o.AdvanceClock(static_cast<float>(oRandom() % 1000) / 997.0f);
      o.BufferAndDecodeAudio();
      ASSERT_LE(o.GetConsumedInput(), iSize);
    }
    // A data byte gives two 16-bit samples, so four bytes, and a header gives none. The output is
    // never cleared here, so the limit covers all passes together.
    ASSERT_LE(o.GetOutputAudioBuffer().oBuffer.GetDataSize(), 4u * iSize);
  }
}

TEST(SNDStreamTest, PlaybackProgressNeverReachesOne) {
  SNDStream o;
  SetUpStream(o, SNDStream::kTaskDecode);
  EXPECT_FLOAT_EQ(o.GetPlaybackProgress(), 0.0f) << "no codec";
  ASSERT_TRUE(o.OpenStreamForDecode(nullptr, true));
  EXPECT_FLOAT_EQ(o.GetPlaybackProgress(), 0.0f) << "no input";
  std::string sInput(200, '\x11');
  o.AppendInput(sInput.data(), 200);
  // The cap applies before the end is reached: 199 of 200 is 0.995 and already reads as 0.99.
  for (auto [iConsumed, fProgress] : {std::pair{0u, 0.0f}, {100u, 0.5f}, {199u, 0.99f}, {200u, 0.99f}}) {
    A::SetConsumed(o, iConsumed);
    EXPECT_FLOAT_EQ(o.GetPlaybackProgress(), fProgress) << iConsumed;
  }
}

TEST(SNDStreamTest, OutputDroppedBeyondWhatItHoldsBecomesASkipOnceDecoded) {
  struct Case {
    bool bDecoded;
    unsigned int iHeld, iSkip, iDrop, iLeft, iSkipAfter;
  };
  // Before anything is decoded, a drop beyond the held bytes is forgotten. Afterwards the new skip
  // is the excess less the old skip, not below zero: dropping 300 from 100 held leaves 200, so an
  // old skip of 20 gives 180 and one of 250 gives 0.
  for (Case c : {Case{false, 100, 0, 40, 60, 0}, Case{true, 100, 10, 40, 60, 0}, Case{false, 100, 0, 300, 0, 0},
                 Case{true, 0, 0, 300, 0, 300}, Case{true, 100, 20, 300, 0, 180}, Case{true, 100, 250, 300, 0, 0}}) {
    SNDStream o;
    // The state is set directly, so the stream needs neither a codec nor input for these cases.
    if (c.bDecoded) A::SetHasDecoded(o);
    std::string sHeld(c.iHeld, '\x01');
    if (c.iHeld) o.GetOutputAudioBuffer().oBuffer.AddData(c.iHeld, sHeld.data());
    A::SetSkip(o, c.iSkip);
    o.ClearOutputAudioBuffer(c.iDrop);
    EXPECT_EQ(o.GetOutputAudioBuffer().oBuffer.GetDataSize(), c.iLeft) << c.iDrop;
    EXPECT_EQ(o.GetOutputSkip(), c.iSkipAfter) << c.iDrop << " " << c.iSkip;
  }
}

TEST(SNDStreamTest, TheTransformAndItsInverseGiveBackTheValuesTimesTheirCount) {
  unsigned int const n = 64;
  // Each complex value takes two neighbouring floats, real then imaginary, so n values need 2 * n
  // floats.
  std::vector<float> aValues(2 * n);
  for (unsigned int i = 0; i < 2 * n; ++i) aValues[i] = static_cast<float>((i * 37) % 101) - 50.0f;
  // The transform overwrites its input, so the comparisons need this copy.
  std::vector<float> aOriginal = aValues;
  SNDStream::ComplexFFT(aValues.data(), n, 1);
  // Bin 0 is the plain sum of the complex values.
  double fReal = 0.0, fImaginary = 0.0;
  for (unsigned int i = 0; i < n; ++i) fReal += aOriginal[2 * i], fImaginary += aOriginal[2 * i + 1];
  EXPECT_NEAR(aValues[0], fReal, 1e-3);
  EXPECT_NEAR(aValues[1], fImaginary, 1e-3);
  SNDStream::ComplexFFT(aValues.data(), n, -1);
  // Neither direction scales, so the round trip returns each value 64 times too large and the
  // division by n belongs to the caller.
  for (unsigned int i = 0; i < 2 * n; ++i) EXPECT_NEAR(aValues[i] / n, aOriginal[i], 1e-3) << i;
}

}  // namespace
}  // namespace Veldra::EngineCore
