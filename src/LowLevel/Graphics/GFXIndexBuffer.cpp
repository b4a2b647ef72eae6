/*
 * Keeps indices in a block of system memory and mirrors them into a device buffer when one can be
 * made. A caller locks a range and works on the system copy; Unlock then uploads the range if it
 * was locked for writing and can rescan the buffer for its lowest and highest index. Resizing,
 * narrowing, copying, loading and saving are built on the same lock. A buffer has one lock at a
 * time, and a new one replaces the last. Reads come from the system copy, so they work without a
 * device buffer.
 */
#include "LowLevel/Graphics/GFXIndexBuffer.h"

#include <cstdint>
#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

namespace {

// A record starting with this value has a version byte and then the count; any other first word is
// itself the count, as Load decides.
constexpr unsigned int kCurrentLayoutMarker = 0xFFFFFFFF;
constexpr unsigned char kLayoutVersion = 1;
// Upper end of the index range while it is not known, and ReadAt's answer for an index size other
// than 2 or 4.
constexpr unsigned int kUnknownMax = 0xFFFFFFFF;

GFXDevice* Device() { return Kernel::GetInstance()->GetGraphicsDevice(); }

}  // namespace

GFXIndexBuffer::GFXIndexBuffer()
    : iIndexCount(0),
      iUsableIndexCount(0),
      iIndexMin(0),
      iIndexMax(kUnknownMax),
      iIndexSize(4),
      iUsage(kUsageStatic),
      iLockMode(kLockModeNone),
      iLockOption(kLockOptionNone),
      pData(nullptr),
      pLockedData(nullptr),
      iLockOffset(0),
      iLockSize(0),
      iDeviceBuffer(0) {}

GFXIndexBuffer::~GFXIndexBuffer() { FreeIndexData(); }

void GFXIndexBuffer::Release() {
  if (DropReference()) {
    GFXIndexBuffer* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXIndexBuffer::CreateEmpty(GFXIndexBuffer*& pBuffer) {
  if (NewObject(pBuffer)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate index buffer");
  return false;
}

// When only the data allocation fails, the answer is false but pBuffer still refers to the emptied
// object.
bool GFXIndexBuffer::Create(unsigned char iIndexSize, unsigned char iUsage, unsigned int iCount,
                            GFXIndexBuffer*& pBuffer) {
  pBuffer = nullptr;
  if (!CreateEmpty(pBuffer)) return false;
  pBuffer->iIndexSize = iIndexSize;
  pBuffer->iUsage = iUsage;
  pBuffer->iIndexCount = iCount;
  pBuffer->iUsableIndexCount = iCount;
  if (pBuffer->AllocIndexData()) return true;
  // Without its data the buffer is left empty, so that no lock reaches past a missing block.
  pBuffer->iIndexCount = 0;
  pBuffer->iUsableIndexCount = 0;
  return false;
}

bool GFXIndexBuffer::AllocIndexData() {
  // Multiplied in 64 bits: 0x40000000 indices of 4 bytes would wrap to 0 in 32 bits and pass as a
  // tiny block.
  unsigned long long iBytes = static_cast<unsigned long long>(iIndexCount) * iIndexSize;
  if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pData)) {
    Log::Error(kLogCategoryNone, "Not enougth memory to allocate Index buffer data");
    return false;
  }
  if (pData) std::memset(pData, 0, static_cast<std::size_t>(iBytes));
  // A buffer without a device copy still works from its system copy.
  AllocDeviceData();
  return true;
}

void GFXIndexBuffer::FreeIndexData() {
  // The lock ends first because its pointer leads into the block about to be freed.
  pLockedData = nullptr;
  iLockMode = kLockModeNone;
  FreeArray(pData);
  FreeDeviceData();
}

// Any earlier handle must already be destroyed, since a new one overwrites it. Without a device,
// or with no bytes to hold, no buffer is made and the answer is false.
bool GFXIndexBuffer::AllocDeviceData() {
  GFXDevice* pDevice = Device();
  unsigned int iBytes = GetBufferSize();
  if (!pDevice || iBytes == 0) return false;
  unsigned int iHandle = 0;
  if (!pDevice->CreateHardwareIndexBuffer(iHandle, iIndexSize, iBytes, iUsage)) return false;
  iDeviceBuffer = iHandle;
  return true;
}

void GFXIndexBuffer::FreeDeviceData() {
  if (iDeviceBuffer == 0) return;
  if (GFXDevice* pDevice = Device()) pDevice->DestroyHardwareIndexBuffer(iDeviceBuffer);
  // Forgotten even when there is no device left to destroy it, so 0 reliably means no device
  // buffer.
  iDeviceBuffer = 0;
}

bool GFXIndexBuffer::UpdateDeviceData() {
  GFXDevice* pDevice = Device();
  if (iDeviceBuffer == 0 || !pDevice) return false;
  // Offset, size and pointer all come from the current lock, in bytes, so this works only while
  // the lock stands.
  return pDevice->UpdateHardwareIndexBuffer(iDeviceBuffer, iLockOffset, iLockSize, pLockedData, iLockOption);
}

bool GFXIndexBuffer::Resize(unsigned int iNewCount) {
  if (iNewCount == iIndexCount) return true;
  if (iNewCount == 0) {
    FreeIndexData();
    iIndexCount = 0;
    iUsableIndexCount = 0;
    return true;
  }
  // The new block is made before the old one goes: a failed growth answers false and keeps every
  // index, where freeing first would lose them and still claim the new count.
  unsigned long long iBytes = static_cast<unsigned long long>(iNewCount) * iIndexSize;
  unsigned char* pNewData = nullptr;
  if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pNewData)) {
    Log::Error(kLogCategoryNone, "Not enougth memory to allocate Index buffer data");
    return false;
  }
  // In bytes: growing from 3 to 5 two-byte indices keeps 6 bytes and zeroes the 4 behind them.
  unsigned int iKept = (iNewCount < iIndexCount ? iNewCount : iIndexCount) * iIndexSize;
  if (pNewData) {
    // An empty buffer may have no block, and memcpy must not be given a null source even for zero
    // bytes.
    if (iKept) std::memcpy(pNewData, pData, iKept);
    std::memset(pNewData + iKept, 0, static_cast<std::size_t>(iBytes) - iKept);
  }
  // Also ends any lock and destroys the device buffer, whose size no longer fits. It must precede
  // the assignment, which would lose the old block.
  FreeIndexData();
  pData = pNewData;
  iIndexCount = iNewCount;
  iUsableIndexCount = iNewCount;
  AllocDeviceData();
  // The new device copy takes every index; a static buffer's range covers the new zeros.
  if (Lock(kLockModeWrite, 0, 0)) Unlock();
  return true;
}

