/*
 * Feeds blocks of PCM samples to the transform and checks the resulting bins, the read position
 * and the refusals. Pcm16 turns numbers into bytes, Reader wraps them in an iterator, and
 * fftTransformMag reads from that iterator and fills the array that fftGetMagArray returns. Init
 * has to come first, since it sets the number of frames that the arrays can hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "LowLevel/Core/FFTransform.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Samples must lie within the 16-bit range after rounding, and are stored in the machine's byte
// order.
std::vector<unsigned char> Pcm16(std::vector<double> const& samples) {
  std::vector<unsigned char> bytes(samples.size() * 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    auto v = static_cast<std::int16_t>(std::lround(samples[i]));
    std::memcpy(&bytes[2 * i], &v, 2);
  }
  return bytes;
}

// The iterator points into the vector without copying it, so the vector must outlive it and keep
// its size. A transform moves iPosition on, which is why each new read below gets a fresh reader.
FFTSampleIter Reader(std::vector<unsigned char> const& bytes, int bytesPerSample, bool stereo = false,
                     int channel = 0) {
  FFTSampleIter r;
  r.pData = bytes.data();
  r.iSize = static_cast<int>(bytes.size());
  r.iBytesPerSample = bytesPerSample;
  r.bStereo = stereo;
  r.iChannel = channel;
  return r;
}

class FFTransformTest : public Testing::MemoryBaselineTest {};

TEST_F(FFTransformTest, ConstantBlockGoesToBinZero) {
  FFTransform fft;
  ASSERT_TRUE(fft.Init(44100, 256));
  auto bytes = Pcm16(std::vector<double>(128, 300.0));
  FFTSampleIter reader = Reader(bytes, 2);
  ASSERT_TRUE(fft.fftTransformMag(reader, true));
  EXPECT_EQ(fft.GetSampleCount(), 128);
  // The position counts bytes: 128 frames of 2 bytes each.
  EXPECT_EQ(reader.iPosition, 256);
  float const* mag = fft.fftGetMagArray();
  // Raw results are not scaled down to the amplitude: a constant 300 gives 600 in bin 0.
  EXPECT_NEAR(mag[0], 600.0f, 1e-2f);
  for (int i = 1; i < 64; ++i) EXPECT_NEAR(mag[i], 0.0f, 1e-2f) << i;
  // With raw set the second half keeps the samples read.
  EXPECT_EQ(mag[64], 300.0f);
}

TEST_F(FFTransformTest, MagnitudesMatchADirectTransform) {
  // The fixed seed gives the same samples on each run.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-8000, 8000);
  // For a single frame n / 2 is 0, so no bin is compared and the test just requires the transform
  // to succeed.
  for (int n : {1, 2, 8, 64, 256}) {
    std::vector<double> samples(n);
    // Rounding here makes the direct sum below use the same whole numbers that Pcm16 stores.
    for (double& s : samples) s = std::lround(u(rng));
    FFTransform fft;
    ASSERT_TRUE(fft.Init(8000, n));
    auto bytes = Pcm16(samples);
    FFTSampleIter reader = Reader(bytes, 2);
    ASSERT_TRUE(fft.fftTransformMag(reader, false));
    for (int k = 0; k < n / 2; ++k) {
      double re = 0, im = 0;
      for (int t = 0; t < n; ++t) {
        re += samples[t] * std::cos(kTwoPi * k * t / n);
        im -= samples[t] * std::sin(kTwoPi * k * t / n);
      }
      // Without raw the sums are divided by n, and bins above 0 are doubled because a real signal
      // puts half of its strength in the mirrored bin n - k.
      double expected = std::sqrt(re * re + im * im) * (k == 0 ? 1.0 : 2.0) / n;
      EXPECT_NEAR(fft.fftGetMagArray()[k], expected, 0.005 * expected + 2.0) << "n " << n << " bin " << k;
    }
  }
}

TEST_F(FFTransformTest, LongBlocksUseEveryStage) {
  // A single-precision logarithm would count 12 stages for 8192 frames.
  constexpr int kFrames = 8192;
  std::vector<double> samples(kFrames);
  // Exactly five cycles fit the block, so the amplitude of 10000 lands in bin 5 and its neighbours
  // stay near zero.
  for (int t = 0; t < kFrames; ++t) samples[t] = 10000.0 * std::cos(kTwoPi * 5 * t / kFrames);
  FFTransform fft;
  ASSERT_TRUE(fft.Init(48000, kFrames));
  auto bytes = Pcm16(samples);
  FFTSampleIter reader = Reader(bytes, 2);
  ASSERT_TRUE(fft.fftTransformMag(reader, false));
  EXPECT_NEAR(fft.fftGetMagArray()[5], 10000.0f, 30.0f);
  EXPECT_NEAR(fft.fftGetMagArray()[4], 0.0f, 5.0f);
  EXPECT_NEAR(fft.fftGetMagArray()[6], 0.0f, 5.0f);
}

TEST_F(FFTransformTest, ReadsTheChosenChannelOfEightBitStereo) {
  std::vector<unsigned char> bytes;
  for (int t = 0; t < 32; ++t) {
    // Eight-bit samples are read as signed, so this byte, 236, counts as -20.
    bytes.push_back(static_cast<unsigned char>(-20));
    bytes.push_back(10);
  }
  FFTransform fft;
  ASSERT_TRUE(fft.Init(11025, 32));
  FFTSampleIter second = Reader(bytes, 1, true, 1);
  EXPECT_EQ(second.GetFrameCount(), 32);
  ASSERT_TRUE(fft.fftTransformMag(second, true));
  EXPECT_NEAR(fft.fftGetMagArray()[0], 20.0f, 1e-4f);
  FFTSampleIter first = Reader(bytes, 1, true, 0);
  ASSERT_TRUE(fft.fftTransformMag(first, true));
  // Raw bin 0 keeps its sign: twice -20 is -40, where a magnitude would be 40.
  EXPECT_NEAR(fft.fftGetMagArray()[0], -40.0f, 1e-4f);
}

TEST_F(FFTransformTest, RefusesWhatItCannotHoldAndNeverReadsPastTheBlock) {
  FFTransform fft;
  FFTSampleIter none;
  EXPECT_FALSE(fft.fftTransformMag(none, true));  // no arrays before Init
  ASSERT_TRUE(fft.Init(8000, 16));

  auto bytes = Pcm16(std::vector<double>(16, 7.0));
  FFTSampleIter fits = Reader(bytes, 2);
  ASSERT_TRUE(fft.fftTransformMag(fits, true));
  std::vector<float> before(fft.fftGetMagArray(), fft.fftGetMagArray() + 16);

  // One frame more than Init made room for: the call must fail before it moves the reader or
  // touches the earlier results.
  auto tooMany = Pcm16(std::vector<double>(17, 1.0));
  FFTSampleIter over = Reader(tooMany, 2);
  EXPECT_FALSE(fft.fftTransformMag(over, true));
  EXPECT_EQ(over.iPosition, 0);
  EXPECT_EQ(std::vector<float>(fft.fftGetMagArray(), fft.fftGetMagArray() + 16), before);

  // Without data nothing is read.
  EXPECT_TRUE(fft.fftTransformMag(none, true));
  EXPECT_EQ(fft.GetSampleCount(), 0);
  EXPECT_EQ(none.iPosition, 0);

  // The second channel of a mono block, and a block read from a later position, stop at its end; a
  // length that is no power of two is transformed over its power-of-two prefix.
  std::vector<unsigned char> exact(Pcm16(std::vector<double>(12, 5.0)));
  FFTSampleIter skewed = Reader(exact, 2, false, 1);
  EXPECT_TRUE(fft.fftTransformMag(skewed, true));
  // Eight is the largest power of two within the twelve frames of the block.
  EXPECT_EQ(fft.GetSampleCount(), 8);
  FFTSampleIter late = Reader(exact, 2);
  // Byte 20 of 24 leaves two 16-bit samples to read.
  late.iPosition = 20;
  EXPECT_TRUE(fft.fftTransformMag(late, true));
  FFTSampleIter odd = Reader(exact, 0);
  // A sample size of zero has to give no frames, not a division by zero.
  EXPECT_EQ(odd.GetFrameCount(), 0);
}

TEST_F(FFTransformTest, CopiesOwnTheirArrays) {
  FFTransform a;
  ASSERT_TRUE(a.Init(8000, 8));
  auto bytes = Pcm16(std::vector<double>(8, 3.0));
  FFTSampleIter reader = Reader(bytes, 2);
  ASSERT_TRUE(a.fftTransformMag(reader, true));
  {
    // The inner block destroys b before a is read again, so a shared array would be gone by the
    // last check.
    FFTransform b;
    b = a;
    EXPECT_NE(b.fftGetMagArray(), a.fftGetMagArray());
    EXPECT_EQ(b.fftGetMagArray()[0], a.fftGetMagArray()[0]);
    EXPECT_EQ(b.GetCapacity(), 8);
    EXPECT_EQ(b.GetSampleRate(), 8000);
  }
  EXPECT_NEAR(a.fftGetMagArray()[0], 6.0f, 1e-5f);
}

}  // namespace
}  // namespace Veldra::EngineCore
