// The whole-file decoders that sound samples go through: PlayStation ADPCM ("VAGp") files, and Ogg
// Vorbis images decoded at once (the stream slots decode theirs piece by piece instead). Both write
// only within the capacity they are given, whatever the file claims.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "External/Ogg/OGGMemoryStream.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

namespace {

// VAG: a 48-byte header and one empty block, then 16-byte blocks of a filter/shift byte, a flags
// byte and 14 bytes of 4-bit samples (28 samples, 56 output bytes).
constexpr unsigned int kVAGDataStart = 64;
constexpr unsigned int kVAGBlockSize = 16;
constexpr unsigned int kVAGBlockOutput = 56;
constexpr unsigned char kVAGEndFlags = 7;
// The format defines filters 0 to 4; a block naming another ends the sample.
constexpr double kVAGFilters[5][2] = {
    {0.0, 0.0}, {0.9375, 0.0}, {1.796875, -0.8125}, {1.53125, -0.859375}, {1.90625, -0.9375}};

constexpr unsigned int kOggPieceSize = 32768;

// Rounds half up and keeps the low 16 bits; a value the predictor ran away with (far out of range,
// infinite or NaN) gives a defined sample rather than an undefined conversion.
std::uint16_t VAGSample(double fValue) {
  double fRounded = std::trunc(fValue + 0.5);
  if (!(std::fabs(fRounded) < 9.0e18)) return 0;
  return static_cast<std::uint16_t>(static_cast<std::int64_t>(fRounded));
}

bool IsOggImage(void const* pData, unsigned int iSize) {
  return pData && iSize > 3 && std::memcmp(pData, "OggS", 4) == 0;
}

}  // namespace

bool SNDDevice::DecompressVAG(void const* pData, unsigned int iSize, unsigned int iCapacity, void* pOutput,
                              unsigned int& iOutputSize, bool& bFlag) {
  iOutputSize = 0;
  if (!pData || !pOutput) return true;
  unsigned char const* pBytes = static_cast<unsigned char const*>(pData);
  unsigned char* pOut = static_cast<unsigned char*>(pOutput);
  double fPrevious1 = 0.0, fPrevious2 = 0.0;  // the last two outputs, carried across blocks
  for (unsigned int iBlock = kVAGDataStart; iOutputSize < iCapacity; iBlock += kVAGBlockSize) {
    if (iBlock > iSize || iSize - iBlock < kVAGBlockSize) break;
    unsigned char const* pBlock = pBytes + iBlock;
    unsigned int const iFilter = pBlock[0] >> 4;
    int const iShift = pBlock[0] & 0x0F;
    if (pBlock[1] == kVAGEndFlags || iFilter >= 5) break;
    if (iCapacity - iOutputSize < kVAGBlockOutput) break;
    double const f0 = kVAGFilters[iFilter][0];
    double const f1 = kVAGFilters[iFilter][1];
    for (unsigned int i = 0; i < 28; ++i) {
      unsigned int const iByte = pBlock[2 + i / 2];
      int iNibble = static_cast<int>(i % 2 == 0 ? iByte & 0x0F : iByte >> 4);
      if (iNibble >= 8) iNibble -= 16;
      // Sign-extended nibble in the top of 16 bits, then an arithmetic shift (floor division).
      int const iScaled = iNibble * 4096;
      int const iSample = iScaled >= 0 ? iScaled >> iShift : -((-iScaled - 1) >> iShift) - 1;
      double const fValue = iSample + fPrevious1 * f0 + fPrevious2 * f1;
      fPrevious2 = fPrevious1;
      fPrevious1 = fValue;
      std::uint16_t const iOut = VAGSample(fValue);
      pOut[iOutputSize++] = static_cast<unsigned char>(iOut & 0xFF);
      pOut[iOutputSize++] = static_cast<unsigned char>(iOut >> 8);
    }
  }
  return true;
}

bool SNDDevice::ReadHeaderInfosOGG(void const* pData, unsigned int iSize, unsigned int& iChannelCount,
                                   unsigned int& iRate, float& fLength, unsigned int& iPCMBytes) {
  if (!IsOggImage(pData, iSize)) return false;
  OGGMemoryStream oStream;
  if (!oStream.Open(pData, iSize)) return false;
  iChannelCount = oStream.GetChannelCount();
  iRate = oStream.GetRate();
  fLength = static_cast<float>(oStream.GetTotalTime());
  iPCMBytes = 0xFFFFFFFFu;
  if (oStream.IsSeekable()) {
    // Counted in 64 bits: a file may claim more than 32 bits can hold, which then reads as unknown.
    unsigned long long iBytes = static_cast<unsigned long long>(oStream.GetTotalSamples()) * iChannelCount * 2u;
    if (iBytes < 0xFFFFFFFFull) iPCMBytes = static_cast<unsigned int>(iBytes);
  }
  return true;
}

bool SNDDevice::DecompressOGG(void const* pData, unsigned int iSize, unsigned int iCapacity, void* pOutput,
                              unsigned int& iOutputSize, bool& bOverflow) {
  iOutputSize = 0;
  bOverflow = false;
  if (!IsOggImage(pData, iSize) || !pOutput) return false;
  OGGMemoryStream oStream;
  if (!oStream.Open(pData, iSize)) return false;
  unsigned char* pOut = static_cast<unsigned char*>(pOutput);
  unsigned char aPiece[kOggPieceSize];
  for (;;) {
    int iRead = oStream.ReadPCM(aPiece, static_cast<int>(kOggPieceSize));
    if (iRead <= 0) break;
    unsigned int const iPiece = static_cast<unsigned int>(iRead);
    if (iPiece > iCapacity - iOutputSize) {
      bOverflow = true;
      continue;
    }
    std::memcpy(pOut + iOutputSize, aPiece, iPiece);
    iOutputSize += iPiece;
  }
  return !bOverflow;
}

}  // namespace Veldra::EngineCore