bool GFXIndexBuffer::ChangeUsage(Usage eUsage) {
  if (eUsage == iUsage) return true;
  // Usage is fixed when the device buffer is created, so a change destroys it and makes another.
  // The system copy is untouched, and the new usage is kept even when no device buffer can be
  // made.
  FreeDeviceData();
  iUsage = eUsage;
  return AllocDeviceData();
}

bool GFXIndexBuffer::Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount, LockOption eOption) {
  if (iIndexCount == 0) Log::Warning(kLogCategoryDebug, "Locking an empty index buffer");
  // A count of 0 means up to the end: in a buffer of 10, a first index of 4 locks 6. A first index
  // at or past the end leaves 0 and is refused below.
  if (iCount == 0 && iFirst < iIndexCount) iCount = iIndexCount - iFirst;
  // A range past the end would let every accessor write outside the block.
  if (!pData || iCount == 0 || static_cast<unsigned long long>(iFirst) + iCount > iIndexCount) {
    // A refused lock also ends the access an earlier lock gave, so the accessors must not be used
    // until another succeeds.
    pLockedData = nullptr;
    return false;
  }
  // Kept in bytes from here on: 6 four-byte indices from index 4 give offset 16 and size 24.
  iLockOffset = iFirst * iIndexSize;
  iLockSize = iCount * iIndexSize;
  iLockMode = eMode;
  iLockOption = eOption;
  pLockedData = pData + iLockOffset;
  return true;
}

void GFXIndexBuffer::Unlock(bool bRecomputeRange) {
  if (pLockedData && iLockMode != kLockModeRead) {
    // Uploads before the lock fields are cleared below, because the update reads its range from
    // them. Read locks and refused locks skip this step.
    UpdateDeviceData();
    // Scans the whole buffer and not just the locked range, since the write may have replaced the
    // old lowest or highest index.
    if (bRecomputeRange && pData) RecomputeRange();
  }
  iLockMode = kLockModeNone;
  iLockOption = kLockOptionNone;
  pLockedData = nullptr;
  iLockOffset = 0;
  iLockSize = 0;
}

