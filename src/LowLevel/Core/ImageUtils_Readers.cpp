// The header readers and the file decoders of ImageUtils (Targa, BMP, DDS, PVR; JPEG's decoding is in
// ImageUtils_JPG.cpp, the block decoders in ImageUtils_Blocks.cpp).
//
// Sizes read from a file are checked against the bytes there before anything is read or written, in
// 64 bits so that no product wraps; a side above kLargestSide is refused, since 16-bit sizes (a
// texture's, a Targa's, a DXT decoder's) cannot hold its next power of two.

#include <cstddef>
#include <cstring>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/PVRTCDecoder.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kLargestSide = 32768;
constexpr unsigned int kTGAHeaderSize = 18;
constexpr unsigned int kDDSHeaderSize = 128;
constexpr unsigned int kPVRHeaderSize = 52;
constexpr unsigned int kBMPHeaderSize = 54;

inline unsigned int Read16(unsigned char const* p) { return p[0] | (unsigned(p[1]) << 8); }
inline unsigned int Read32(unsigned char const* p) { return Read16(p) | (Read16(p + 2) << 16); }

// Opens the whole file; false when it is not found, and with a warning when it is empty or shorter
// than iLeast bytes.
bool LoadImageFile(String const& sPath, unsigned int iLeast, File& oFile) {
  // An empty disk file does not open: it is told apart from a missing one by its size.
  unsigned int iDiskSize = 1;
  bool bOpen = oFile.OpenForLoad(sPath);
  if (!bOpen && !(FileUtils::FileExists(sPath) && FileUtils::GetFileSize(sPath, iDiskSize) && iDiskSize == 0)) {
    return false;
  }
  if (!bOpen || oFile.GetLength() == 0) {
    Log::WarningF(kLogCategoryLoadSave, "Null size image file : '%s'", sPath.GetBuffer());
    return false;
  }
  if (oFile.GetLength() < iLeast) {
    Log::WarningF(kLogCategoryLoadSave, "Invalid size image file : '%s'", sPath.GetBuffer());
    return false;
  }
  return true;
}

// The width and height after a DDS or DDZ file's magic.
bool ReadDDSLikeHeader(String const& sPath, char const* pMagic, char const* pExtension, unsigned int& iWidth,
                       unsigned int& iHeight) {
  File oFile;
  if (!LoadImageFile(sPath, 20, oFile)) return false;
  unsigned char const* p = oFile.GetStream().GetDataAt(0);
  if (std::memcmp(p, pMagic, 4) != 0) {
    Log::WarningF(kLogCategoryLoadSave, "The file \"%s\" doesn't appear to be a valid .%s file !", sPath.GetBuffer(),
                  pExtension);
    return false;
  }
  iHeight = Read32(p + 12);
  iWidth = Read32(p + 16);
  return true;
}

}  // namespace

// --- Header readers ------------------------------------------------------------------------------

bool ImageUtils::ReadHeaderInfosTGA(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                    unsigned int& iBytesPerPixel) {
  if (!pData || iSize < kTGAHeaderSize) return false;
  auto const* p = static_cast<unsigned char const*>(pData);
  if (Read16(p + 12) > kLargestSide || Read16(p + 14) > kLargestSide) return false;
  iWidth = Read16(p + 12);
  iHeight = Read16(p + 14);
  iBytesPerPixel = p[16] / 8u;
  return true;
}

bool ImageUtils::ReadHeaderInfosTGA(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                    unsigned int& iBytesPerPixel) {
  File oFile;
  return LoadImageFile(sPath, kTGAHeaderSize, oFile) &&
         ReadHeaderInfosTGA(oFile.GetStream().GetDataAt(0), oFile.GetLength(), iWidth, iHeight, iBytesPerPixel);
}

bool ImageUtils::ReadHeaderInfosJPG(String const& sPath, unsigned int& iWidth, unsigned int& iHeight) {
  File oFile;
  return LoadImageFile(sPath, 1, oFile) && ReadHeaderInfosJPG(oFile.GetStream().GetDataAt(0), oFile.GetLength(), iWidth, iHeight);
}

bool ImageUtils::ReadHeaderInfosDDS(String const& sPath, unsigned int& iWidth, unsigned int& iHeight, unsigned int&) {
  return ReadDDSLikeHeader(sPath, "DDS ", "dds", iWidth, iHeight);
}

