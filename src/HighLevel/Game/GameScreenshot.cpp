#include "HighLevel/Game/GameScreenshot.h"

#include <cstring>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

static constexpr unsigned int kBMPHeaderSize = 54;
static constexpr unsigned char kJPGQuality = 90;
// Room for the markers and tables of a JPEG file beyond its coded data, so that small images, whose
// headers outweigh their pixels, still fit.
static constexpr unsigned int kJPGHeaderRoom = 2048;

// "name.ext": the fourth character from the end is a dot.
static bool HasExtension(String const& sName) {
  unsigned int iLength = sName.GetLength();
  return iLength >= 4 && sName[iLength - 4] == '.';
}

static void PutUInt16(unsigned char* p, unsigned int iValue) {
  p[0] = static_cast<unsigned char>(iValue);
  p[1] = static_cast<unsigned char>(iValue >> 8);
}

static void PutUInt32(unsigned char* p, unsigned int iValue) {
  PutUInt16(p, iValue & 0xFFFF);
  PutUInt16(p + 2, iValue >> 16);
}

// Locks the whole buffer; false (unlocked) when it holds fewer than the image's pixels, which would
// otherwise be read past its end.
static bool LockImage(GFXPixelBuffer* pImage, GFXPixelBuffer::LockMode eMode, unsigned int iWidth, unsigned int iHeight) {
  if (static_cast<unsigned long long>(iWidth) * iHeight > pImage->GetPixelCount()) return false;
  if (pImage->Lock(eMode, 0, 0)) return true;
  pImage->Unlock();
  return false;
}

bool GameScreenshot::Save(GFXPixelBuffer* pImage, std::uint16_t iSourceWidth, std::uint16_t iSourceHeight,
                          String const& sName, bool bToCache, std::uint16_t iWidth, std::uint16_t iHeight,
                          int iViewportRotation, Output const& oOutput) {
  // A capture without width or height holds no picture: no format can encode one.
  if (!pImage || !oOutput.pSaveUserFile || iSourceWidth == 0 || iSourceHeight == 0) return false;
  unsigned int iImageWidth = iSourceWidth;
  unsigned int iImageHeight = iSourceHeight;
  GFXPixelBuffer* pResized = nullptr;
  GFXPixelBuffer* pCurrent = pImage;

  // Resized only when both sizes are asked for and both differ from the capture's.
  if (iWidth && iHeight && iWidth != iSourceWidth && iHeight != iSourceHeight) {
    if (!GFXPixelBuffer::Create(unsigned(iWidth) * iHeight, pImage->GetPixelFormat(), pResized)) {
      if (pResized) pResized->Release();
      return false;
    }
    bool bLocked = LockImage(pImage, GFXPixelBuffer::kLockModeRead, iSourceWidth, iSourceHeight);
    if (bLocked && LockImage(pResized, GFXPixelBuffer::kLockModeWrite, iWidth, iHeight)) {
      ImageUtils::Resample(iSourceWidth, iSourceHeight, pImage->GetPixelSize(), pImage->GetLockedData(0), iWidth,
                           iHeight, pResized->GetLockedData(0), 0);
      pResized->Unlock();
    } else {
      bLocked = false;
    }
    pImage->Unlock();
    if (!bLocked) {
      pResized->Release();
      return false;
    }
    pCurrent = pResized;
    iImageWidth = iWidth;
    iImageHeight = iHeight;
  }

  // Turned back against the viewport's rotation. Half a turn is two quarters in the same direction,
  // the second on the exchanged size, so width and height come out as they went in.
  if (iViewportRotation != 0 && LockImage(pCurrent, GFXPixelBuffer::kLockModeReadWrite, iImageWidth, iImageHeight)) {
    unsigned int iPixelSize = pCurrent->GetPixelSize();
    bool bNegative = iViewportRotation < 0;
    ImageUtils::Rotate(iImageWidth, iImageHeight, iPixelSize, pCurrent->GetLockedData(0), bNegative);
    if (iViewportRotation == 180 || iViewportRotation == -180) {
      ImageUtils::Rotate(iImageHeight, iImageWidth, iPixelSize, pCurrent->GetLockedData(0), bNegative);
    } else {
      unsigned int iSwap = iImageWidth;
      iImageWidth = iImageHeight;
      iImageHeight = iSwap;
    }
    pCurrent->Unlock();
  }

  char aFormat[4];
  Buffer oFile;
  bool bEncoded = false;
  if (GetFormat(sName, bToCache, aFormat)) {
    if (std::strcmp(aFormat, "bmp") == 0) bEncoded = WriteBMP(pCurrent, iImageWidth, iImageHeight, oFile);
    else if (std::strcmp(aFormat, "jpg") == 0) bEncoded = WriteJPG(pCurrent, iImageWidth, iImageHeight, oFile);
    else if (std::strcmp(aFormat, "tga") == 0) bEncoded = WriteTGA(pCurrent, iImageWidth, iImageHeight, oFile);
  }

  bool bSaved = false;
  if (bEncoded) {
    if (!bToCache) {
      bSaved = oOutput.pSaveUserFile(oOutput.pContext, sName, oFile);
    } else if (HasExtension(sName)) {
      bSaved = SaveToCache(sName, sName.Left(sName.GetLength() - 4), oFile, oOutput);
    } else {
      bSaved = SaveToCache(sName + ".tga", sName, oFile, oOutput);
    }
  }
  if (pResized) pResized->Release();
  return bSaved;
}

