#pragma once
// A counted array of interleaved vertices in one of 21 fixed layouts, kept in system memory, as far
// as the game runtime uses one today: creation, growth, ranges copied from another buffer (with a
// placement applied to positions and normals) and locked access. The device copy and the
// per-component accessors come with the graphics subsystem.
//
// Vertex components are little-endian: position and normal three floats, a texture coordinate set
// two floats, colour four bytes, skinning weights and matrix indices four bytes each, tangent four
// floats.

#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class Matrix44;

class GFXVertexBuffer : public RefCounter {
public:
  // The layouts; 3 is colour only (per-instance colour buffers), 4 tangent only. A value outside 1
  // to 21 has no components and a stride of 0.
  enum VertexFormat : unsigned char {
    kVertexFormatPNT = 1,
    kVertexFormatColor = 3,
    kVertexFormatTangent = 4,
    kVertexFormatCount = 22,
  };
  enum Usage : unsigned char { kUsageStatic = 0, kUsageDynamic = 1 };
  enum LockMode : unsigned char { kLockModeNone = 0, kLockModeRead = 1, kLockModeWrite = 2, kLockModeReadWrite = 3 };

  // A zero-filled buffer of the format and vertex count with one reference. False, null, when the
  // buffer cannot be made; false with the buffer in pBuffer (which the caller releases) when its
  // data cannot be, with the error "Not enougth memory to allocate vertex buffer data" (category 2).
  static bool Create(VertexFormat eFormat, Usage eUsage, unsigned int iCount, GFXVertexBuffer*& pBuffer);

  void Release() override;
  ~GFXVertexBuffer() override;
  GFXVertexBuffer(GFXVertexBuffer const&) = delete;
  GFXVertexBuffer& operator=(GFXVertexBuffer const&) = delete;

  // The new count, the vertices that both counts share kept and new ones zero. False, buffer
  // unchanged, when memory runs out.
  bool Resize(unsigned int iNewCount);
  // Copies iCount vertices of the source, from iSourceStart, to iTargetStart. With a matrix the
  // positions are transformed as points and the normals as directions (not renormalised). False,
  // nothing copied, for a source of another format or a range outside either buffer.
  bool CopyRange(GFXVertexBuffer const* pSource, unsigned int iSourceStart, unsigned int iTargetStart,
                 unsigned int iCount, Matrix44 const* pMatrix);

  // Locks iCount vertices from iFirst (a count of 0: to the end). A buffer without vertices warns
  // "Locking an empty vertex buffer" (category 1) and answers false; so does a range outside it.
  bool Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount);
  void Unlock();
  // The locked data plus iIndex vertices; null while unlocked.
  unsigned char* GetLockedData(unsigned int iIndex) const {
    return pLockedData ? pLockedData + iIndex * iVertexSize : nullptr;
  }

  unsigned int GetVertexCount() const { return iVertexCount; }
  unsigned char GetVertexSize() const { return iVertexSize; }
  VertexFormat GetVertexFormat() const { return static_cast<VertexFormat>(iVertexFormat); }
  Usage GetUsage() const { return static_cast<Usage>(iUsage); }
  // Byte offsets of the components inside a vertex; -1 when the format has none.
  signed char GetPositionOffset() const { return iPositionOffset; }
  signed char GetNormalOffset() const { return iNormalOffset; }

  // An empty buffer with one reference, for Create; users call Create.
  GFXVertexBuffer();

private:
  unsigned int iVertexCount;
  unsigned char iVertexSize;  // stride in bytes
  unsigned char iVertexFormat;
  unsigned char iUsage;
  unsigned char iLockMode;
  signed char iPositionOffset;
  signed char iNormalOffset;
  unsigned char* pData;        // counted block of iVertexCount * iVertexSize bytes; null when empty
  unsigned char* pLockedData;  // inside pData while locked
};

}  // namespace Veldra::EngineCore