bool ImageUtils::ReadHeaderInfosDDZ(String const& sPath, unsigned int& iWidth, unsigned int& iHeight, unsigned int&) {
  return ReadDDSLikeHeader(sPath, "DDZ ", "ddz", iWidth, iHeight);
}

bool ImageUtils::ReadHeaderInfosDDS(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                    unsigned int& iBytesPerPixel) {
  unsigned int iType = 0, iMipMapCount = 0;
  return ReadHeaderInfosDDS(pData, iSize, iWidth, iHeight, iBytesPerPixel, iType, iMipMapCount);
}

bool ImageUtils::ReadHeaderInfosDDS(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                    unsigned int& iBytesPerPixel, unsigned int& iType, unsigned int& iMipMapCount) {
  if (!pData || iSize < kDDSHeaderSize) return false;
  auto const* p = static_cast<unsigned char const*>(pData);
  if (std::memcmp(p, "DDS ", 4) != 0) return false;
  unsigned int const iFlags = Read32(p + 80), iBits = Read32(p + 88);
  iType = 0;
  iBytesPerPixel = 0;
  if (iFlags & 0x40) {
    if ((iFlags & 0x1) && iBits == 32) iType = 7, iBytesPerPixel = 4;
    else if (!(iFlags & 0x1) && iBits == 24) iType = 1, iBytesPerPixel = 3;
  } else if (iFlags & 0x4) {
    if (std::memcmp(p + 84, "DXT1", 4) == 0) iType = 11, iBytesPerPixel = 3;
    else if (std::memcmp(p + 84, "DXT3", 4) == 0) iType = 12, iBytesPerPixel = 4;
    else if (std::memcmp(p + 84, "DXT5", 4) == 0) iType = 13, iBytesPerPixel = 4;
  }
  unsigned int const iFileWidth = Read32(p + 16), iFileHeight = Read32(p + 12);
  if (iType == 0 || iFileWidth > kLargestSide || iFileHeight > kLargestSide) {
    iType = 0;
    iBytesPerPixel = 0;
    return false;
  }
  iWidth = iFileWidth;
  iHeight = iFileHeight;
  iMipMapCount = Read32(p + 28);
  if (iMipMapCount < 1) iMipMapCount = 1;
  return true;
}

bool ImageUtils::ReadHeaderInfosPVR(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                    unsigned int& iBytesPerPixel) {
  File oFile;
  return LoadImageFile(sPath, kPVRHeaderSize, oFile) &&
         ReadHeaderInfosPVR(oFile.GetStream().GetDataAt(0), oFile.GetLength(), iWidth, iHeight, iBytesPerPixel);
}

bool ImageUtils::ReadHeaderInfosPVR(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                    unsigned int& iBytesPerPixel) {
  unsigned int iFormat = 0, iMipMapCount = 0;
  return ReadHeaderInfosPVR(pData, iSize, iWidth, iHeight, iBytesPerPixel, iFormat, iMipMapCount);
}

bool ImageUtils::ReadHeaderInfosPVR(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                    unsigned int& iBytesPerPixel, unsigned int& iFormat, unsigned int& iMipMapCount) {
  if (!pData || iSize < kPVRHeaderSize) return false;
  auto const* p = static_cast<unsigned char const*>(pData);
  unsigned int const iFileWidth = Read32(p + 8), iFileHeight = Read32(p + 4);
  if (iFileWidth > kLargestSide || iFileHeight > kLargestSide) return false;
  iWidth = iFileWidth;
  iHeight = iFileHeight;
  iMipMapCount = Read32(p + 12);
  if (iMipMapCount < 1) iMipMapCount = 1;
  bool const bAlpha = Read32(p + 40) != 0;
  unsigned int const iType = p[16];
  iBytesPerPixel = bAlpha ? 4 : 3;
  // GFXTexture's PVRTC formats: 18 and 20 at 2 bits a pixel, 19 and 21 at 4, the latter with alpha.
  iFormat = (iType == 12 || iType == 24) ? (bAlpha ? 20 : 18) : (bAlpha ? 21 : 19);
  return true;
}

// --- Decoders ------------------------------------------------------------------------------------

