// Decoding texture files held in memory, the engine against the plainest way to do the same work on
// the same bytes:
// - a 1024 x 1024 JPEG: ImageUtils::DecompressJPG against libjpeg reading the rows itself;
// - a 1024 x 1024 run-length Targa of 32 bits: ImageUtils::DecompressTGA against a loop that trusts
//   the file and writes the packets out;
// - a 1024 x 1024 DDZ of DXT5 levels: GFXTextureReader::ReadDDZ (header checks, the levels' room,
//   inflating) against zlib's uncompress into room of the same size.
// Each pair runs in turn in one loop, timed apart, so that a busy machine weighs on both alike; the
// counter "speed engine/baseline" (the baseline's time over the engine's) is the figure to watch: the
// goal is at least 0.8.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstddef>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXTextureReader.h"

using namespace Veldra::EngineCore;

namespace {

using Bytes = std::vector<unsigned char>;
constexpr unsigned int kSide = 1024;

// A picture with smooth areas, edges and some noise, like a texture's.
Bytes Picture(unsigned int n) {
  Bytes a(std::size_t(kSide) * kSide * n);
  unsigned int iNoise = 12345;
  for (unsigned int y = 0; y < kSide; ++y) {
    for (unsigned int x = 0; x < kSide; ++x) {
      unsigned char* p = &a[(std::size_t(y) * kSide + x) * n];
      iNoise = iNoise * 1103515245u + 12345u;
      bool bFlat = ((x / 64) + (y / 64)) % 3 == 0;
      unsigned char iJitter = bFlat ? 0 : static_cast<unsigned char>((iNoise >> 16) & 7);
      p[0] = static_cast<unsigned char>(bFlat ? 90 : (x / 4 + iJitter));
      p[1] = static_cast<unsigned char>(bFlat ? 160 : (y / 4 + iJitter));
      p[2] = static_cast<unsigned char>(bFlat ? 40 : ((x + y) / 8));
      if (n == 4) p[3] = bFlat ? 255 : static_cast<unsigned char>(200 + iJitter);
    }
  }
  return a;
}

Bytes const& JPEGFile() {
  static Bytes const aFile = [] {
    Bytes const aPixels = Picture(3);
    Buffer oFile;
    ImageUtils::AppendJPG(kSide, kSide, aPixels.data(), 90, oFile);
    return Bytes(oFile.GetDataAt(0), oFile.GetDataAt(0) + oFile.GetDataSize());
  }();
  return aFile;
}

Bytes const& TGAFile() {
  static Bytes const aFile = [] {
    Bytes const aPixels = Picture(4);
    Buffer oFile;
    ImageUtils::AppendTGA(kSide, kSide, 4, aPixels.data(), true, false, oFile);
    return Bytes(oFile.GetDataAt(0), oFile.GetDataAt(0) + oFile.GetDataSize());
  }();
  return aFile;
}

// The DXT5 levels of a whole chain: blocks that repeat in part, as blocks of real pictures do.
unsigned int const kDDZLevelsSize = static_cast<unsigned int>(GFXTextureReader::GetMipChainSize(13, kSide, kSide, 11));

Bytes const& DDZFile() {
  static Bytes const aFile = [] {
    Bytes aLevels(kDDZLevelsSize);
    unsigned int iNoise = 777;
    for (std::size_t i = 0; i < aLevels.size(); i += 16) {
      iNoise = iNoise * 1103515245u + 12345u;
      for (std::size_t k = 0; k < 16 && i + k < aLevels.size(); ++k) {
        aLevels[i + k] = k < 8 ? static_cast<unsigned char>(k < 2 ? 255 - (i >> 14) : (iNoise >> 24) & 0x1F)
                               : static_cast<unsigned char>(k < 12 ? (i >> 10) : (iNoise >> (k * 2)) & 0xF0);
      }
    }
    Bytes a(128, 0);
    std::memcpy(a.data(), "DDZ ", 4);
    auto Put32 = [&](std::size_t at, unsigned int v) { std::memcpy(&a[at], &v, 4); };
    Put32(4, 124);
    Put32(12, kSide);
    Put32(16, kSide);
    Put32(28, 11);
    Put32(80, 0x4);
    std::memcpy(&a[84], "DXT5", 4);
    uLongf iPacked = compressBound(aLevels.size());
    Bytes aStream(iPacked);
    compress2(aStream.data(), &iPacked, aLevels.data(), aLevels.size(), 9);
    a.insert(a.end(), aStream.begin(), aStream.begin() + iPacked);
    return a;
  }();
  return aFile;
}

// --- The engine ---

bool EngineJPEG(Bytes const& aFile, Bytes& aOut) {
  return ImageUtils::DecompressJPG(aFile.data(), static_cast<unsigned int>(aFile.size()), kSide, kSide, aOut.data());
}

bool EngineTGA(Bytes const& aFile, Bytes& aOut) {
  return ImageUtils::DecompressTGA(aFile.data(), static_cast<unsigned int>(aFile.size()), kSide, kSide, aOut.data());
}

bool EngineDDZ(Bytes const& aFile) {
  GFXTextureImage oImage;
  return GFXTextureReader::ReadDDZ(aFile.data(), static_cast<unsigned int>(aFile.size()), "bench.ddz", 4096, oImage) &&
         oImage.iDataSize == kDDZLevelsSize;
}

// --- The baselines ---

bool LibraryJPEG(Bytes const& aFile, Bytes& aOut) {
  jpeg_decompress_struct oDecoder;
  jpeg_error_mgr oErrors;
  oDecoder.err = jpeg_std_error(&oErrors);
  jpeg_create_decompress(&oDecoder);
  jpeg_mem_src(&oDecoder, aFile.data(), aFile.size());
  jpeg_read_header(&oDecoder, TRUE);
  jpeg_start_decompress(&oDecoder);
  std::size_t const iRow = std::size_t(oDecoder.output_width) * oDecoder.output_components;
  while (oDecoder.output_scanline < oDecoder.output_height) {
    JSAMPROW pRow = aOut.data() + (oDecoder.output_height - 1 - oDecoder.output_scanline) * iRow;
    jpeg_read_scanlines(&oDecoder, &pRow, 1);
  }
  jpeg_finish_decompress(&oDecoder);
  jpeg_destroy_decompress(&oDecoder);
  return true;
}

// Trusts the header and the packets: bottom row first, as the engine writes it, 4 bytes a pixel.
bool PlainTGA(Bytes const& aFile, Bytes& aOut) {
  unsigned char const* pIn = aFile.data() + 18 + aFile[0];
  unsigned char* pOut = aOut.data();
  unsigned char* const pEnd = pOut + aOut.size();
  while (pOut < pEnd) {
    unsigned int const h = *pIn++;
    unsigned int n = (h & 0x7F) + 1;
    if (h & 0x80) {
      unsigned char const aPixel[4] = {pIn[2], pIn[1], pIn[0], pIn[3]};
      pIn += 4;
      for (; n > 0; --n, pOut += 4) std::memcpy(pOut, aPixel, 4);
    } else {
      for (; n > 0; --n, pIn += 4, pOut += 4) {
        pOut[0] = pIn[2];
        pOut[1] = pIn[1];
        pOut[2] = pIn[0];
        pOut[3] = pIn[3];
      }
    }
  }
  return true;
}

bool ZlibDDZ(Bytes const& aFile) {
  auto* pLevels = static_cast<unsigned char*>(std::malloc(kDDZLevelsSize));
  uLongf iSize = kDDZLevelsSize;
  bool bDone = pLevels && uncompress(pLevels, &iSize, aFile.data() + 128, aFile.size() - 128) == Z_OK;
  std::free(pLevels);
  return bDone && iSize == kDDZLevelsSize;
}

using Clock = std::chrono::steady_clock;

template <typename Engine, typename Baseline>
void RunPair(benchmark::State& state, Engine const& fEngine, Baseline const& fBaseline) {
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool bEngine = fEngine();
    Clock::time_point t1 = Clock::now();
    bool bBaseline = fBaseline();
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
    if (!bEngine || !bBaseline) {
      state.SkipWithError("a decoder failed");
      break;
    }
  }
  if (oEngine.count() > 0) {
    state.counters["speed engine/baseline"] = static_cast<double>(oBaseline.count()) / static_cast<double>(oEngine.count());
  }
}

