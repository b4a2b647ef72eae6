#include "LowLevel/Core/File.h"

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

File::OpenCacheFileCallback File::pOpenCacheFileCallback = nullptr;
void* File::pOpenCacheFileCallbackOwner = nullptr;
File::CloseCacheFileCallback File::pCloseCacheFileCallback = nullptr;
void* File::pCloseCacheFileCallbackOwner = nullptr;

namespace {

constexpr unsigned int kMaxSaveReserveAttempts = 8;

}  // namespace

File::File()
    : iOffset(0),
      iStreamOffset(0),
      iFileSize(0),
      bBinary(true),
      bOpen(false),
      bOpenedThroughCallback(false),
      bReadOnly(true),
      bSkipLeadingSeparators(true),
      iLastByteRead(0),
      bReadPastEnd(false),
      iStreamFlags(0) {}

File::File(File const& other) : File() { *this = other; }

File& File::operator=(File const& other) {
  if (&other == this) return *this;
  oData = other.oData;
  sPath = other.sPath;
  sRequestedName = other.sRequestedName;
  iOffset = other.iOffset;
  iStreamOffset = other.iStreamOffset;
  iFileSize = other.iFileSize;
  bBinary = other.bBinary;
  bOpen = other.bOpen.load();
  bOpenedThroughCallback = other.bOpenedThroughCallback;
  bReadOnly = other.bReadOnly;
  bSkipLeadingSeparators = other.bSkipLeadingSeparators;
  iLastByteRead = other.iLastByteRead;
  bReadPastEnd = other.bReadPastEnd;
  sSeparators = other.sSeparators;
  aSections = other.aSections;
  SetStreamFlags(other.GetStreamFlags());
  return *this;
}

// Opening ---------------------------------------------------------------------------------------------

bool File::OpenForLoad(String const& sName, bool bBinaryMode, char const* pSeparators, bool bSkip,
                       bool bStreaming) {
  if (sName.IsEmpty()) return false;
  if (bOpen) {
    if (IsStreaming()) return true;
    Close();
  }
  bBinary = bBinaryMode;
  sSeparators = pSeparators ? pSeparators : "";
  bSkipLeadingSeparators = bSkip;
  bReadOnly = true;
  bOpenedThroughCallback = false;
  iLastByteRead = 0;
  bReadPastEnd = false;
  iOffset = 0;
  iStreamOffset = 0;
  iFileSize = 0;
  SetStreamFlags(0);
  sRequestedName = sName;
  sPath = sName;
  aSections.RemoveAll(false);

  FileManager* pManager = KernelSettings::GetFileManager();
  if (pManager && LoadFromPrecache(pManager, bStreaming)) return bOpen = true;
  if (pManager && LoadFromPacks(pManager, bStreaming)) return bOpen = true;
  if (pOpenCacheFileCallback && LoadFromDownloadCache(pManager, bStreaming)) return bOpen = true;

  // A name is looked for on the disk as it stands only when it is a whole path: a relative one names
  // a file of the work folder, never of the folder the process happens to run in.
  bool bWholePath = sPath[0] == '/';
  bool bFromDisk = (bWholePath && LoadFromDisk(sPath, pManager, bStreaming)) || LoadFromWorkPath(pManager, bStreaming);
  if (!bFromDisk) {
    oData.Empty();
    SetStreamFlags(0);
    return false;
  }
  bOpen = true;
  // Only a whole file goes to the pre-load cache: a stream's first chunk is not the file.
  if (pManager && KernelSettings::GetMode() == KernelSettings::kModePlayer && !IsStreaming() &&
      iStreamOffset == 0 && oData.GetDataSize() == iFileSize) {
    pManager->PushEntry(sPath, oData.GetDataSize(), oData.GetDataAt(0));
  }
  return true;
}

bool File::LoadFromPrecache(FileManager* pManager, bool bStreaming) {
  // iStreamOffset is 0 but for a file the download cache keeps behind its header.
  bool bFound = bStreaming ? pManager->OpenFileInPrecache(sPath, oData, iStreamOffset, kStreamChunkSize)
                           : pManager->OpenFileInPrecache(sPath, oData, iStreamOffset, 0);
  if (!bFound) return false;
  iFileSize = oData.GetDataSize();
  return true;
}