bool GameScreenshot::GetFormat(String const& sName, bool bToCache, char (&aFormat)[4]) {
  if (HasExtension(sName)) {
    unsigned int iLength = sName.GetLength();
    for (unsigned int i = 0; i < 3; ++i) {
      char c = sName[iLength - 3 + i];
      aFormat[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    aFormat[3] = 0;
    return true;
  }
  if (!bToCache) return false;
  std::memcpy(aFormat, "tga", 4);
  return true;
}

bool GameScreenshot::WriteBMP(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile) {
  unsigned int iPixelSize = pImage->GetPixelSize();
  unsigned long long iRowSize = static_cast<unsigned long long>(iPixelSize) * iWidth;
  unsigned long long iPaddedRowSize = (iRowSize + 3) & ~3ull;
  unsigned long long iImageSize = iPaddedRowSize * iHeight;
  if (iImageSize + kBMPHeaderSize > 0xFFFFFFFFull) return false;

  unsigned char aHeader[kBMPHeaderSize] = {};
  PutUInt16(aHeader + 0, 0x4D42);
  PutUInt32(aHeader + 2, static_cast<unsigned int>(iImageSize + kBMPHeaderSize));
  PutUInt32(aHeader + 10, kBMPHeaderSize);
  PutUInt32(aHeader + 14, 40);
  PutUInt32(aHeader + 18, iWidth);
  PutUInt32(aHeader + 22, iHeight);
  PutUInt16(aHeader + 26, 1);
  PutUInt16(aHeader + 28, iPixelSize * 8);
  PutUInt32(aHeader + 34, static_cast<unsigned int>(iImageSize));
  if (!oFile.Reserve(oFile.GetDataSize() + kBMPHeaderSize + static_cast<unsigned int>(iImageSize)) ||
      !oFile.AddData(kBMPHeaderSize, aHeader)) {
    return false;
  }
  if (!LockImage(pImage, GFXPixelBuffer::kLockModeRead, iWidth, iHeight)) return false;

  unsigned char* aRow = nullptr;
  if (!AllocArray(static_cast<unsigned int>(iPaddedRowSize), aRow)) {
    pImage->Unlock();
    return false;
  }
  std::memset(aRow, 0, iPaddedRowSize);
  // Files keep blue first; buffers that hold red first are exchanged on the way.
  bool bRedFirst = pImage->GetPixelFormat() == GFXPixelBuffer::kPixelFormatRGB ||
                   pImage->GetPixelFormat() == GFXPixelBuffer::kPixelFormatRGBA;
  bool bWritten = true;
  for (unsigned int y = 0; y < iHeight && bWritten; ++y) {
    unsigned char const* pRow = pImage->GetLockedData(y * iWidth);
    std::memcpy(aRow, pRow, iRowSize);
    if (bRedFirst) {
      for (unsigned int x = 0; x < iWidth; ++x) {
        unsigned char* pPixel = aRow + x * iPixelSize;
        unsigned char iRed = pPixel[0];
        pPixel[0] = pPixel[2];
        pPixel[2] = iRed;
      }
    }
    bWritten = oFile.AddData(static_cast<unsigned int>(iPaddedRowSize), aRow);
  }
  FreeArray(aRow);
  pImage->Unlock();
  return bWritten;
}

bool GameScreenshot::WriteJPG(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile) {
  if (!LockImage(pImage, GFXPixelBuffer::kLockModeRead, iWidth, iHeight)) return false;
  unsigned long long iPixels = static_cast<unsigned long long>(iWidth) * iHeight;
  unsigned long long iCapacity = iPixels * 3 + kJPGHeaderRoom;
  unsigned char* aOutput = nullptr;
  unsigned char* aPixels = nullptr;
  bool bDone = false;
  if (iCapacity <= 0xFFFFFFFFull && AllocArray(static_cast<unsigned int>(iCapacity), aOutput)) {
    // The encoder takes red, green, blue: other layouts are converted to it first.
    unsigned char const* pPixels = pImage->GetLockedData(0);
    GFXPixelBuffer::PixelFormat eFormat = pImage->GetPixelFormat();
    bool bConvertible = true;
    if (eFormat != GFXPixelBuffer::kPixelFormatRGB) {
      bConvertible = AllocArray(static_cast<unsigned int>(iPixels * 3), aPixels);
      if (bConvertible) {
        unsigned int iPixelSize = pImage->GetPixelSize();
        bool bBlueFirst = eFormat == GFXPixelBuffer::kPixelFormatBGR || eFormat == GFXPixelBuffer::kPixelFormatBGRA;
        for (unsigned long long i = 0; i < iPixels; ++i) {
          unsigned char const* pIn = pPixels + i * iPixelSize;
          unsigned char* pOut = aPixels + i * 3;
          pOut[0] = bBlueFirst ? pIn[2] : pIn[0];
          pOut[1] = pIn[1];
          pOut[2] = bBlueFirst ? pIn[0] : pIn[2];
        }
        pPixels = aPixels;
      }
    }
    unsigned int iSize = static_cast<unsigned int>(iCapacity);
    if (bConvertible && ImageUtils::CompressJPG(iWidth, iHeight, 3, pPixels, aOutput, iSize, kJPGQuality, false)) {
      bDone = oFile.AddData(iSize, aOutput);
    }
  }
  pImage->Unlock();
  FreeArray(aPixels);
  FreeArray(aOutput);
  return bDone;
}

bool GameScreenshot::WriteTGA(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile) {
  if (!LockImage(pImage, GFXPixelBuffer::kLockModeRead, iWidth, iHeight)) return false;
  unsigned int iPixelSize = pImage->GetPixelSize();
  // The worst row is all raw packets: its pixels and one header for every 128 of them.
  unsigned long long iRowSize = static_cast<unsigned long long>(iPixelSize) * iWidth + (iWidth + 127) / 128;
  unsigned long long iCapacity = iRowSize * iHeight + 128;
  GFXPixelBuffer::PixelFormat eFormat = pImage->GetPixelFormat();
  bool bBlueFirst = eFormat == GFXPixelBuffer::kPixelFormatBGR || eFormat == GFXPixelBuffer::kPixelFormatBGRA;
  unsigned char* aOutput = nullptr;
  bool bDone = false;
  if (iCapacity <= 0xFFFFFFFFull && AllocArray(static_cast<unsigned int>(iCapacity), aOutput)) {
    unsigned int iSize = static_cast<unsigned int>(iCapacity);
    if (ImageUtils::CompressTGA(iWidth, iHeight, iPixelSize, pImage->GetLockedData(0), aOutput, iSize, true,
                                bBlueFirst)) {
      bDone = oFile.AddData(iSize, aOutput);
    }
  }
  pImage->Unlock();
  FreeArray(aOutput);
  return bDone;
}

bool GameScreenshot::SaveToCache(String const& sFileName, String const& sResourceName, Buffer const& oFile,
                                 Output const& oOutput) {
  if (!oOutput.pCreateCacheFile || !oOutput.pCreateCacheFile(oOutput.pContext, sFileName, oFile)) return false;
  ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
  if (pFactory && pFactory->SearchResource(Resource::kTypeTexture, sResourceName)) {
    if (Resource* pTexture = pFactory->GetResource(Resource::kTypeTexture, sResourceName)) {
      pTexture->Load();
      pTexture->Release();
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
