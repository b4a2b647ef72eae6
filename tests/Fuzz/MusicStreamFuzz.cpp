// Fuzz target of the music resource: any bytes as a music file, loaded through the kernel's factory
// onto a stream slot of a sound device started on OpenAL's null output, then played, its slot
// refilled frame after frame, moved to a point the input's last byte chooses, refilled again, stopped
// and let go. A music that loads holds a slot, and letting it go gives the slot back: the run never
// runs out of slots.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDMusic.h"

using namespace Veldra::EngineCore;

namespace {

constexpr std::size_t kMaxInput = 1u << 18;
constexpr int kFrames = 24;

ResourceFactory* gFactory = nullptr;
SNDDevice* gDevice = nullptr;

void Quiet(int, char const*) {}

void Refill(int iFrames) {
  Vector3 const oAt(0.0f, 0.0f, 0.0f), oForward(0.0f, 0.0f, -1.0f), oUp(0.0f, 1.0f, 0.0f);
  for (int i = 0; i < iFrames; ++i) gDevice->Update(oAt, oForward, oUp);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // OpenAL reads its configuration once, at its first device call: the null output, before any.
  char const* pBase = getenv("TMPDIR");
  std::string const sPath =
      std::string(pBase && *pBase ? pBase : "/tmp") + "/vox-fuzz-alsoft-" + std::to_string(getpid()) + ".conf";
  if (std::FILE* pFile = std::fopen(sPath.c_str(), "w")) {
    std::fputs("[general]\ndrivers = null\n", pFile);
    std::fclose(pFile);
  }
  setenv("ALSOFT_CONF", sPath.c_str(), 1);
  Log::SetMessageCallback(&Quiet);
  Log::SetWarningCallback(&Quiet);
  Kernel* pKernel = Veldra::Fuzzing::StartEditorKernel();
  gFactory = pKernel->GetResourceFactory();
  gDevice = pKernel->GetSoundDevice();
  // Without a device that starts no music loads, and every input ends at the factory.
  if (gDevice && !gDevice->Init()) std::fprintf(stderr, "the sound device did not start: no music will load\n");
  std::remove(sPath.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  Veldra::Fuzzing::WriteInput("Resources/Musics/Fuzz.mus", data, size);
  Resource* pResource = gFactory->GetResource(Resource::kTypeMusic, String("Fuzz"));
  if (!pResource) return 0;
  SNDMusic* pMusic = static_cast<SNDMusic*>(pResource);
  if (!gDevice || !pMusic->GetStream()) std::abort();
  int const iChannel = gDevice->PlayMusic(pMusic, 1.0f, true, 1.0f);
  Refill(kFrames);
  pMusic->GetCursor();
  if (iChannel >= 0) {
    gDevice->SetChannelPlaybackProgress(iChannel, size ? data[size - 1] / 255.0f : 0.5f);
    Refill(kFrames);
    gDevice->GetChannelPlaybackProgress(iChannel);
    gDevice->StopChannel(iChannel);
  }
  pMusic->Release();
  return 0;
}