bool File::LoadFromPacks(FileManager* pManager, bool bStreaming) {
  if (!pManager->OpenFileInPackFile(sPath, oData, iFileSize, 0, bStreaming ? kStreamChunkSize : 0)) return false;
  if (bStreaming && oData.GetDataSize() == kStreamChunkSize) BeginStream(pManager, kStreamFlagPack);
  return true;
}

bool File::LoadFromDownloadCache(FileManager* pManager, bool bStreaming) {
  Thread::MutexLock oGuard(oLock);
  float fProgress = bStreaming ? 0.0f : 1.0f;
  String sCachePath(sPath);
  if (!pOpenCacheFileCallback(sCachePath, oData, fProgress, iStreamOffset, iFileSize, pOpenCacheFileCallbackOwner))
    return false;
  bool bFound = true;
  unsigned char iFlags = bStreaming ? kStreamFlagStreaming : 0;
  if (fProgress > 0.0f) {
    if (sCachePath != sPath) {
      // The cache keeps the file on the disk under the path it gave.
      sPath = sCachePath;
      bool bLoaded = (pManager && LoadFromPrecache(pManager, bStreaming));
      if (!bLoaded && FileUtils::FileExists(sPath)) {
        String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sPath.GetBuffer()));
        if (bStreaming) {
          unsigned int iDiskSize = 0;
          bLoaded = oData.LoadFromFile(sResolved.GetBuffer(), iStreamOffset, kStreamChunkSize) &&
                    FileUtils::GetFileSize(sPath, iDiskSize);
          iFileSize = iDiskSize > iStreamOffset ? iDiskSize - iStreamOffset : 0;
        } else {
          // The file's data starts behind the cache's header.
          bLoaded = oData.LoadFromFile(sResolved.GetBuffer(), iStreamOffset, 0);
          if (bLoaded) iFileSize = oData.GetDataSize();
        }
      }
      if (bLoaded) iFlags |= kStreamFlagDisk | kStreamFlagCache;
      bFound = bLoaded || bStreaming;
    } else {
      iFlags |= kStreamFlagCache;
    }
  }
  SetStreamFlags(iFlags);
  if (bFound && bStreaming) {
    iStreamOffset += oData.GetDataSize();
    bOpen = true;
    if (pManager) pManager->AddStreamFile(this);
  }
  // The cache counts the file open from its answer on: a file that could not be read after all is
  // closed at once, or the cache would keep it for the rest of the run.
  if (!bFound && pCloseCacheFileCallback) pCloseCacheFileCallback(sPath, pCloseCacheFileCallbackOwner);
  bOpenedThroughCallback = bFound;
  return bFound;
}

bool File::LoadFromDisk(String const& sDiskPath, FileManager* pManager, bool bStreaming) {
  if (!FileUtils::FileExists(sDiskPath)) return false;
  String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sDiskPath.GetBuffer()));
  if (!bStreaming) {
    if (!oData.LoadFromFile(sResolved.GetBuffer(), 0, 0)) return false;
    iFileSize = oData.GetDataSize();
    return true;
  }
  // A file that ends within the chunk takes a block of its own size, not one of the whole chunk.
  unsigned int iChunk = kStreamChunkSize;
  unsigned int iSize = 0;
  if (FileUtils::GetFileSize(sDiskPath, iSize) && iSize > iStreamOffset && iSize - iStreamOffset < iChunk) {
    iChunk = iSize - iStreamOffset;
  }
  if (!oData.LoadFromFile(sResolved.GetBuffer(), iStreamOffset, iChunk)) return false;
  if (!FileUtils::GetFileSize(sDiskPath, iFileSize)) iFileSize = oData.GetDataSize();
  SetStreamFlags(kStreamFlagDisk);
  if (oData.GetDataSize() == kStreamChunkSize) BeginStream(pManager, kStreamFlagDisk);
  return true;
}

