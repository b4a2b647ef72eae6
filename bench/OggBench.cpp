// Decoding an Ogg Vorbis file held in memory: the engine's OGGMemoryStream against libvorbisfile
// reading the same bytes through its own stdio callbacks (a memory FILE). The decoder is the same;
// only the way the bytes reach it differs, so the engine should cost what the library costs. The
// counter "speed engine/libvorbisfile" (the library's time over the engine's, both timed in turn in
// one loop) is the figure to watch: the goal is at least 0.95.

#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "External/Ogg/OGGMemoryStream.h"
#include "Support/VorbisEncoder.h"

using namespace Veldra::EngineCore;

namespace {

constexpr int kPiece = 16384;

// Ten seconds of stereo at 44100 Hz: two tones and a little noise, so the encoder has work to keep.
std::string const& File() {
  static std::string const sFile = [] {
    std::vector<short> aSamples = Veldra::Testing::SineSamples(441000, 2, 44100, 440.0, 6000.0);
    std::vector<short> const aHigh = Veldra::Testing::SineSamples(441000, 2, 44100, 3520.0, 2000.0);
    unsigned int iNoise = 12345;
    for (std::size_t i = 0; i < aSamples.size(); ++i) {
      iNoise = iNoise * 1103515245u + 12345u;
      aSamples[i] = static_cast<short>(aSamples[i] + aHigh[i] + static_cast<int>((iNoise >> 16) & 0x3FF) - 512);
    }
    return Veldra::Testing::EncodeVorbis(aSamples, 2, 44100, 0.5f);
  }();
  return sFile;
}

// The decoded bytes, or -1 on failure.
long long DecodeEngine(std::string const& sFile, std::vector<char>& aPiece) {
  OGGMemoryStream oStream;
  if (!oStream.Open(sFile.data(), static_cast<unsigned int>(sFile.size()))) return -1;
  long long iTotal = 0;
  for (int iRead; (iRead = oStream.ReadPCM(aPiece.data(), kPiece)) > 0;) iTotal += iRead;
  return iTotal;
}

long long DecodeLibrary(std::string const& sFile, std::vector<char>& aPiece) {
  std::FILE* pFile = fmemopen(const_cast<char*>(sFile.data()), sFile.size(), "rb");
  if (!pFile) return -1;
  OggVorbis_File oDecoder;
  if (ov_open_callbacks(pFile, &oDecoder, nullptr, 0, OV_CALLBACKS_NOCLOSE) != 0) {
    std::fclose(pFile);
    return -1;
  }
  long long iTotal = 0;
  int iLink = 0;
  for (long iRead; (iRead = ov_read(&oDecoder, aPiece.data(), kPiece, 0, 2, 1, &iLink)) > 0;) iTotal += iRead;
  ov_clear(&oDecoder);
  std::fclose(pFile);
  return iTotal;
}

void BM_OggDecodeEngine(benchmark::State& state) {
  std::vector<char> aPiece(kPiece);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeEngine(File(), aPiece));
  state.SetBytesProcessed(state.iterations() * 441000 * 4);
}
BENCHMARK(BM_OggDecodeEngine)->Unit(benchmark::kMillisecond);

void BM_OggDecodeLibvorbisfile(benchmark::State& state) {
  std::vector<char> aPiece(kPiece);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeLibrary(File(), aPiece));
  state.SetBytesProcessed(state.iterations() * 441000 * 4);
}
BENCHMARK(BM_OggDecodeLibvorbisfile)->Unit(benchmark::kMillisecond);

// Both in turn, timed separately, so that a busy or drifting machine weighs on both alike.
void BM_OggDecodeEngineAgainstLibvorbisfile(benchmark::State& state) {
  std::vector<char> aPiece(kPiece);
  using Clock = std::chrono::steady_clock;
  Clock::duration engine{}, library{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    long long iEngine = DecodeEngine(File(), aPiece);
    Clock::time_point t1 = Clock::now();
    long long iLibrary = DecodeLibrary(File(), aPiece);
    Clock::time_point t2 = Clock::now();
    engine += t1 - t0;
    library += t2 - t1;
    if (iEngine <= 0 || iEngine != iLibrary) {
      state.SkipWithError("the decoders disagree");
      break;
    }
  }
  if (engine.count() > 0) {
    state.counters["speed engine/libvorbisfile"] = static_cast<double>(library.count()) / engine.count();
  }
}
BENCHMARK(BM_OggDecodeEngineAgainstLibvorbisfile)->Unit(benchmark::kMillisecond);

}  // namespace