namespace {

// One pixel of a Targa file (B, G, R (, A)) written R, G, B (, A).
template <unsigned int N>
inline void PutTGAPixel(unsigned char* pOut, unsigned char const* pPixel) {
  pOut[0] = pPixel[2];
  pOut[1] = pPixel[1];
  pOut[2] = pPixel[0];
  if constexpr (N == 4) pOut[3] = pPixel[3];
}

// The pixels of a Targa file, N bytes each, into rows of the output: file row r lands on output row r
// from a bottom-up file, on the mirrored row from a top-down one, so the output is always bottom-up.
// Packets are written a row's stretch at a time; false when the file ends first.
template <unsigned int N>
bool DecodeTGAPixels(unsigned char const* pIn, unsigned char const* const pEnd, bool bRunLength, bool bTopDown,
                     unsigned int iWidth, unsigned int iHeight, unsigned char* pOutput) {
  std::size_t const iRowBytes = std::size_t(iWidth) * N;
  auto Row = [&](std::size_t r) { return pOutput + (bTopDown ? iHeight - 1 - r : r) * iRowBytes; };
  if (!bRunLength) {
    if (static_cast<std::size_t>(pEnd - pIn) / N / iWidth < iHeight) return false;
    for (unsigned int r = 0; r < iHeight; ++r) {
      unsigned char* pOut = Row(r);
      for (unsigned int x = 0; x < iWidth; ++x, pIn += N, pOut += N) PutTGAPixel<N>(pOut, pIn);
    }
    return true;
  }
  // Run-length packets, running on across rows; the last is cut at the image's end.
  std::size_t iRow = 0;
  std::size_t iLeft = std::size_t(iWidth) * iHeight;
  unsigned char* pOut = Row(0);
  unsigned char* pRowEnd = pOut + iRowBytes;
  for (;;) {
    if (pIn >= pEnd) return false;
    unsigned int const h = *pIn++;
    std::size_t iCount = (h & 0x7F) + 1u;
    if (iCount > iLeft) iCount = iLeft;
    bool const bRun = (h & 0x80) != 0;
    if (static_cast<std::size_t>(pEnd - pIn) < (bRun ? 1 : iCount) * N) return false;
    unsigned char aPixel[N];
    if (bRun) {
      PutTGAPixel<N>(aPixel, pIn);
      pIn += N;
    }
    iLeft -= iCount;
    while (iCount > 0) {
      std::size_t const iRoom = static_cast<std::size_t>(pRowEnd - pOut) / N;
      std::size_t const iStretch = iCount < iRoom ? iCount : iRoom;
      if (bRun) {
        for (std::size_t i = 0; i < iStretch; ++i, pOut += N) std::memcpy(pOut, aPixel, N);
      } else {
        for (std::size_t i = 0; i < iStretch; ++i, pOut += N, pIn += N) PutTGAPixel<N>(pOut, pIn);
      }
      iCount -= iStretch;
      if (pOut == pRowEnd) {
        if (++iRow == iHeight) return true;
        pOut = Row(iRow);
        pRowEnd = pOut + iRowBytes;
      }
    }
  }
}

}  // namespace

bool ImageUtils::DecompressTGA(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                               unsigned char* pOutput) {
  if (!pData || !pOutput || !iWidth || !iHeight || iSize < kTGAHeaderSize) return false;
  auto const* p = static_cast<unsigned char const*>(pData);
  if (Read16(p + 12) != iWidth || Read16(p + 14) != iHeight) return false;
  // Only 24 and 32 bits: the output is sized by the depth, and 3 or 4 bytes are what is written.
  if (p[16] != 24 && p[16] != 32) return false;
  unsigned int const iStart = kTGAHeaderSize + p[0];
  if (iStart > iSize) return false;
  bool const bRunLength = p[2] != 2;
  bool const bTopDown = (p[17] & 0x20) != 0;
  if (p[16] == 32) return DecodeTGAPixels<4>(p + iStart, p + iSize, bRunLength, bTopDown, iWidth, iHeight, pOutput);
  return DecodeTGAPixels<3>(p + iStart, p + iSize, bRunLength, bTopDown, iWidth, iHeight, pOutput);
}

bool ImageUtils::DecompressBMP(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                               unsigned char* pOutput) {
  if (!pData || !pOutput || !iWidth || !iHeight || iSize < kBMPHeaderSize) return false;
  auto const* p = static_cast<unsigned char const*>(pData);
  unsigned long long const iOffset = Read32(p + 10);
  // The rows themselves, not only the size the header gives them, must be there.
  std::size_t const iRowBytes = std::size_t(iWidth) * 3;
  std::size_t const iPaddedRowBytes = (iRowBytes + 3) & ~std::size_t(3);
  unsigned long long const iRowsEnd = iOffset + static_cast<unsigned long long>(iPaddedRowBytes) * iHeight;
  if (iOffset + Read32(p + 34) > iSize || iRowsEnd > iSize) return false;
  if (Read32(p + 18) != iWidth || Read32(p + 22) != iHeight) return false;
  if (Read32(p + 30) != 0) return true;
  // The file keeps its bottom row first; the output starts at the top.
  for (unsigned int r = 0; r < iHeight; ++r) {
    std::memcpy(pOutput + (iHeight - 1 - r) * iRowBytes, p + iOffset + r * iPaddedRowBytes, iRowBytes);
  }
  return true;
}

