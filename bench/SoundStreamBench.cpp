// Voice streams: the decode passes of a 60-second ADPCM voice (11025 Hz, coded by the engine's
// encoder) run as the converter thread runs them, 20 ms of clock a pass, against a plain IMA ADPCM
// decoder loop over the same bytes; and one mix of eight decoded voices by the converter thread
// against a plain loop mixing the same samples by the same rule. Both sides refill their inputs in
// each batch. The counter "speed engine/baseline" (the loop's time over the engine's) is the figure
// to watch: the goal is at least 0.8 for both.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "LowLevel/Sound/SNDConverterThread.h"
#include "LowLevel/Sound/SNDStream.h"
#include "SideBySide.h"

namespace Veldra::EngineCore {

// The converter's single pass, without its thread.
struct SNDConverterTestAccess {
  static bool AddStream(SNDConverterThread& o, SNDStream* p) { return o.AddStream(p); }
  static bool RunPass(SNDConverterThread& o, float f) { return o.RunPass(f); }
};

// The peak a decoder leaves behind, which decides whether a voice is heard.
struct SNDStreamTestAccess {
  static void SetPeak(SNDStream& o, unsigned short i) { o.iPeakLevel = i; }
};

}  // namespace Veldra::EngineCore

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kRate = 11025;
constexpr unsigned int kSeconds = 60;

// 60 seconds of a voice-like signal, coded by the engine's encoder.
std::vector<unsigned char> const& Voice() {
  static std::vector<unsigned char> const aVoice = [] {
    std::vector<unsigned char> a;
    SNDStream oEncoder;
    oEncoder.SetAudioChannelCount(1);
    oEncoder.SetAudioFrequency(kRate);
    oEncoder.SetAudioEncodeQuality(0.5f);
    oEncoder.SetTask(SNDStream::kTaskEncode);
    oEncoder.OpenStreamForEncode(nullptr, true);
    std::vector<short> aSamples(kRate * kSeconds + 4096);
    unsigned int iNoise = 1;
    for (std::size_t i = 0; i < aSamples.size(); ++i) {
      iNoise = iNoise * 1103515245u + 12345u;
      aSamples[i] = static_cast<short>(((i * 3 / 7) % 400) * 30 - 6000 + static_cast<int>((iNoise >> 16) & 0x1FF));
    }
    oEncoder.AppendInput(aSamples.data(), static_cast<unsigned int>(aSamples.size() * 2));
    for (;;) {
      unsigned int const iBefore = oEncoder.GetConsumedInput();
      oEncoder.BufferAndEncodeAudio();
      Buffer& oOut = oEncoder.GetOutputAudioBuffer().oBuffer;
      a.insert(a.end(), oOut.GetDataAt(0), oOut.GetDataAt(0) + oOut.GetDataSize());
      oEncoder.ClearOutputAudioBuffer(oOut.GetDataSize());
      if (oEncoder.GetConsumedInput() == iBefore) break;
    }
    return a;
  }();
  return aVoice;
}