bool File::LoadFromWorkPath(FileManager* pManager, bool bStreaming) {
  String const& sWorkPath = KernelSettings::GetWorkPath();
  // Without a work folder there is none to look in (the name alone would be the current folder's).
  if (sWorkPath.IsEmpty()) return false;
  if (!sRequestedName.Contains(sWorkPath)) {
    if (!FileUtils::IsContainedRelativePath(sRequestedName)) return false;
    String sCandidate = sWorkPath + sRequestedName;
    if (!LoadFromDisk(sCandidate, pManager, bStreaming)) return false;
    sPath = sCandidate;
    return true;
  }
  // A name that holds the work path: try what follows it with its leading folders dropped one by one.
  int iAt = sRequestedName.FindFirst(sWorkPath.GetBuffer());
  String sRest = sRequestedName.Mid(iAt < 0 ? 0 : iAt + sWorkPath.GetLength(), String::kToEnd);
  if (!FileUtils::IsContainedRelativePath(sRest)) return false;
  for (;;) {
    int iSlash = sRest.FindFirst("/");
    if (iSlash < 0) return false;
    sRest = sRest.Mid(iSlash + 1, String::kToEnd);
    if (sRest.IsEmpty()) return false;
    String sCandidate = sWorkPath + sRest;
    if (LoadFromDisk(sCandidate, pManager, bStreaming)) {
      sPath = sCandidate;
      return true;
    }
  }
}

void File::BeginStream(FileManager* pManager, unsigned char iSourceFlag) {
  // Without a file manager nobody would supply the next chunks: the file is what came.
  if (!pManager) return;
  SetStreamFlags(kStreamFlagStreaming | iSourceFlag);
  iStreamOffset += oData.GetDataSize();
  // Open before the worker can see it: the worker drops files that are not open.
  bOpen = true;
  pManager->AddStreamFile(this);
}

bool File::OpenForSave(String const& sName, bool bBinaryMode, unsigned int iReserveSize) {
  if (bOpen) Close();
  bBinary = bBinaryMode;
  bReadOnly = false;
  bOpenedThroughCallback = false;
  bReadPastEnd = false;
  iOffset = 0;
  iStreamOffset = 0;
  iFileSize = 0;
  SetStreamFlags(0);
  sPath = sName;
  sRequestedName = sName;
  aSections.RemoveAll(false);
  oData.Empty(false);
  for (unsigned int i = 0; i < kMaxSaveReserveAttempts && iReserveSize; ++i, iReserveSize /= 2) {
    if (oData.Reserve(iReserveSize)) break;
  }
  bOpen = true;
  return true;
}

bool File::Close() {
  if (!bOpen) return true;
  FileManager* pManager = KernelSettings::GetFileManager();
  // Any file that had a stream source may sit in the worker's list: removing it waits for the
  // worker's pass, so the worker never touches this file again.
  unsigned char iFlags = GetStreamFlags();
  SetStreamFlags(iFlags & ~kStreamFlagStreaming);
  if (iFlags && pManager) pManager->RemoveStreamFile(this);

  oLock.Lock();
  bool bWritten = true;
  if (!bReadOnly) {
    bWritten = FileUtils::SaveFileBuffer(FileUtils::kPoolDefault, sPath, oData);
    if (!bWritten) Log::WarningF(kLogCategoryLoadSave, "Could not write file '%s'", sPath.GetBuffer());
    if (pManager && KernelSettings::GetMode() == KernelSettings::kModePlayer) {
      // The cache mirrors the disk: the old bytes go first, since a save that did not reach the disk,
      // one too big to cache or an empty one (which would only mark the old entry valid again) puts
      // nothing in their place, and the next load must then read the disk.
      pManager->InvalidateEntry(sPath);
      if (bWritten && oData.GetDataSize() > 0) pManager->PushEntry(sPath, oData.GetDataSize(), oData.GetDataAt(0));
    }
  }
  oData.Empty();
  if (bOpenedThroughCallback && pCloseCacheFileCallback) pCloseCacheFileCallback(sPath, pCloseCacheFileCallbackOwner);
  bOpen = false;
  bOpenedThroughCallback = false;
  aSections.RemoveAll(false);
  oLock.Unlock();
  return bWritten;
}

bool File::LockStream(bool bLock) {
  if (bLock) {
    oLock.Lock();
  } else {
    oLock.Unlock();
  }
  return true;
}

unsigned int File::GetCRC(String const& sName) {
  FileManager* pManager = KernelSettings::GetFileManager();
  return pManager ? pManager->GetCRCInPackFile(sName) : 0;
}

void File::SetOpenCacheFileCallback(OpenCacheFileCallback pCallback, void* pOwner) {
  pOpenCacheFileCallback = pCallback;
  pOpenCacheFileCallbackOwner = pOwner;
}

