// Fuzz target of the movie stream: any bytes as a movie file, opened as an external movie is (the
// headers read, the decoders made), then played for a while as the movie thread plays it: frames
// buffered against a clock that runs on (late ones skipped), decoded and converted into a pixel
// buffer, and the sound decoded ahead of the clock. No graphics device: the pixel buffer is attached
// without a texture, and the largest picture is the engine's bound without a device.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "Support/MovieAccess.h"

using namespace Veldra::EngineCore;

namespace {

constexpr std::size_t kMaxInput = 1u << 18;
// The pixel buffer is attached only up to this many texels, to keep each run short.
constexpr unsigned int kMostTexels = 1u << 20;
constexpr int kSteps = 120;

void Quiet(int, char const*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMessageCallback(&Quiet);
  Log::SetWarningCallback(&Quiet);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  std::string const sPath = Veldra::Fuzzing::WriteInput("movie.ogg", data, size);
  MOVMovie oMovie;
  if (!MOVMovieTestAccess::Open(oMovie, sPath.c_str())) return 0;
  unsigned int w = 1, h = 1;
  while (w < oMovie.GetWidth()) w <<= 1;
  while (h < oMovie.GetHeight()) h <<= 1;
  if (std::uint64_t(w) * h <= kMostTexels) MOVMovieTestAccess::AttachPixels(oMovie, data[size / 2] % 2 ? 5 : 3);
  if (size > 3 && data[3] & 1) oMovie.EnableTransparentColorKey(GFXColor(0x00FF0010));
  // A clock in uneven steps, some larger than a frame.
  float t = 0.0f;
  for (int i = 0; i < kSteps && !oMovie.IsPaused(); ++i) {
    MOVMovieTestAccess::Step(oMovie, t);
    if (oMovie.IsDecodedAudioBufferReady()) oMovie.ClearDecodedAudioBuffer();
    oMovie.GetPlaybackProgress();
    oMovie.GetBufferringProgress();
    t += 0.01f + 0.05f * static_cast<float>(data[i % size] & 3);
  }
  return 0;
}
