#pragma once
// A counted array of 16-bit or 32-bit vertex indices (little-endian) that says which vertices of a
// vertex buffer form the primitives. Like the vertex buffer it keeps the indices in system memory
// (one zero-filled counted block), keeps a device copy beside them when the device can, refreshed
// with the locked range on every unlock of a write lock, and is read and written through a lock.
// A static buffer also tracks the smallest and largest index it holds, which ranged draws use; a
// dynamic one keeps 0 and 0xFFFFFFFF (unknown).
//
// The record kept in mesh files: the marker 0xFFFFFFFF (in the older layout this word is the index
// count and the next two fields are absent), the layout version byte 1, the index count (u32), the
// index size (byte), then the indices. Main thread only.

#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class File;

class GFXIndexBuffer : public RefCounter {
public:
  enum Usage : unsigned char { kUsageStatic = 0, kUsageDynamic = 1 };
  enum LockMode : unsigned char { kLockModeNone = 0, kLockModeRead = 1, kLockModeWrite = 2, kLockModeReadWrite = 3 };
  enum LockOption : unsigned char { kLockOptionNone = 0, kLockOptionDiscard = 1, kLockOptionNoOverwrite = 2 };

  // A zero-filled buffer of iCount indices of iIndexSize bytes with one reference. Only sizes 2 and 4
  // hold indices: for any other the index accessors answer 0xFFFFFFFF and write nothing, and the
  // device refuses to draw it. False, null, with the error "Not enougth memory to allocate index
  // buffer" (category 0) when the buffer cannot be made; false with the buffer in pBuffer (which the
  // caller releases) when its data cannot be, with the error "Not enougth memory to allocate Index
  // buffer data" (category 0).
  static bool Create(unsigned char iIndexSize, unsigned char iUsage, unsigned int iCount, GFXIndexBuffer*& pBuffer);
  // An empty buffer of 4-byte indices.
  static bool CreateEmpty(GFXIndexBuffer*& pBuffer);

  void Release() override;
  // Frees the indices, then the device copy.
  ~GFXIndexBuffer() override;
  GFXIndexBuffer(GFXIndexBuffer const&) = delete;
  GFXIndexBuffer& operator=(GFXIndexBuffer const&) = delete;

  // The new count, shared indices kept and new ones 0; 0 empties the buffer. The new block is made
  // before the old one goes: false, buffer unchanged, when memory runs out.
  bool Resize(unsigned int iNewCount);
  // A new device copy for the usage (filled by the next unlock of a write lock); true at once for the
  // usage the buffer has. False when the device makes none.
  bool ChangeUsage(Usage eUsage);
  // Narrows 4-byte indices to 2 bytes when every one is at most 0xFFFF; otherwise (and for an empty
  // or 2-byte buffer) nothing changes.
  void Optimize();
  // Copies iCount indices of the source from iSourceFirst to iTargetFirst, each plus *pOffset when an
  // offset is given, stored in this buffer's size (2-byte indices keep their low 16 bits). False
  // when either range cannot be locked.
  bool CopyRange(GFXIndexBuffer* pSource, unsigned int iSourceFirst, unsigned int iTargetFirst, unsigned int iCount,
                 unsigned int const* pOffset);

  // The record. A refused record answers false, changes nothing and is passed over (to the stream's
  // end when it runs past it): an index size other than 2 or 4 warns "Index buffer record has an
  // index size of %d", a count whose bytes run past the stream or past 32 bits warns "Index buffer
  // record holds more indices than its data" (category 3). A count of 0 loads an empty buffer.
  bool Load(File& oFile);
  // False for an empty buffer, with the warning "Could not lock index buffer data while attempting to
  // save it" (category 3).
  bool Save(File& oFile);

  // Locks iCount indices from iFirst (0: to the end). A buffer without indices warns "Locking an
  // empty index buffer" (category 1); an empty buffer or a range outside it answers false.
  bool Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount, LockOption eOption = kLockOptionNone);
  // Uploads the locked range unless the lock was for reading, and for a static buffer recomputes the
  // smallest and largest index over the whole buffer.
  void Unlock() { Unlock(iUsage == kUsageStatic); }
  // Index iIndex of the locked range (from the first locked index), widened to 32 bits; 0xFFFFFFFF
  // for an index size other than 2 or 4, where SetIndex writes nothing.
  unsigned int GetIndex(unsigned int iIndex) const;
  void SetIndex(unsigned int iIndex, unsigned int iValue);
  void Swap(unsigned int iA, unsigned int iB);
  unsigned char* GetLockedData(unsigned int iIndex) const {
    return pLockedData ? pLockedData + iIndex * iIndexSize : nullptr;
  }

  unsigned int GetIndexCount() const { return iIndexCount; }
  unsigned char GetIndexSize() const { return iIndexSize; }
  unsigned int GetBufferSize() const { return iIndexCount * iIndexSize; }
  Usage GetUsage() const { return static_cast<Usage>(iUsage); }
  // The indices drawing uses: at most the index count.
  unsigned int GetUsableIndexCount() const { return iUsableIndexCount; }
  void SetUsableIndexCount(unsigned int n) { iUsableIndexCount = n < iIndexCount ? n : iIndexCount; }
  unsigned int GetIndexMin() const { return iIndexMin; }
  unsigned int GetIndexMax() const { return iIndexMax; }
  // The device's handle of the device copy (a 32-bit name, never a pointer); 0 without one.
  unsigned int GetDeviceBuffer() const { return iDeviceBuffer; }
  // The whole system copy, for the device's draws from client memory; null when empty.
  unsigned char const* GetIndexData() const { return pData; }

  // An empty buffer with one reference, for Create; users call Create.
  GFXIndexBuffer();

private:
  void Unlock(bool bRecomputeRange);
  void RecomputeRange();
  unsigned int ReadAt(unsigned char const* pBase, unsigned int iIndex) const;
  bool AllocIndexData();
  void FreeIndexData();
  bool AllocDeviceData();
  void FreeDeviceData();
  bool UpdateDeviceData();

  unsigned int iIndexCount;
  unsigned int iUsableIndexCount;
  unsigned int iIndexMin;
  unsigned int iIndexMax;
  unsigned char iIndexSize;  // bytes; 2 or 4 hold indices
  unsigned char iUsage;
  unsigned char iLockMode;
  unsigned char iLockOption;
  unsigned char* pData;        // counted block of iIndexCount * iIndexSize bytes; null when empty
  unsigned char* pLockedData;  // pData + iLockOffset while locked, else null
  unsigned int iLockOffset;    // bytes
  unsigned int iLockSize;      // bytes
  unsigned int iDeviceBuffer;  // the device's name of the device copy; 0 for none
};

}  // namespace Veldra::EngineCore
