// Reading one entry of an open pack, whole or in ranges.
//
// The flags decide how an entry is read: a stored entry (kFlagStored) is unscrambled as stored and
// checked, anything else is unscrambled whole, checked and decompressed. Packs whose flags do not say
// (older builders wrote shared copies of stored entries with the shared flag alone) still read back:
// from version 4, bytes that fail as a compressed entry are tried as a stored one, and only when
// their CRC then holds are they served. A size is trusted only as far as the stored bytes can give
// it, and a decompressed length that differs from it is a failure; a stored entry's size is its
// length, so a record that says otherwise is damaged and never served. Nor is any entry read whole
// that would take more than the largest decoded size (KernelSettings): a few megabytes of zeros
// can declare gigabytes within deflate's ratio, and the ratio alone would have them allocated.

#include <cstring>

#include "LowLevel/Core/Compressor.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

namespace {

// The most bytes one stored byte can decompress into: deflate's limit (a 258-byte match in under two
// bits); NRV2B streams stay below it too (about 655 for a run of zeros).
constexpr std::uint64_t kMaxExpansion = 1032;

unsigned int Min(unsigned int a, unsigned int b) { return a < b ? a : b; }

unsigned int CrcOf(Buffer const& oData) { return Crc32::Compute(oData.GetDataSize(), oData.GetDataAt(0)); }

// A stored entry, or a shared copy that may be one: the same length stored and plain.
bool IsStoredLike(PakFile::PakFileEntry const& oEntry) {
  return (oEntry.iFlags & (PakFile::kFlagStored | PakFile::kFlagShared)) && oEntry.iLengthCompress == oEntry.iSize;
}

// Room for iCount bytes: grown when allowed, otherwise what the buffer already has.
bool MakeRoom(Buffer& oBuffer, unsigned int iCount, bool bMayGrow) {
  return bMayGrow ? oBuffer.Reserve(iCount) : oBuffer.GetAllocSize() >= iCount;
}

bool CrcFailed() {
  Platform::DebugOutput::Write("open file CRC Check failed.\n");
  Log::Warning(kLogCategoryNone, "PakFile::OpenFile : Open file CRC Check failed");
  return false;
}

bool StoredSizeDiffers() {
  Log::Warning(kLogCategoryNone, "PakFile::OpenFile : Stored file size differs from its length - file must be corrupted");
  return false;
}

bool TooLarge(PakFile::PakFileEntry const& oEntry, unsigned int iLargest) {
  Log::WarningF(kLogCategoryNone, "PakFile::OpenFile : '%s' would take %u bytes, more than the %u allowed",
                oEntry.sName.GetBuffer(), oEntry.iSize, iLargest);
  return false;
}

bool DecompressionFailed() {
  Log::Warning(kLogCategoryNone, "PakFile::OpenFile : Decompression failed - file must be corrupted");
  Log::Message(kLogCategoryNone, "Decompression failed - file must be corrupted");
  return false;
}

}  // namespace

bool PakFile::OpenFile(String const& sName, Buffer& oTarget, unsigned int& oSize, unsigned int iOffset,
                       unsigned int iCount) {
  PakFileEntry const* pEntry = FindEntry(sName);
  if (!pEntry || !pFile) return false;
  // A compressed entry has no ranges: asked from its start it comes whole.
  if ((iOffset == 0 && iCount == 0) || iVersion < 5 || (iOffset == 0 && !IsStoredLike(*pEntry))) {
    Buffer oScratch;
    return ReadWhole(*pEntry, oTarget, oSize, oScratch, true);
  }
  if (!ReadRange(*pEntry, oTarget, iOffset, iCount, iOffset == 0, true)) return false;
  oSize = pEntry->iSize;
  return true;
}

bool PakFile::StaticOpenFile(StaticName const& sName, Buffer& oTarget, Buffer& oScratch, unsigned int iOffset,
                             unsigned int iCount) {
  if (oScratch.GetAllocSize() < kStaticBufferSize) return false;
  PakFileEntry const* pEntry = FindEntry(sName.GetBuffer());
  if (!pEntry || !pFile) return false;
  if (pEntry->iLengthCompress >= kStaticBufferSize - 1 || pEntry->iSize >= kStaticBufferSize - 1) return false;
  if ((iOffset == 0 && iCount == 0) || iVersion < 5 || (iOffset == 0 && !IsStoredLike(*pEntry))) {
    // Stored entries are read as stored here too: checked as compressed ones they would fail their
    // CRC and be reported corrupt, though nothing is wrong with them.
    unsigned int iSize;
    return ReadWhole(*pEntry, oTarget, iSize, oScratch, false);
  }
  return ReadRange(*pEntry, oTarget, iOffset, iCount, true, false);
}

bool PakFile::ReadAt(std::uint64_t iPosition, unsigned int iCount, unsigned char* pTarget) const {
  if (iCount == 0) return true;
  if (!pFile || !pTarget || iPosition > 0x7FFFFFFFFFFFFFFFull) return false;
  Thread::Mutex& oLock = GetReadLock();
  oLock.Lock();
  bool bRead = std::fseek(pFile, static_cast<long>(iPosition), SEEK_SET) == 0 &&
               std::fread(pTarget, 1, iCount, pFile) == iCount;
  oLock.Unlock();
  return bRead;
}