// The plain decoder: headers applied where they stand, every other byte two codes.
void PlainDecode(std::vector<unsigned char> const& aIn, std::vector<short>& aOut) {
  static int const kSteps[89] = {
      7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
      31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
      130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
      544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
      2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
      9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
  static int const kIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
  aOut.resize(aIn.size() * 2);
  int iPred = 0, iIndex = 0;
  std::size_t k = 0;
  unsigned char iCounter = 0;
  for (std::size_t i = 0; i < aIn.size(); ++i) {
    if (iCounter++ == 0 && aIn[i] == 0x55 && i + 4 < aIn.size()) {
      iIndex = aIn[i + 1] > 88 ? 88 : aIn[i + 1];
      iPred = static_cast<short>(aIn[i + 2] | (aIn[i + 3] << 8));
      i += 4;
    }
    for (int n = 0; n < 2; ++n) {
      unsigned int const c = n == 0 ? aIn[i] >> 4 : aIn[i] & 15;
      int const iStep = kSteps[iIndex];
      int const iDiff = ((iStep * static_cast<int>(c & 7)) >> 2) + (iStep >> 3);
      iPred = (c & 8) ? iPred - iDiff : iPred + iDiff;
      iPred = iPred < -32768 ? -32768 : (iPred > 32767 ? 32767 : iPred);
      iIndex += kIndex[c];
      iIndex = iIndex < 0 ? 0 : (iIndex > 88 ? 88 : iIndex);
      aOut[k++] = static_cast<short>(iPred);
    }
  }
  aOut.resize(k);
}

void BM_DecodeVoice(benchmark::State& oState) {
  std::vector<unsigned char> const& aVoice = Voice();
  std::vector<short> aPlain;
  std::vector<unsigned char> aCopy;
  Veldra::Bench::SideBySide(
      oState,
      [&] {
        SNDStream oStream;
        oStream.SetAudioChannelCount(1);
        oStream.SetAudioFrequency(kRate);
        oStream.SetTask(SNDStream::kTaskDecode);
        if (!oStream.OpenStreamForDecode(nullptr, true)) return false;
        oStream.AppendInput(aVoice.data(), static_cast<unsigned int>(aVoice.size()));
        oStream.BufferAndDecodeAudio();
        for (unsigned int i = 0; i < kSeconds * 50 + 10; ++i) {
          oStream.AdvanceClock(0.02f);
          oStream.BufferAndDecodeAudio();
          // The consumer takes what was decoded, as the mixer does.
          oStream.ClearOutputAudioBuffer(oStream.GetOutputAudioBuffer().oBuffer.GetDataSize());
        }
        benchmark::DoNotOptimize(oStream.GetPeakLevel());
        return oStream.GetConsumedInput() > aVoice.size() * 9 / 10;
      },
      [&] {
        aCopy.assign(aVoice.begin(), aVoice.end());
        PlainDecode(aCopy, aPlain);
        benchmark::DoNotOptimize(aPlain.data());
        return aPlain.size() > kRate * kSeconds * 9 / 10;
      });
  double const fTime = oState.counters["time engine/baseline"];
  if (fTime > 0) oState.counters["speed engine/baseline"] = 1.0 / fTime;
}
BENCHMARK(BM_DecodeVoice)->Unit(benchmark::kMillisecond);

void BM_MixEightVoices(benchmark::State& oState) {
  constexpr unsigned int kVoices = 8;
  constexpr unsigned int kSamples = 22050;  // one second of each voice
  std::vector<std::vector<short>> aSamples(kVoices, std::vector<short>(kSamples));
  for (unsigned int v = 0; v < kVoices; ++v) {
    for (unsigned int i = 0; i < kSamples; ++i) aSamples[v][i] = static_cast<short>(((i * (v + 3)) % 600) * 10 - 3000);
  }
  SNDConverterThread oThread;
  std::vector<SNDStream> aStreams(kVoices);
  for (SNDStream& o : aStreams) {
    o.SetAudioChannelCount(1);
    o.SetAudioFrequency(22050);
    o.SetTask(SNDStream::kTaskDecode | SNDStream::kTaskMix);
    SNDConverterTestAccess::AddStream(oThread, &o);
  }
  std::vector<short> aMix;
  std::vector<std::vector<short>> aPlain(kVoices);
  Veldra::Bench::SideBySide(
      oState,
      [&] {
        for (unsigned int v = 0; v < kVoices; ++v) {
          Buffer& oOut = aStreams[v].GetOutputAudioBuffer().oBuffer;
          oOut.AddData(kSamples * 2, aSamples[v].data());
          SNDStreamTestAccess::SetPeak(aStreams[v], 3000);
        }
        // A second of clock for a second of sound: the mixer takes all of it.
        oThread.GetMixOutput().oBuffer.Empty(false);
        SNDConverterTestAccess::RunPass(oThread, 1.0f);
        benchmark::DoNotOptimize(oThread.GetMixOutput().oBuffer.GetDataAt(0));
        return oThread.GetMixOutput().oBuffer.GetDataSize() == kSamples * 4;
      },
      [&] {
        for (unsigned int v = 0; v < kVoices; ++v) aPlain[v].assign(aSamples[v].begin(), aSamples[v].end());
        aMix.assign(kSamples * 2, 0);
        for (unsigned int v = 0; v < kVoices; ++v) {
          short const* pIn = aPlain[v].data();
          for (unsigned int i = 0; i < kSamples; ++i) {
            int const h = pIn[i];
            if (v == 0) {
              aMix[2 * i] = static_cast<short>(h);
              aMix[2 * i + 1] = static_cast<short>(h);
            } else if (h != 0) {
              int const o = aMix[2 * i];
              aMix[2 * i] = static_cast<short>(o + h - ((h * o) >> 16));
              int const p = aMix[2 * i + 1];
              aMix[2 * i + 1] = static_cast<short>(p + h - ((h * p) >> 16));
            }
          }
        }
        benchmark::DoNotOptimize(aMix.data());
        return true;
      });
  double const fTime = oState.counters["time engine/baseline"];
  if (fTime > 0) oState.counters["speed engine/baseline"] = 1.0 / fTime;
}
BENCHMARK(BM_MixEightVoices)->Unit(benchmark::kMillisecond);

}  // namespace
