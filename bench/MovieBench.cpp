// Decoding and converting a movie, the engine against the plainest way to do the same work on the
// same file: 250 frames of a 640 x 480 Ogg Theora clip (made with libtheoraenc at start) played
// through the movie's own steps (the file opened and fed in chunks, each frame buffered against its
// clock, decoded and converted into the bottom-up pixel buffer), against bare libtheora decoding the
// file held in memory plus a plain YCbCr-to-RGB loop into a buffer of the same layout. The two
// pictures of the last frame must agree. Each pair runs in turn in one loop, timed apart, so that a
// busy machine weighs on both alike; the counter "speed engine/baseline" (the baseline's time over
// the engine's) is the figure to watch: the goal is at least 0.8.

#include <benchmark/benchmark.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LowLevel/Movie/MOVMovie.h"
#include "Support/MovieAccess.h"
#include "Support/TempFolder.h"
#include "Support/TheoraEncoder.h"

using namespace Veldra::EngineCore;

namespace {

using Bytes = std::vector<unsigned char>;
constexpr unsigned int kWidth = 640, kHeight = 480, kFrames = 250;
constexpr unsigned int kTextureWidth = 1024, kTextureHeight = 512;

// Gradients that move from frame to frame, with blocks of detail, as a picture of a film has.
std::string const& ClipFile() {
  static std::string const sFile = [] {
    Veldra::Testing::MovieClip oClip;
    oClip.iWidth = kWidth;
    oClip.iHeight = kHeight;
    oClip.iFrames = kFrames;
    oClip.fPixel = [](unsigned int f, unsigned int x, unsigned int y) {
      bool const bDetail = ((x / 32) + (y / 32) + f / 10) % 4 == 0;
      unsigned char const iY = static_cast<unsigned char>(bDetail ? ((x * 7 + y * 13) & 0xFF) : ((x + y + 3 * f) & 0xFF));
      return Veldra::Testing::YCbCr{iY, static_cast<unsigned char>(64 + (x + f) / 8 % 128),
                                     static_cast<unsigned char>(64 + (y + 2 * f) / 8 % 128)};
    };
    return Veldra::Testing::EncodeMovie(oClip);
  }();
  return sFile;
}

Veldra::Testing::TempFolder const& Folder() {
  static Veldra::Testing::TempFolder const oFolder;
  return oFolder;
}

std::string const& ClipPath() {
  static std::string const sPath = [] {
    Folder().Write("bench.ogg", ClipFile());
    return Folder().Path("bench.ogg");
  }();
  return sPath;
}

// --- The engine ---

bool EngineMovie(Bytes& aPicture) {
  MOVMovie oMovie;
  if (!MOVMovieTestAccess::Open(oMovie, ClipPath().c_str()) || !MOVMovieTestAccess::AttachPixels(oMovie, 3)) return false;
  unsigned int iShown = 0;
  float t = 0.0f;
  while (iShown < kFrames) {
    if (!MOVMovieTestAccess::Step(oMovie, t, false)) return false;
    ++iShown;
    // The clock just past the end of the frame shown (the cursor is kept in double precision).
    t = oMovie.GetPlaybackCursorInSeconds() + 0.0001f;
  }
  std::memcpy(aPicture.data(), MOVMovieTestAccess::Pixels(oMovie), aPicture.size());
  return true;
}

// --- The baseline ---

unsigned char Clamp(int v) { return static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Each pixel on its own, bottom row first, 4 bytes a pixel with the alpha left alone.
void PlainYCbCr(th_ycbcr_buffer aPlanes, unsigned char* pOut) {
  for (unsigned int i = 0; i < kHeight; ++i) {
    unsigned int const iRow = kHeight - 1 - i;
    unsigned char const* pY = aPlanes[0].data + std::ptrdiff_t(iRow) * aPlanes[0].stride;
    unsigned char const* pU = aPlanes[1].data + std::ptrdiff_t(iRow / 2) * aPlanes[1].stride;
    unsigned char const* pV = aPlanes[2].data + std::ptrdiff_t(iRow / 2) * aPlanes[2].stride;
    unsigned char* p = pOut + std::size_t(i) * kTextureWidth * 4;
    for (unsigned int x = 0; x < kWidth; ++x, p += 4) {
      int const y = pY[x], u = pU[x / 2], v = pV[x / 2];
      p[0] = Clamp(y + ((v * 91881 - 11760768) >> 16));
      p[1] = Clamp(y - (((v * 46801 - 5990528) >> 16) + ((u * 22553 - 2886784) >> 16)));
      p[2] = Clamp(y + ((u * 116129 - 14864512) >> 16));
    }
  }
}

bool BareTheora(Bytes& aPicture) {
  std::string const& sFile = ClipFile();
  ogg_sync_state oSync;
  ogg_sync_init(&oSync);
  char* pBuffer = ogg_sync_buffer(&oSync, static_cast<long>(sFile.size()));
  std::memcpy(pBuffer, sFile.data(), sFile.size());
  ogg_sync_wrote(&oSync, static_cast<long>(sFile.size()));
  th_info oInfo;
  th_comment oComment;
  th_info_init(&oInfo);
  th_comment_init(&oComment);
  th_setup_info* pSetup = nullptr;
  th_dec_ctx* pDecoder = nullptr;
  ogg_stream_state oStream;
  bool bStream = false;
  int iHeaders = 0;
  unsigned int iShown = 0;
  ogg_page oPage;
  ogg_packet oPacket;
  while (ogg_sync_pageout(&oSync, &oPage) > 0 && iShown < kFrames) {
    if (!bStream) {
      ogg_stream_init(&oStream, ogg_page_serialno(&oPage));
      bStream = true;
    }
    if (ogg_page_serialno(&oPage) != oStream.serialno) continue;
    ogg_stream_pagein(&oStream, &oPage);
    while (iShown < kFrames && ogg_stream_packetout(&oStream, &oPacket) > 0) {
      if (iHeaders < 3) {
        if (th_decode_headerin(&oInfo, &oComment, &pSetup, &oPacket) <= 0) break;
        if (++iHeaders == 3 && (pDecoder = th_decode_alloc(&oInfo, pSetup)) != nullptr) {
          // The movie shows its due frames at the decoder's finest post-processing: so does this.
          int iLevel = 0;
          th_decode_ctl(pDecoder, TH_DECCTL_GET_PPLEVEL_MAX, &iLevel, sizeof(iLevel));
          th_decode_ctl(pDecoder, TH_DECCTL_SET_PPLEVEL, &iLevel, sizeof(iLevel));
        }
        continue;
      }
      if (!pDecoder || th_decode_packetin(pDecoder, &oPacket, nullptr) < 0) continue;
      th_ycbcr_buffer aPlanes;
      th_decode_ycbcr_out(pDecoder, aPlanes);
      PlainYCbCr(aPlanes, aPicture.data());
      ++iShown;
    }
  }
  if (pDecoder) th_decode_free(pDecoder);
  th_setup_free(pSetup);
  if (bStream) ogg_stream_clear(&oStream);
  th_comment_clear(&oComment);
  th_info_clear(&oInfo);
  ogg_sync_clear(&oSync);
  return iShown == kFrames;
}

using Clock = std::chrono::steady_clock;

void BM_MovieAgainstBareTheora(benchmark::State& state) {
  Bytes aEngine(std::size_t(kTextureWidth) * kTextureHeight * 4), aBare(aEngine.size());
  ClipPath();
  Clock::duration oEngine{}, oBaseline{};
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    bool bEngine = EngineMovie(aEngine);
    Clock::time_point t1 = Clock::now();
    bool bBaseline = BareTheora(aBare);
    Clock::time_point t2 = Clock::now();
    oEngine += t1 - t0;
    oBaseline += t2 - t1;
    if (!bEngine || !bBaseline) {
      state.SkipWithError("a decoder failed");
      return;
    }
  }
  if (aEngine != aBare) state.SkipWithError("the pictures disagree");
  if (oEngine.count() > 0) {
    state.counters["speed engine/baseline"] = static_cast<double>(oBaseline.count()) / static_cast<double>(oEngine.count());
  }
}
BENCHMARK(BM_MovieAgainstBareTheora)->Unit(benchmark::kMillisecond);

}  // namespace