void PakFile::Scramble(PakFileEntry const& oEntry, Buffer& oBytes, unsigned int iCount, bool bStoredForm) const {
  unsigned char const aKey[4] = {static_cast<unsigned char>(iKey), static_cast<unsigned char>(iKey >> 8),
                                 static_cast<unsigned char>(iKey >> 16), static_cast<unsigned char>(iKey >> 24)};
  if (iVersion >= 4) {
    oBytes.ApplyKey(4, aKey, 0, bStoredForm ? Min(iCount, kScrambledStoredBytes) : iCount, 0);
  } else {
    // The table's scrambling runs on: pack byte p takes key byte (p - 25) % 4.
    std::uint64_t iPhase = std::uint64_t(iFilesOffset) - iHeaderSize + oEntry.iOffset;
    oBytes.ApplyKey(4, aKey, 0, iCount, static_cast<unsigned int>(iPhase % 4));
  }
}

bool PakFile::ReadWhole(PakFileEntry const& oEntry, Buffer& oTarget, unsigned int& oSize, Buffer& oScratch,
                        bool bMayGrow) {
  unsigned int iLength = oEntry.iLengthCompress;
  std::uint64_t iPosition = iFilesBase + oEntry.iOffset;
  unsigned int const iLargest = KernelSettings::GetLargestDecodedSize();
  if (oEntry.iSize > iLargest) return TooLarge(oEntry, iLargest);

  if (oEntry.iFlags & kFlagStored) {
    if (oEntry.iSize != iLength) return StoredSizeDiffers();
    if (!MakeRoom(oTarget, iLength, bMayGrow) || !ReadAt(iPosition, iLength, oTarget.GetDataAt(0))) return false;
    oTarget.SetDataSize(iLength);
    Scramble(oEntry, oTarget, iLength, true);
    if (CrcOf(oTarget) != oEntry.iCRC) return CrcFailed();
    oSize = iLength;
    return true;
  }

  if (!MakeRoom(oScratch, iLength, bMayGrow) || !ReadAt(iPosition, iLength, oScratch.GetDataAt(0))) return false;
  oScratch.SetDataSize(iLength);
  Scramble(oEntry, oScratch, iLength, false);
  bool bChecked = CrcOf(oScratch) == oEntry.iCRC;
  if (bChecked && Decompress(oEntry, oScratch.GetDataAt(0), oTarget, bMayGrow)) {
    oSize = oEntry.iSize;
    return true;
  }
  // Bytes that fail as a compressed entry may be a stored one that the flags do not mark, whose
  // size is then its length.
  if (iVersion >= 4 && iLength == oEntry.iSize) {
    Scramble(oEntry, oScratch, iLength, false);
    Scramble(oEntry, oScratch, iLength, true);
    if (CrcOf(oScratch) == oEntry.iCRC) {
      if (!MakeRoom(oTarget, iLength, bMayGrow)) return false;
      if (iLength) std::memcpy(oTarget.GetDataAt(0), oScratch.GetDataAt(0), iLength);
      oTarget.SetDataSize(iLength);
      oSize = iLength;
      return true;
    }
  }
  return bChecked ? DecompressionFailed() : CrcFailed();
}

bool PakFile::Decompress(PakFileEntry const& oEntry, unsigned char const* pSource, Buffer& oTarget, bool bMayGrow) {
  unsigned int iLength = oEntry.iLengthCompress;
  unsigned int iSize = oEntry.iSize;
  if (iSize == 0xFFFFFFFFu || iSize > iLength * kMaxExpansion) return false;
  // One byte beyond the size: a stream that would give more stops there and fails.
  if (bMayGrow ? !oTarget.Reserve(iSize + 1) : oTarget.GetAllocSize() < iSize) return false;
  unsigned int iWritten = oTarget.GetAllocSize();
  bool bDone = iVersion >= 3 ? Compressor::DecompressZLIB(pSource, iLength, oTarget.GetDataAt(0), iWritten)
                             : Compressor::DecompressUCL(pSource, iLength, oTarget.GetDataAt(0), iWritten);
  // The builder's unscrambled packs are version 1 with zlib streams.
  if (!bDone && iVersion < 3) {
    iWritten = oTarget.GetAllocSize();
    bDone = Compressor::DecompressZLIB(pSource, iLength, oTarget.GetDataAt(0), iWritten);
  }
  if (!bDone || iWritten != iSize) return false;
  oTarget.SetDataSize(iWritten);
  return true;
}

bool PakFile::ReadRange(PakFileEntry const& oEntry, Buffer& oTarget, unsigned int iOffset, unsigned int iCount,
                        bool bReplace, bool bMayGrow) {
  if (!IsStoredLike(oEntry)) return false;
  unsigned int iLength = oEntry.iLengthCompress;
  unsigned int n;
  if (iOffset == 0) {
    n = Min(iLength, iCount);
  } else {
    // The scrambled head is never served raw.
    if (iOffset <= kScrambledStoredBytes || iCount == 0 || iOffset >= iLength) return false;
    n = Min(iLength - iOffset, iCount);
  }
  std::uint64_t iPosition = iFilesBase + oEntry.iOffset + iOffset;
  if (bReplace) {
    if (!bMayGrow) n = Min(n, oTarget.GetAllocSize());
    if (!MakeRoom(oTarget, n, bMayGrow) || !ReadAt(iPosition, n, oTarget.GetDataAt(0))) return false;
    oTarget.SetDataSize(n);
    if (iOffset == 0) Scramble(oEntry, oTarget, n, true);
    return true;
  }
  unsigned int iKept = oTarget.GetDataSize();
  if (!oTarget.AddData(n, nullptr)) return false;
  if (!ReadAt(iPosition, n, oTarget.GetDataAt(0) + iKept)) {
    oTarget.SetDataSize(iKept);
    return false;
  }
  return true;
}

}  // namespace Veldra::EngineCore