void BM_JPEGEngineAgainstLibjpeg(benchmark::State& state) {
  Bytes aEngine(std::size_t(kSide) * kSide * 3), aLibrary(aEngine.size());
  RunPair(state, [&] { return EngineJPEG(JPEGFile(), aEngine); }, [&] { return LibraryJPEG(JPEGFile(), aLibrary); });
  if (aEngine != aLibrary) state.SkipWithError("the decoders disagree");
}
BENCHMARK(BM_JPEGEngineAgainstLibjpeg)->Unit(benchmark::kMillisecond);

void BM_TGAEngineAgainstPlainLoop(benchmark::State& state) {
  Bytes aEngine(std::size_t(kSide) * kSide * 4), aPlain(aEngine.size());
  RunPair(state, [&] { return EngineTGA(TGAFile(), aEngine); }, [&] { return PlainTGA(TGAFile(), aPlain); });
  if (aEngine != aPlain) state.SkipWithError("the decoders disagree");
}
BENCHMARK(BM_TGAEngineAgainstPlainLoop)->Unit(benchmark::kMillisecond);

void BM_DDZEngineAgainstUncompress(benchmark::State& state) {
  RunPair(state, [&] { return EngineDDZ(DDZFile()); }, [&] { return ZlibDDZ(DDZFile()); });
}
BENCHMARK(BM_DDZEngineAgainstUncompress)->Unit(benchmark::kMillisecond);

}  // namespace
