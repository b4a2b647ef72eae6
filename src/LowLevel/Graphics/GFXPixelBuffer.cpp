#include "LowLevel/Graphics/GFXPixelBuffer.h"

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

bool GFXPixelBuffer::Create(unsigned int iCount, PixelFormat eFormat, GFXPixelBuffer*& oBuffer) {
  if (!NewObject(oBuffer)) {
    Log::Error(kLogCategoryNone, "Not enougth memory to allocate pixel buffer");
    return false;
  }
  oBuffer->iPixelCount = iCount;
  oBuffer->ePixelFormat = eFormat;
  switch (eFormat) {
    case kPixelFormatRGB:
    case kPixelFormatBGR:
      oBuffer->iPixelSize = 3;
      break;
    case kPixelFormatRGBA:
    case kPixelFormatBGRA:
      oBuffer->iPixelSize = 4;
      break;
    default:
      // Without a pixel size there is no data size: such a buffer is refused rather than made empty.
      Log::Error(kLogCategoryNone, "Unknown pixel buffer pixel format");
      oBuffer->iPixelSize = 0;
      return false;
  }
  return oBuffer->AllocPixelData();
}

void GFXPixelBuffer::Release() {
  if (DropReference()) {
    GFXPixelBuffer* pSelf = this;
    DeleteObject(pSelf);
  }
}

GFXPixelBuffer::~GFXPixelBuffer() { FreePixelData(); }

bool GFXPixelBuffer::Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount) {
  if (iPixelCount == 0) Log::Warning(kLogCategoryDebug, "Locking an empty pixel buffer");
  if (iCount == 0) iCount = iPixelCount;
  // A buffer whose pixels could not be had has nothing to lock either.
  if (static_cast<unsigned long long>(iPixelSize) * iCount == 0 || !pData) {
    pLockedData = nullptr;
    return false;
  }
  pLockedData = pData + iFirst * iPixelSize;
  eLockMode = eMode;
  return true;
}

void GFXPixelBuffer::Unlock() {
  eLockMode = kLockModeNone;
  pLockedData = nullptr;
}

bool GFXPixelBuffer::AllocPixelData() {
  unsigned long long iSize = static_cast<unsigned long long>(iPixelSize) * iPixelCount;
  if (iSize == 0) return true;
  // A data size that a 32-bit count cannot hold is as unobtainable as a failed allocation.
  if (iSize > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iSize), pData)) {
    pData = nullptr;
    Log::Error(kLogCategoryNone, "Not enougth memory to allocate pixel buffer data");
    return false;
  }
  return true;
}

void GFXPixelBuffer::FreePixelData() { FreeArray(pData); }

}  // namespace Veldra::EngineCore
