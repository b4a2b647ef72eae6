// Fuzz target of the sound sample decoders: any bytes go through the VAG decoder, the Ogg Vorbis
// header reader and whole-file decoder (sized as a sound resource sizes it), the streaming Ogg decoder
// (read, rewind, read again), and SampleLoad's checks on a device started on OpenAL's null output, as
// a file image (VAG, freealut's loader, the MP3 warning) and as raw PCM.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "External/Ogg/OGGMemoryStream.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Sound/SNDDevice.h"

using namespace Veldra::EngineCore;

namespace {

constexpr std::size_t kMaxInput = 1u << 16;
constexpr unsigned int kMaxDecoded = 8u << 20;
constexpr int kStreamPieces = 64;

SNDDevice* gDevice = nullptr;

void Quiet(int, char const*) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // OpenAL reads its configuration once, at its first device call: the null output, before any.
  char const* pBase = getenv("TMPDIR");
  std::string sPath = std::string(pBase && *pBase ? pBase : "/tmp") + "/vox-fuzz-alsoft-" + std::to_string(getpid()) + ".conf";
  if (std::FILE* pFile = std::fopen(sPath.c_str(), "w")) {
    std::fputs("[general]\ndrivers = null\n", pFile);
    std::fclose(pFile);
  }
  setenv("ALSOFT_CONF", sPath.c_str(), 1);
  Log::SetMessageCallback(&Quiet);
  Log::SetWarningCallback(&Quiet);
  static SNDDevice oDevice;
  if (oDevice.Init()) gDevice = &oDevice;
  std::remove(sPath.c_str());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  unsigned int const iSize = static_cast<unsigned int>(size);

  // VAG into the room SampleLoad gives it.
  std::vector<unsigned char> aOut(size * 8 + 1);
  unsigned int iOut = 0;
  bool bFlag = false;
  SNDDevice::DecompressVAG(data, iSize, iSize * 8, aOut.data(), iOut, bFlag);

  // Ogg as a sound resource decodes it: sized by the header, plus 128 bytes.
  unsigned int iChannels = 0, iRate = 0, iPCMBytes = 0;
  float fLength = 0.0f;
  if (SNDDevice::ReadHeaderInfosOGG(data, iSize, iChannels, iRate, fLength, iPCMBytes)) {
    unsigned int iCapacity = iPCMBytes < kMaxDecoded ? iPCMBytes + 128 : kMaxDecoded;
    std::vector<unsigned char> aPCM(iCapacity);
    bool bOverflow = false;
    SNDDevice::DecompressOGG(data, iSize, iCapacity, aPCM.data(), iOut, bOverflow);
  }

  // Ogg as a stream slot decodes it: pieces of 16,384 bytes, then again from the start.
  OGGMemoryStream oStream;
  if (oStream.Open(data, iSize)) {
    std::vector<unsigned char> aPiece(16384);
    for (int i = 0; i < kStreamPieces && oStream.ReadPCM(aPiece.data(), static_cast<int>(aPiece.size())) > 0; ++i) {
    }
    if (oStream.Rewind()) oStream.ReadPCM(aPiece.data(), static_cast<int>(aPiece.size()));
    oStream.GetCurrentTime();
    oStream.Close();
  }

  if (gDevice) {
    unsigned int iHandle = 0;
    if (gDevice->SampleLoad(iHandle, data, iSize, false, 0, 0)) {
      gDevice->SampleGetLength(iHandle);
      gDevice->SampleFree(iHandle);
    }
    unsigned int const iRawChannels = size > 0 ? 1u + (data[0] & 1u) : 1u;
    if (gDevice->SampleLoad(iHandle, data, iSize, true, iRawChannels, 22050)) {
      gDevice->SampleGetLength(iHandle);
      gDevice->SampleFree(iHandle);
    }
  }
  return 0;
}
