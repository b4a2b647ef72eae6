#include "LowLevel/Graphics/GFXIndexBuffer.h"

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

GFXIndexBuffer::GFXIndexBuffer()
    : iIndexCount(0), iIndexSize(2), iUsage(0), iLockMode(kLockModeNone), pData(nullptr), pLockedData(nullptr) {}

GFXIndexBuffer::~GFXIndexBuffer() { FreeArray(pData); }

void GFXIndexBuffer::Release() {
  if (DropReference()) {
    GFXIndexBuffer* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXIndexBuffer::Create(unsigned char iIndexSize, unsigned char iUsage, unsigned int iCount,
                            GFXIndexBuffer*& pBuffer) {
  pBuffer = nullptr;
  if (iIndexSize != 2 && iIndexSize != 4) return false;
  if (!NewObject(pBuffer)) return false;
  pBuffer->iIndexSize = iIndexSize;
  pBuffer->iUsage = iUsage;
  return pBuffer->Resize(iCount);
}

bool GFXIndexBuffer::Resize(unsigned int iNewCount) {
  unsigned long long iBytes = static_cast<unsigned long long>(iNewCount) * iIndexSize;
  unsigned char* pNewData = nullptr;
  if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pNewData)) {
    Log::Error(kLogCategoryRendering, "Not enougth memory to allocate index buffer data");
    return false;
  }
  if (pNewData) {
    unsigned int iKept = (iNewCount < iIndexCount ? iNewCount : iIndexCount) * iIndexSize;
    if (iKept) std::memcpy(pNewData, pData, iKept);
    std::memset(pNewData + iKept, 0, static_cast<unsigned int>(iBytes) - iKept);
  }
  FreeArray(pData);
  pData = pNewData;
  pLockedData = nullptr;
  iLockMode = kLockModeNone;
  iIndexCount = iNewCount;
  return true;
}

unsigned int GFXIndexBuffer::ReadAt(unsigned char const* pBase, unsigned int iIndex) const {
  if (iIndexSize == 2) {
    std::uint16_t iValue;
    std::memcpy(&iValue, pBase + 2 * iIndex, 2);
    return iValue;
  }
  std::uint32_t iValue;
  std::memcpy(&iValue, pBase + 4 * iIndex, 4);
  return iValue;
}

bool GFXIndexBuffer::CopyRange(GFXIndexBuffer const* pSource, unsigned int iSourceStart, unsigned int iTargetStart,
                               unsigned int iCount, unsigned int const* pOffset) {
  if (!pSource || static_cast<unsigned long long>(iSourceStart) + iCount > pSource->iIndexCount ||
      static_cast<unsigned long long>(iTargetStart) + iCount > iIndexCount) {
    return false;
  }
  unsigned long long iLimit = iIndexSize == 2 ? 0xFFFFull : 0xFFFFFFFFull;
  unsigned int iOffset = pOffset ? *pOffset : 0;
  for (unsigned int i = 0; i < iCount; ++i) {
    if (static_cast<unsigned long long>(pSource->ReadAt(pSource->pData, iSourceStart + i)) + iOffset > iLimit) {
      return false;
    }
  }
  // Read before writing: the source may be this buffer.
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned int iFrom = pSource == this && iTargetStart > iSourceStart ? iCount - 1 - i : i;
    unsigned int iValue = pSource->ReadAt(pSource->pData, iSourceStart + iFrom) + iOffset;
    if (iIndexSize == 2) {
      std::uint16_t iShort = static_cast<std::uint16_t>(iValue);
      std::memcpy(pData + 2 * (iTargetStart + iFrom), &iShort, 2);
    } else {
      std::memcpy(pData + 4 * (iTargetStart + iFrom), &iValue, 4);
    }
  }
  return true;
}

bool GFXIndexBuffer::Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount) {
  if (!pData) return false;
  if (iCount == 0 && iFirst < iIndexCount) iCount = iIndexCount - iFirst;
  if (iCount == 0 || static_cast<unsigned long long>(iFirst) + iCount > iIndexCount) return false;
  pLockedData = pData + iFirst * iIndexSize;
  iLockMode = eMode;
  return true;
}

void GFXIndexBuffer::Unlock() {
  pLockedData = nullptr;
  iLockMode = kLockModeNone;
}

unsigned int GFXIndexBuffer::GetIndex(unsigned int iIndex) const {
  return pLockedData ? ReadAt(pLockedData, iIndex) : 0;
}

void GFXIndexBuffer::SetIndex(unsigned int iIndex, unsigned int iValue) {
  if (!pLockedData) return;
  if (iIndexSize == 2) {
    std::uint16_t iShort = static_cast<std::uint16_t>(iValue);
    std::memcpy(pLockedData + 2 * iIndex, &iShort, 2);
  } else {
    std::memcpy(pLockedData + 4 * iIndex, &iValue, 4);
  }
}

}  // namespace Veldra::EngineCore
