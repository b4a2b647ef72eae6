#include "LowLevel/Graphics/GFXVertexBuffer.h"

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

struct Layout {
  unsigned char iStride;
  signed char iPosition;
  signed char iNormal;
};

// Stride, position and normal offset of each format (the other components are placed by the
// graphics subsystem's table; nothing here reads them).
constexpr Layout kLayouts[GFXVertexBuffer::kVertexFormatCount] = {
    {0, -1, -1},  {32, 0, 12}, {40, 0, 12}, {4, -1, -1},  {16, -1, -1}, {16, 0, -1}, {24, 0, -1}, {8, -1, -1},
    {44, 0, 12},  {40, 0, 12}, {48, 0, 12}, {52, 0, 12},  {44, 0, 12},  {52, 0, 12}, {60, 0, 12}, {36, 0, 12},
    {24, 12, -1}, {32, 20, 8}, {36, 24, 12}, {16, 4, -1}, {20, 0, -1},  {20, 8, -1},
};

Vector3 ReadVector(unsigned char const* pBytes) {
  Vector3 v;
  std::memcpy(&v.x, pBytes, 12);
  return v;
}

void WriteVector(unsigned char* pBytes, Vector3 const& v) { std::memcpy(pBytes, &v.x, 12); }

}  // namespace

GFXVertexBuffer::GFXVertexBuffer()
    : iVertexCount(0),
      iVertexSize(0),
      iVertexFormat(0),
      iUsage(kUsageStatic),
      iLockMode(kLockModeNone),
      iPositionOffset(-1),
      iNormalOffset(-1),
      pData(nullptr),
      pLockedData(nullptr) {}

GFXVertexBuffer::~GFXVertexBuffer() { FreeArray(pData); }

void GFXVertexBuffer::Release() {
  if (DropReference()) {
    GFXVertexBuffer* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXVertexBuffer::Create(VertexFormat eFormat, Usage eUsage, unsigned int iCount, GFXVertexBuffer*& pBuffer) {
  if (!NewObject(pBuffer)) return false;
  Layout const& oLayout = kLayouts[eFormat < kVertexFormatCount ? eFormat : 0];
  pBuffer->iVertexFormat = eFormat < kVertexFormatCount ? eFormat : 0;
  pBuffer->iUsage = eUsage;
  pBuffer->iVertexSize = oLayout.iStride;
  pBuffer->iPositionOffset = oLayout.iPosition;
  pBuffer->iNormalOffset = oLayout.iNormal;
  return pBuffer->Resize(iCount);
}

bool GFXVertexBuffer::Resize(unsigned int iNewCount) {
  unsigned long long iBytes = static_cast<unsigned long long>(iNewCount) * iVertexSize;
  unsigned char* pNewData = nullptr;
  if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pNewData)) {
    Log::Error(kLogCategoryRendering, "Not enougth memory to allocate vertex buffer data");
    return false;
  }
  if (pNewData) {
    unsigned int iKept = (iNewCount < iVertexCount ? iNewCount : iVertexCount) * iVertexSize;
    if (iKept) std::memcpy(pNewData, pData, iKept);
    std::memset(pNewData + iKept, 0, static_cast<unsigned int>(iBytes) - iKept);
  }
  FreeArray(pData);
  pData = pNewData;
  pLockedData = nullptr;
  iLockMode = kLockModeNone;
  iVertexCount = iNewCount;
  return true;
}

bool GFXVertexBuffer::CopyRange(GFXVertexBuffer const* pSource, unsigned int iSourceStart,
                                unsigned int iTargetStart, unsigned int iCount, Matrix44 const* pMatrix) {
  if (!pSource || pSource->iVertexFormat != iVertexFormat) return false;
  if (static_cast<unsigned long long>(iSourceStart) + iCount > pSource->iVertexCount ||
      static_cast<unsigned long long>(iTargetStart) + iCount > iVertexCount) {
    return false;
  }
  if (iCount == 0 || iVertexSize == 0) return true;
  unsigned char* pTarget = pData + iTargetStart * iVertexSize;
  std::memmove(pTarget, pSource->pData + iSourceStart * iVertexSize, iCount * iVertexSize);
  if (!pMatrix) return true;
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned char* pVertex = pTarget + i * iVertexSize;
    if (iPositionOffset >= 0) {
      WriteVector(pVertex + iPositionOffset, pMatrix->TransformVector34(ReadVector(pVertex + iPositionOffset)));
    }
    if (iNormalOffset >= 0) {
      WriteVector(pVertex + iNormalOffset, pMatrix->TransformVector33(ReadVector(pVertex + iNormalOffset)));
    }
  }
  return true;
}

bool GFXVertexBuffer::Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount) {
  if (!pData) {
    Log::Warning(kLogCategoryDebug, "Locking an empty vertex buffer");
    return false;
  }
  if (iCount == 0 && iFirst < iVertexCount) iCount = iVertexCount - iFirst;
  if (iCount == 0 || static_cast<unsigned long long>(iFirst) + iCount > iVertexCount) return false;
  pLockedData = pData + iFirst * iVertexSize;
  iLockMode = eMode;
  return true;
}

void GFXVertexBuffer::Unlock() {
  pLockedData = nullptr;
  iLockMode = kLockModeNone;
}

}  // namespace Veldra::EngineCore
