#pragma once
// A counted array of 16-bit or 32-bit vertex indices in system memory, as far as the game runtime
// uses one today: creation, growth, ranges copied from another buffer with an offset added to every
// index, and locked access. The device copy comes with the graphics subsystem.

#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class GFXIndexBuffer : public RefCounter {
public:
  enum LockMode : unsigned char { kLockModeNone = 0, kLockModeRead = 1, kLockModeWrite = 2, kLockModeReadWrite = 3 };

  // A zero-filled buffer of iCount indices of iIndexSize bytes (2 or 4) with one reference. False,
  // null, for another size or when the buffer cannot be made; false with the buffer in pBuffer
  // (which the caller releases) when its data cannot be, with the error "Not enougth memory to
  // allocate index buffer data" (category 2).
  static bool Create(unsigned char iIndexSize, unsigned char iUsage, unsigned int iCount, GFXIndexBuffer*& pBuffer);

  void Release() override;
  ~GFXIndexBuffer() override;
  GFXIndexBuffer(GFXIndexBuffer const&) = delete;
  GFXIndexBuffer& operator=(GFXIndexBuffer const&) = delete;

  // The new count, shared indices kept and new ones 0. False, buffer unchanged, when memory runs out.
  bool Resize(unsigned int iNewCount);
  // Copies iCount indices of the source, from iSourceStart, to iTargetStart, adding *pOffset (when
  // given) to each; the sizes of the two buffers may differ. False, nothing copied, for a range
  // outside either buffer or a sum that does not fit this buffer's index size.
  bool CopyRange(GFXIndexBuffer const* pSource, unsigned int iSourceStart, unsigned int iTargetStart,
                 unsigned int iCount, unsigned int const* pOffset);

  // Locks iCount indices from iFirst (a count of 0: to the end); false for an empty buffer or a
  // range outside it.
  bool Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount);
  void Unlock();
  // Index iIndex of the locked range; 0 while unlocked.
  unsigned int GetIndex(unsigned int iIndex) const;
  void SetIndex(unsigned int iIndex, unsigned int iValue);

  unsigned int GetIndexCount() const { return iIndexCount; }
  unsigned char GetIndexSize() const { return iIndexSize; }

  // An empty buffer with one reference, for Create; users call Create.
  GFXIndexBuffer();

private:
  unsigned int ReadAt(unsigned char const* pBase, unsigned int iIndex) const;

  unsigned int iIndexCount;
  unsigned char iIndexSize;  // 2 or 4 bytes
  unsigned char iUsage;
  unsigned char iLockMode;
  unsigned char* pData;  // counted block of iIndexCount * iIndexSize bytes; null when empty
  unsigned char* pLockedData;
};

}  // namespace Veldra::EngineCore