void GFXIndexBuffer::RecomputeRange() {
  iIndexMin = 0;
  iIndexMax = kUnknownMax;
  // For other sizes the range stays at 0 to unknown, as the values cannot be read.
  if (iIndexSize != 2 && iIndexSize != 4) return;
  // The limits start reversed so that the first value sets both: 7, 3, 9 end as 3 and 9. This
  // relies on at least one index, which a successful lock guarantees.
  iIndexMin = kUnknownMax;
  iIndexMax = 0;
  for (unsigned int i = 0; i < iIndexCount; ++i) {
    unsigned int iValue = ReadAt(pData, i);
    if (iValue < iIndexMin) iIndexMin = iValue;
    if (iValue > iIndexMax) iIndexMax = iValue;
  }
}

unsigned int GFXIndexBuffer::ReadAt(unsigned char const* pBase, unsigned int iIndex) const {
  if (iIndexSize != 2 && iIndexSize != 4) return kUnknownMax;
  if (iIndexSize == 2) {
    std::uint16_t iValue;
    // Copied bytewise, so the address needs no alignment for the index type.
    std::memcpy(&iValue, pBase + 2 * static_cast<std::size_t>(iIndex), 2);
    return iValue;
  }
  std::uint32_t iValue;
  std::memcpy(&iValue, pBase + 4 * static_cast<std::size_t>(iIndex), 4);
  return iValue;
}

// Positions count from the start of the lock: with a lock from index 4, GetIndex(0) reads the
// buffer's index 4. A lock must be held, and the position is not checked against its size.
unsigned int GFXIndexBuffer::GetIndex(unsigned int iIndex) const { return ReadAt(pLockedData, iIndex); }

void GFXIndexBuffer::SetIndex(unsigned int iIndex, unsigned int iValue) {
  if (iIndexSize == 2) {
    // Keeps the low 16 bits, so 65537 would be stored as 1; callers have to keep values within
    // 65535.
    std::uint16_t iShort = static_cast<std::uint16_t>(iValue);
    std::memcpy(pLockedData + 2 * static_cast<std::size_t>(iIndex), &iShort, 2);
  } else if (iIndexSize == 4) {
    std::memcpy(pLockedData + 4 * static_cast<std::size_t>(iIndex), &iValue, 4);
  }
}

// Both positions count from the start of the lock, which must be a write lock for the swap to
// reach the device buffer.
void GFXIndexBuffer::Swap(unsigned int iA, unsigned int iB) {
  unsigned int iValue = GetIndex(iA);
  SetIndex(iA, GetIndex(iB));
  SetIndex(iB, iValue);
}

// Halves the storage by turning four-byte indices into two-byte ones, provided each value fits.
// One index above 65535 leaves the buffer as it is.
void GFXIndexBuffer::Optimize() {
  if (iIndexCount == 0 || iIndexSize == 2 || !Lock(kLockModeRead, 0, 0)) return;
  for (unsigned int i = 0; i < iIndexCount; ++i) {
    if (iIndexSize != 4 || GetIndex(i) > 0xFFFF) {
      Unlock();
      return;
    }
  }
  // A separate array holds the narrowed values, because the block they come from is freed before
  // the smaller one is allocated.
  std::uint16_t* pShorts = nullptr;
  if (!AllocArray(iIndexCount, pShorts)) {
    Unlock();
    return;
  }
  for (unsigned int i = 0; i < iIndexCount; ++i) pShorts[i] = static_cast<std::uint16_t>(GetIndex(i));
  Unlock();
  FreeIndexData();
  // Set before the allocation, which works out its byte count from this size.
  iIndexSize = 2;
  if (AllocIndexData() && Lock(kLockModeWrite, 0, 0)) {
    std::memcpy(pLockedData, pShorts, iLockSize);
    Unlock();
  }
  FreeArray(pShorts);
}