bool ImageUtils::DecompressDDS(void const* pData, unsigned int iSize, unsigned int, unsigned int, unsigned char* pOutput) {
  unsigned int iWidth = 0, iHeight = 0, iPixelSize = 0, iType = 0, iMipMapCount = 0;
  if (!pOutput || !ReadHeaderInfosDDS(pData, iSize, iWidth, iHeight, iPixelSize, iType, iMipMapCount)) return false;
  if (!iWidth || !iHeight) return false;
  auto const* pIn = static_cast<unsigned char const*>(pData) + kDDSHeaderSize;
  unsigned long long const iAvailable = iSize - kDDSHeaderSize;
  unsigned long long const iBlocks = ((iWidth + 3ull) / 4) * ((iHeight + 3ull) / 4);
  unsigned long long const iPixels = static_cast<unsigned long long>(iWidth) * iHeight;
  switch (iType) {
    case 1:
    case 7: {
      if (iAvailable < iPixels * iPixelSize) return false;
      for (unsigned long long i = 0; i < iPixels; ++i, pIn += iPixelSize, pOutput += iPixelSize) {
        pOutput[0] = pIn[2];
        pOutput[1] = pIn[1];
        pOutput[2] = pIn[0];
        if (iPixelSize == 4) pOutput[3] = pIn[3];
      }
      return true;
    }
    case 11: return iAvailable >= iBlocks * 8 && DecompressDXT1(iWidth, iHeight, pIn, pOutput);
    case 12: return iAvailable >= iBlocks * 16 && DecompressDXT3(iWidth, iHeight, pIn, pOutput);
    case 13: return iAvailable >= iBlocks * 16 && DecompressDXT5(iWidth, iHeight, pIn, pOutput);
    default: return false;
  }
}

bool ImageUtils::DecompressDDZ(void const*, unsigned int, unsigned int, unsigned int, unsigned char*) { return false; }

bool ImageUtils::DecompressPVR(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                               unsigned char* pOutput) {
  unsigned int iFileWidth = 0, iFileHeight = 0, iPixelSize = 0, iFormat = 0, iMipMapCount = 0;
  if (!pOutput || !iWidth || !iHeight ||
      !ReadHeaderInfosPVR(pData, iSize, iFileWidth, iFileHeight, iPixelSize, iFormat, iMipMapCount)) {
    return false;
  }
  if (iFileWidth != iWidth || iFileHeight != iHeight) return false;
  bool const b2BitMode = iFormat == 18 || iFormat == 20;
  unsigned int const iNeeded = GetPVRTCDataSize(iWidth, iHeight, b2BitMode);
  if (iNeeded == 0 || iSize - kPVRHeaderSize < iNeeded) return false;
  auto const* pWords = static_cast<unsigned char const*>(pData) + kPVRHeaderSize;
  if (iPixelSize == 4) return DecodePVRTC(pOutput, pWords, b2BitMode, iWidth, iHeight);
  unsigned long long const iWorkBytes = 4ull * iWidth * iHeight;
  if (!IsDecodedSizeAllowed(iWorkBytes, nullptr)) return false;
  unsigned char* pWork = nullptr;
  if (!AllocArray(static_cast<unsigned int>(iWorkBytes), pWork)) return true;
  if (DecodePVRTC(pWork, pWords, b2BitMode, iWidth, iHeight)) {
    Convert(iWidth, iHeight, pWork, kPixelFormatR8G8B8A8, pOutput, kPixelFormatR8G8B8);
  }
  FreeArray(pWork);
  return true;
}

// --- The bound on decoded pictures -------------------------------------------------------------

bool ImageUtils::IsDecodedSizeAllowed(unsigned long long iBytes, char const* pName) {
  return KernelSettings::IsDecodedSizeAllowed(iBytes, kLogCategoryLoadSave, "Image", pName);
}

}  // namespace Veldra::EngineCore
