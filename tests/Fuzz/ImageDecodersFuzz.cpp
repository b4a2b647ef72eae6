// Fuzz target of the image decoders: any bytes go through every header reader of the image utilities
// and, with outputs sized by those headers as their callers size them, the Targa, JPEG (at its size and
// resampled), BMP, DDS and PVR decoders; through the texture file readers (DDS, DDZ, PVRTC, ETC1,
// Targa, and JPEG's, whose decoder thread is waited for); and through the block decoders (DXT1, DXT3,
// DXT5, ETC1, PVRTC) over a size taken from the first bytes when the rest holds its blocks. The path
// forms read the input from a file once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/ETC1Decoder.h"
#include "LowLevel/Graphics/GFXTextureReader.h"
#include "LowLevel/Graphics/PVRTCDecoder.h"
#include "Platform/SystemThread.h"

using namespace Veldra::EngineCore;

namespace {

constexpr std::size_t kMaxInput = 1u << 16;
// Outputs stay small: the decoders' work is bounded by the input, an output's size only by its header.
constexpr unsigned long long kMaxPixels = 1u << 20;
constexpr unsigned int kLargestTexture = 2048;

void Quiet(int, char const*) {}

bool Small(unsigned int w, unsigned int h) { return static_cast<unsigned long long>(w) * h <= kMaxPixels; }

unsigned int Read32(std::uint8_t const* p) { return p[0] | p[1] << 8 | p[2] << 16 | unsigned(p[3]) << 24; }

void DecodeByHeaders(std::uint8_t const* data, unsigned int iSize) {
  unsigned int w = 0, h = 0, n = 0, iType = 0, iMips = 0;
  std::vector<unsigned char> aOut;
  if (ImageUtils::ReadHeaderInfosTGA(data, iSize, w, h, n) && Small(w, h)) {
    aOut.resize(std::size_t(w) * h * n + 1);
    ImageUtils::DecompressTGA(data, iSize, w, h, aOut.data());
  }
  if (ImageUtils::ReadHeaderInfosJPG(data, iSize, w, h) && Small(w, h)) {
    aOut.resize(std::size_t(w) * h * 3 + 1);
    ImageUtils::DecompressJPG(data, iSize, w, h, aOut.data());
    ImageUtils::DecompressJPG(data, iSize, 16, 8, aOut.data());
  }
  if (ImageUtils::ReadHeaderInfosDDS(data, iSize, w, h, n, iType, iMips) && Small(w, h)) {
    aOut.resize(std::size_t(w) * h * n + 1);
    ImageUtils::DecompressDDS(data, iSize, w, h, aOut.data());
  }
  if (ImageUtils::ReadHeaderInfosPVR(data, iSize, w, h, n, iType, iMips) && Small(w, h)) {
    aOut.resize(std::size_t(w) * h * n + 1);
    ImageUtils::DecompressPVR(data, iSize, w, h, aOut.data());
  }
  if (iSize >= 54 && Small(Read32(data + 18), Read32(data + 22))) {
    w = Read32(data + 18);
    h = Read32(data + 22);
    aOut.resize(std::size_t(w) * h * 3 + 1);
    ImageUtils::DecompressBMP(data, iSize, w, h, aOut.data());
  }
}

void ReadTextures(std::uint8_t const* data, unsigned int iSize) {
  GFXTextureImage oImage;
  GFXTextureReader::ReadDDS(data, iSize, "fuzz.dds", kLargestTexture, oImage);
  GFXTextureReader::ReadDDZ(data, iSize, "fuzz.ddz", kLargestTexture, oImage);
  GFXTextureReader::ReadPVR(data, iSize, "fuzz.pvr", false, kLargestTexture, oImage);
  GFXTextureReader::ReadPVR(data, iSize, "fuzz.etc", true, kLargestTexture, oImage);
  GFXTextureReader::ReadTGA(data, iSize, "fuzz.tga", kLargestTexture, oImage);
  ImageUtils::JPGDecompressor* pDecoder = nullptr;
  if (GFXTextureReader::ReadJPG(data, iSize, "fuzz", 512, pDecoder)) {
    while (pDecoder->IsRunning()) Veldra::Platform::SystemThread::Sleep(1);
    DeleteObject(pDecoder);
  }
}

// A size from the first bytes, the blocks from the rest.
void DecodeBlocks(std::uint8_t const* data, std::size_t size) {
  if (size < 3) return;
  unsigned short const w = static_cast<unsigned short>(1 + data[0] % 40), h = static_cast<unsigned short>(1 + data[1] % 40);
  std::uint8_t const* pBlocks = data + 3;
  std::size_t const iBytes = size - 3;
  std::size_t const iBlocks = std::size_t((w + 3) / 4) * ((h + 3) / 4);
  std::vector<unsigned char> aOut(std::size_t(w) * h * 4 + 1);
  if (iBlocks * 8 <= iBytes) {
    ImageUtils::DecompressDXT1(w, h, pBlocks, aOut.data());
    unsigned int iWidth = w, iHeight = h;
    DecompressETC1Image(pBlocks, iWidth, iHeight, aOut.data());
  }
  if (iBlocks * 16 <= iBytes) {
    ImageUtils::DecompressDXT3(w, h, pBlocks, aOut.data());
    ImageUtils::DecompressDXT5(w, h, pBlocks, aOut.data());
  }
  if (std::size_t(w / 4) * (h / 4) * 8 <= iBytes) ImageUtils::DecompressETC1(w, h, pBlocks, aOut.data());
  unsigned int const iSide = 1u << (data[0] % 7), iOther = 1u << (data[1] % 7);
  bool const b2Bit = (data[2] & 1) != 0;
  std::vector<unsigned char> aPVRTC(std::size_t(iSide) * iOther * 4);
  unsigned int const iNeeded = GetPVRTCDataSize(iSide, iOther, b2Bit);
  if (iNeeded && iNeeded <= iBytes) DecodePVRTC(aPVRTC.data(), pBlocks, b2Bit, iSide, iOther);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetWarningCallback(&Quiet);
  Log::SetMessageCallback(&Quiet);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  unsigned int const iSize = static_cast<unsigned int>(size);
  DecodeByHeaders(data, iSize);
  ReadTextures(data, iSize);
  DecodeBlocks(data, size);

  std::string const sPath = Veldra::Fuzzing::WriteInput("input", data, size);
  unsigned int w = 0, h = 0, n = 0;
  ImageUtils::ReadHeaderInfosDDS(String(sPath.c_str()), w, h, n);
  ImageUtils::ReadHeaderInfosPVR(String(sPath.c_str()), w, h, n);
  GFXTextureImage oImage;
  GFXTextureReader::ReadTGA(String(sPath.c_str()), kLargestTexture, oImage);
  return 0;
}