bool GFXIndexBuffer::CopyRange(GFXIndexBuffer* pSource, unsigned int iSourceFirst, unsigned int iTargetFirst,
                               unsigned int iCount, unsigned int const* pOffset) {
  if (!pSource || !pSource->Lock(kLockModeRead, iSourceFirst, iCount)) return false;
  // The source's data stays where it is when this buffer is the source and its lock is replaced.
  unsigned char const* pFrom = pSource->pLockedData;
  unsigned char iSourceSize = pSource->iIndexSize;
  if (!Lock(kLockModeWrite, iTargetFirst, iCount)) {
    pSource->Unlock();
    return false;
  }
  if (!pOffset && iSourceSize == iIndexSize) {
    // memmove rather than memcpy, because the two ranges may overlap when a buffer is copied onto
    // itself.
    std::memmove(pLockedData, pFrom, iLockSize);
  } else {
    // The offset is added to each index: with 100, an index of 5 arrives as 105. Without one, this
    // path only converts between index sizes.
    unsigned int iOffset = pOffset ? *pOffset : 0;
    // Read before writing when the ranges of one buffer overlap forward.
    bool bBackward = pSource == this && iTargetFirst > iSourceFirst;
    for (unsigned int n = 0; n < iCount; ++n) {
      // Copying 3 indices from 0 to 1 within one buffer goes through positions 2, 1, 0, so each
      // value is read before its place is overwritten.
      unsigned int i = bBackward ? iCount - 1 - n : n;
      SetIndex(i, pSource->ReadAt(pFrom, i) + iOffset);
    }
  }
  Unlock();
  // When source and target are the same buffer, its lock has already ended and this call uploads
  // nothing.
  pSource->Unlock();
  return true;
}

bool GFXIndexBuffer::Load(File& oFile) {
  unsigned int iMarker = 0;
  unsigned char iLayoutVersion = 0;
  unsigned int iCount = 0;
  unsigned char iSize = 0;
  oFile >> iMarker;
  if (iMarker == kCurrentLayoutMarker) {
    oFile >> iLayoutVersion >> iCount;
  } else {
    // The older layout has no marker or version, so the word just read is the count.
    iCount = iMarker;
  }
  oFile >> iSize;

  // Every check comes before the buffer changes: a refused record leaves it as it was, and is passed
  // over so that what follows it reads from its own place (a cut record: from the stream's end).
  unsigned long long const iBytes = static_cast<unsigned long long>(iCount) * iSize;
  unsigned int const iLeft = oFile.GetBytesLeftInFile();
  // With a size of 0 the length of the data is unknown, so nothing can be passed over.
  if (iSize == 0 && iCount != 0) {
    Log::Warning(kLogCategoryLoadSave, "Could not lock index buffer data while attempting to load it");
    return false;
  }
  if (iSize != 2 && iSize != 4) {
    Log::WarningF(kLogCategoryLoadSave, "Index buffer record has an index size of %d", int(iSize));
    // Skips the refused data, at most to the file's end: 10 indices of size 1 move the stream 10
    // bytes.
    oFile.Forward(iBytes < iLeft ? static_cast<unsigned int>(iBytes) : iLeft);
    return false;
  }
  if (iBytes > 0xFFFFFFFFull || iBytes > iLeft) {
    Log::Warning(kLogCategoryLoadSave, "Index buffer record holds more indices than its data");
    oFile.Forward(iLeft);
    return false;
  }

  FreeIndexData();
  iIndexCount = iCount;
  iUsableIndexCount = iCount;
  iIndexSize = iSize;
  // A record with no indices is valid and leaves an empty buffer, for which a lock would be
  // refused.
  if (iCount == 0) return true;
  if (!AllocIndexData()) {
    iIndexCount = 0;
    iUsableIndexCount = 0;
    return false;
  }
  if (!Lock(kLockModeWrite, 0, 0)) {
    Log::Warning(kLogCategoryLoadSave, "Could not lock index buffer data while attempting to load it");
    return false;
  }
  // Fills the system copy directly; the Unlock that follows sends it to the device buffer.
  oFile.ReadBuffer(pLockedData, 1, iLockSize);
  Unlock();
  return true;
}

bool GFXIndexBuffer::Save(File& oFile) {
  // An empty buffer cannot be locked, so saving one answers false before anything is written.
  if (!Lock(kLockModeRead, 0, 0)) {
    Log::Warning(kLogCategoryLoadSave, "Could not lock index buffer data while attempting to save it");
    return false;
  }
  // The order has to match Load: marker, version, count, index size, then the raw indices.
  oFile << kCurrentLayoutMarker << kLayoutVersion << iIndexCount << iIndexSize;
  oFile.WriteBuffer(pLockedData, 1, iLockSize);
  Unlock();
  return true;
}

}  // namespace Veldra::EngineCore