void File::SetCloseCacheFileCallback(CloseCacheFileCallback pCallback, void* pOwner) {
  pCloseCacheFileCallback = pCallback;
  pCloseCacheFileCallbackOwner = pOwner;
}

// Cursor ----------------------------------------------------------------------------------------------

File& File::Goto(unsigned int iPosition) {
  iOffset = iPosition;
  return *this;
}

File& File::Forward(unsigned int iCount) {
  unsigned int iLength = oData.GetDataSize();
  iOffset = (iOffset >= iLength || iCount >= iLength - iOffset) ? (iOffset > iLength ? iOffset : iLength)
                                                                 : iOffset + iCount;
  return *this;
}

File& File::Backward(unsigned int iCount) {
  iOffset = iCount > iOffset ? 0 : iOffset - iCount;
  return *this;
}

void File::Advance(unsigned int iCount) {
  iOffset = iCount > 0xFFFFFFFFu - iOffset ? 0xFFFFFFFFu : iOffset + iCount;
}

// Raw bytes -------------------------------------------------------------------------------------------

void File::WriteBytes(void const* pSource, unsigned int iCount) {
  std::uint64_t iEnd = std::uint64_t(iOffset) + iCount;
  if (iEnd > 0xFFFFFFFFull) {
    Advance(iCount);
    return;
  }
  unsigned int iLength = oData.GetDataSize();
  if (iEnd > oData.GetAllocSize()) {
    // Grow ahead so that a save that outgrows its reservation does not copy itself on every value.
    std::uint64_t iAhead = std::uint64_t(oData.GetAllocSize()) * 2;
    if (iAhead > 0xFFFFFFFFull) iAhead = 0xFFFFFFFFull;
    if ((iAhead <= iEnd || !oData.Reserve(static_cast<unsigned int>(iAhead))) &&
        !oData.Reserve(static_cast<unsigned int>(iEnd))) {
      Advance(iCount);
      return;
    }
  }
  if (iEnd > iLength) {
    oData.SetDataSize(static_cast<unsigned int>(iEnd));
    // A cursor moved past the end leaves a gap: it is written as zeros, never as stale bytes.
    if (iOffset > iLength) std::memset(oData.GetDataAt(iLength), 0, iOffset - iLength);
  }
  if (iCount) std::memcpy(oData.GetDataAt(iOffset), pSource, iCount);
  Advance(iCount);
}

void File::ReadBytes(void* pTarget, unsigned int iCount) {
  unsigned int iLength = oData.GetDataSize();
  unsigned int iAvailable = iOffset < iLength ? iLength - iOffset : 0;
  unsigned int iCopied = iCount < iAvailable ? iCount : iAvailable;
  if (iCopied) std::memcpy(pTarget, oData.GetDataAt(iOffset), iCopied);
  if (iCopied < iCount) {
    // A missing value reads as zeros, never as bytes from elsewhere in the file.
    std::memset(static_cast<unsigned char*>(pTarget) + iCopied, 0, iCount - iCopied);
    bReadPastEnd = true;
  }
  Advance(iCount);
}

void File::WriteBuffer(void const* pSource, unsigned int iElementSize, unsigned int iCount) {
  if (!pSource || !iElementSize || !iCount) return;
  std::uint64_t iBytes = std::uint64_t(iElementSize) * iCount;
  if (iBytes > 0xFFFFFFFFull) return;
  WriteBytes(pSource, static_cast<unsigned int>(iBytes));
}

void File::ReadBuffer(void* pTarget, unsigned int iElementSize, unsigned int iCount) {
  if (!pTarget || !iElementSize || !iCount) return;
  std::uint64_t iBytes = std::uint64_t(iElementSize) * iCount;
  unsigned int iLength = oData.GetDataSize();
  unsigned int iAvailable = iOffset < iLength ? iLength - iOffset : 0;
  unsigned int iCopied = iBytes < iAvailable ? static_cast<unsigned int>(iBytes) : iAvailable;
  if (iCopied) std::memcpy(pTarget, oData.GetDataAt(iOffset), iCopied);
  if (iCopied < iBytes) {
    std::memset(static_cast<unsigned char*>(pTarget) + iCopied, 0, static_cast<std::size_t>(iBytes - iCopied));
    bReadPastEnd = true;
  }
  iOffset += iCopied;
}

}  // namespace Veldra::EngineCore
