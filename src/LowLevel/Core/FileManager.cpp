#include "LowLevel/Core/FileManager.h"

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/FileSystem.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

namespace {

// A closing pack leaves the kernel's file manager, so that no look-up reaches it afterwards.
void RemoveClosingPack(PakFile* pPack) {
  if (FileManager* pManager = KernelSettings::GetFileManager()) pManager->RemovePakFile(pPack);
}

// The friendly-name rule: a pack with the friendly name F serves only a name holding "F/", and is
// asked for what follows the first "F/" in the working name (which older packs are then asked for
// too). False when the pack is to be skipped. The cut is made at "F/" rather than at the first bare
// F, which could lie inside another folder's name ("demos/demo/...") and leave a name no pack holds.
template <typename Name>
bool ApplyFriendlyName(PakFile const& oPack, Name const& sCallerName, Name& sWorkingName) {
  String const& sFriendly = oPack.GetFriendlyName();
  if (sFriendly.IsEmpty()) return true;
  String sKey = sFriendly + "/";
  if (sCallerName.FindFirst(sKey.GetBuffer()) < 0) return false;
  int iAt = sWorkingName.FindFirst(sKey.GetBuffer());
  if (iAt >= 0) sWorkingName = sWorkingName.Right(sWorkingName.GetLength() - (iAt + sKey.GetLength()));
  return true;
}

}  // namespace

FileManager::FileManager()
    : iPreloadBudget(kPreloadBudget), bReadDone(false), bWriteDone(false), bStop(false) {
  SetName("FileManagerThread");
  PakFile::SetCloseCallback(&RemoveClosingPack);
  oPreloadCache.Create(kQueueSize);
  oPrewriteQueue.Create(kQueueSize);
  oPreloadRequests.Create(kQueueSize);
  // The worker reads only into these, so that file data never needs new memory on its side.
  oReadBuffer.Reserve(kChunkSize);
  oScratchBuffer.Reserve(kChunkSize);
}

FileManager::~FileManager() {
  bStop.store(true, std::memory_order_release);
  WakeWorker();
  while (IsRunning()) Platform::SystemThread::Sleep(10);

  RemoveAllPakFile(true);

  // Pre-writes the worker had not reached still go to the disk: a save queued before shut-down is
  // not lost. The front entry is skipped when it was written and only not yet handed back.
  bool bFrontWritten = bWriteDone.load(std::memory_order_acquire);
  for (unsigned int i = bFrontWritten ? 1 : 0; i < oPrewriteQueue.GetCount(); ++i) {
    FileEntry* pEntry = *oPrewriteQueue.GetAt(i);
    if (pEntry->IsReady()) WriteEntry(*pEntry);
  }
  while (FileEntry** ppEntry = oPrewriteQueue.GetFirst()) {
    FreeEntry(*ppEntry);
    oPrewriteQueue.PopFirst();
  }
  EmptyPreloadCache();
}

void FileManager::StartWorker() {
  if (!bStop.load(std::memory_order_acquire)) Start();
}

void FileManager::FreeEntry(FileEntry*& pEntry) { DeleteObject(pEntry); }

// Pre-load cache ----------------------------------------------------------------------------------------

bool FileManager::PreloadFile(String const& sName) {
  StartWorker();
  Thread::MutexLock oGuard(oRequestLock);
  for (unsigned int i = 0; i < oPreloadRequests.GetCount(); ++i) {
    if (*oPreloadRequests.GetAt(i) == sName) return true;
  }
  if (!oPreloadRequests.PushBack(sName)) return false;
  WakeWorker();
  return true;
}

bool FileManager::IsFilePreloading(String const& sName) {
  Thread::MutexLock oGuard(oRequestLock);
  for (unsigned int i = 0; i < oPreloadRequests.GetCount(); ++i) {
    if (*oPreloadRequests.GetAt(i) == sName) return true;
  }
  return false;
}

FileManager::FileEntry* FileManager::GetPreloadedFile(String const& sName) {
  for (unsigned int i = oPreloadCache.GetCount(); i-- > 0;) {
    FileEntry* pEntry = *oPreloadCache.GetAt(i);
    if (pEntry->IsReady() && !pEntry->iDoneOrInvalid && pEntry->sName == sName) return pEntry;
  }
  for (unsigned int i = 0; i < oPreloadCache.GetCount(); ++i) {
    FileEntry* pEntry = *oPreloadCache.GetAt(i);
    if (pEntry->sName == sName) return pEntry;
  }
  return nullptr;
}

bool FileManager::OpenFileInPrecache(String const& sName, Buffer& oTarget, unsigned int iOffset, unsigned int iCount) {
  FileEntry* pEntry = GetPreloadedFile(sName);
  if (!pEntry || !pEntry->IsReady() || pEntry->iDoneOrInvalid) return false;
  unsigned int iLength = pEntry->oData.GetDataSize();
  if (iOffset > iLength) return false;
  unsigned int iTaken = iLength - iOffset;
  if (iCount && iCount < iTaken) iTaken = iCount;
  return pEntry->oData.Mid(iOffset, iOffset + iTaken, oTarget);
}

void FileManager::InvalidateEntry(String const& sName) {
  if (FileEntry* pEntry = GetPreloadedFile(sName)) pEntry->iDoneOrInvalid = 1;
}

bool FileManager::PushEntry(String const& sName, unsigned int iLength, void const* pData) {
  if (iLength > kChunkSize || (iLength && !pData)) return false;
  if (FileEntry* pEntry = GetPreloadedFile(sName)) {
    unsigned int iOld = pEntry->oData.GetDataSize();
    if (iLength == 0 || iLength <= iPreloadBudget + iOld) {
      pEntry->iDoneOrInvalid = 0;
      if (iLength == 0) return true;
      pEntry->oData.Empty(false);
      bool bCopied = pEntry->oData.AddData(iLength, pData);
      iPreloadBudget = iPreloadBudget + iOld - pEntry->oData.GetDataSize();
      pEntry->SetReady(bCopied);
      return bCopied;
    }
    // The new data would take the budget below zero: the old entry gives its data back and the file
    // is cached anew, evicting the oldest entries like any other.
    pEntry->oData.Empty();
    iPreloadBudget += iOld;
    pEntry->SetReady(false);
    pEntry->iDoneOrInvalid = 1;
  }

  while (!oPreloadCache.IsEmpty() && (iPreloadBudget < iLength || oPreloadCache.IsFull())) PopEntry();
  FileEntry* pEntry = nullptr;
  if (!NewObject(pEntry)) {
    Log::WarningF(kLogCategoryNone, "Not enough memory to cache file '%s'", sName.GetBuffer());
    return false;
  }
  pEntry->sName = sName;
  if (iLength) {
    if (!pEntry->oData.AddData(iLength, pData)) {
      FreeEntry(pEntry);
      return false;
    }
    pEntry->SetReady(true);
  }
  if (!oPreloadCache.PushBack(pEntry)) {
    FreeEntry(pEntry);
    return false;
  }
  iPreloadBudget -= iLength;
  return true;
}

bool FileManager::PopEntry() {
  FileEntry** ppEntry = oPreloadCache.GetFirst();
  if (!ppEntry) return false;
  iPreloadBudget += (*ppEntry)->oData.GetDataSize();
  FreeEntry(*ppEntry);
  oPreloadCache.PopFirst();
  return true;
}

void FileManager::EmptyPreloadCache() {
  while (PopEntry()) {
  }
  oPreloadCache.Empty();
  iPreloadBudget = kPreloadBudget;
}

// Pre-write queue ---------------------------------------------------------------------------------------

bool FileManager::PrewriteFile(String const& sName) {
  if (sName.IsEmpty()) return false;
  StartWorker();
  Thread::MutexLock oGuard(oPrewriteLock);
  for (unsigned int i = 0; i < oPrewriteQueue.GetCount(); ++i) {
    if ((*oPrewriteQueue.GetAt(i))->sName == sName) return true;
  }
  if (oPrewriteQueue.IsFull()) return false;
  FileEntry* pEntry = nullptr;
  // Answering true here would send the caller looking for an entry that is not there, and its save
  // would be lost without a word.
  if (!NewObject(pEntry)) {
    Log::WarningF(kLogCategoryNone, "Not enough memory to queue file '%s' for writing", sName.GetBuffer());
    return false;
  }
  pEntry->sName = sName;
  if (pEntry->sName.IsEmpty() || !oPrewriteQueue.PushBack(pEntry)) {
    FreeEntry(pEntry);
    return false;
  }
  WakeWorker();
  return true;
}

bool FileManager::AddPrewriteFile(FileEntry* pEntry) {
  if (!pEntry || !pEntry->iKeptByCaller || pEntry->sName.IsEmpty()) return false;
  StartWorker();
  Thread::MutexLock oGuard(oPrewriteLock);
  if (oPrewriteQueue.IsFull()) return false;
  pEntry->iDoneOrInvalid = 0;
  pEntry->iWriteFailed = 0;
  if (!oPrewriteQueue.PushBack(pEntry)) return false;
  WakeWorker();
  return true;
}

FileManager::FileEntry* FileManager::GetPrewroteFile(String const& sName) {
  Thread::MutexLock oGuard(oPrewriteLock);
  for (unsigned int i = oPrewriteQueue.GetCount(); i-- > 0;) {
    FileEntry* pEntry = *oPrewriteQueue.GetAt(i);
    if (pEntry->sName == sName) return pEntry;
  }
  return nullptr;
}

bool FileManager::IsFilePrewriting(String const& sName) { return GetPrewroteFile(sName) != nullptr; }

bool FileManager::WriteEntry(FileEntry& oEntry) {
  String sPath = FromStdString(Platform::FileSystem::ResolvePath(oEntry.sName.GetBuffer()));
  // A replacing write goes beside the file first, so a failure leaves the previous file whole.
  bool bWritten = !sPath.IsEmpty() &&
                  (oEntry.iAppend ? oEntry.oData.AppendToFile(sPath.GetBuffer()) : oEntry.oData.DumpToFile(sPath.GetBuffer()));
  oEntry.iWriteFailed = bWritten ? 0 : 1;
  if (!bWritten) Log::WarningF(kLogCategoryLoadSave, "Could not write file '%s'", oEntry.sName.GetBuffer());
  return bWritten;
}

// Streams -----------------------------------------------------------------------------------------------

bool FileManager::AddStreamFile(File* pFile) {
  if (!pFile) return false;
  pFile->LockStream(true);
  pFile->oData.Reserve(kChunkSize);
  pFile->LockStream(false);
  {
    Thread::MutexLock oGuard(oStreamLock);
    if (!aStreams.Contains(pFile) && aStreams.Add(pFile) == Array<File*>::kInvalidIndex) return false;
  }
  StartWorker();
  WakeWorker();
  return true;
}

bool FileManager::RemoveStreamFile(File* pFile) {
  Thread::MutexLock oGuard(oStreamLock);
  return aStreams.Remove(pFile);
}

bool FileManager::RemoveStreamFileAt(unsigned int iIndex) {
  Thread::MutexLock oGuard(oStreamLock);
  if (iIndex >= aStreams.GetCount()) return false;
  aStreams.RemoveAt(iIndex);
  return true;
}

void FileManager::RemoveAllStreamFile(bool bFreeMemory) {
  Thread::MutexLock oGuard(oStreamLock);
  aStreams.RemoveAll(bFreeMemory);
}

// Frame -------------------------------------------------------------------------------------------------

void FileManager::Update() {
  if (bReadDone.load(std::memory_order_acquire)) {
    {
      Thread::MutexLock oGuard(oRequestLock);
      if (String* pName = oPreloadRequests.GetFirst()) {
        PushEntry(*pName, oReadBuffer.GetDataSize(), oReadBuffer.GetDataAt(0));
        oPreloadRequests.PopFirst();
      }
    }
    bReadDone.store(false, std::memory_order_release);
    WakeWorker();  // the next request may go
  }
  if (bWriteDone.load(std::memory_order_acquire)) {
    FileEntry* pEntry = nullptr;
    {
      Thread::MutexLock oGuard(oPrewriteLock);
      if (FileEntry** ppEntry = oPrewriteQueue.GetFirst()) {
        pEntry = *ppEntry;
        oPrewriteQueue.PopFirst();
      }
    }
    if (pEntry && pEntry->iKeptByCaller) {
      pEntry->iDoneOrInvalid = 1;
    } else {
      FreeEntry(pEntry);
    }
    bWriteDone.store(false, std::memory_order_release);
    WakeWorker();  // the next pre-write may go
  }
}

// Worker ------------------------------------------------------------------------------------------------

unsigned int FileManager::Run() {
  while (!bStop.load(std::memory_order_acquire)) {
    bool bHeldUp = false;
    if (!bReadDone.load(std::memory_order_acquire)) bHeldUp |= ProcessAsyncRead();
    if (!bWriteDone.load(std::memory_order_acquire) && !bStop.load(std::memory_order_acquire))
      bHeldUp |= ProcessAsyncWrite();
    if (!bStop.load(std::memory_order_acquire)) bHeldUp |= ProcessAsyncStream();
    if (bStop.load(std::memory_order_acquire)) break;
    // Whatever the main thread posts after the passes above leaves its call pending: the wait
    // returns at once then.
    if (bHeldUp) {
      Platform::SystemThread::Sleep(1);
    } else {
      oWake.Wait();
    }
  }
  return 0;
}

bool FileManager::ProcessAsyncRead() {
  WorkerName sName;
  bool bReadable = false;
  {
    Thread::MutexLock oGuard(oRequestLock);
    String const* pFront = oPreloadRequests.GetFirst();
    if (!pFront) return false;
    // A name too long for the worker's buffer completes empty.
    bReadable = !pFront->IsEmpty() && pFront->GetLength() < kMaxNameLength;
    if (bReadable) sName = pFront->GetBuffer();
  }
  if (bReadable) {
    Thread::MutexLock oGuard(oPrewriteLock);
    // The request waits while the file is queued for writing: it would read the old content.
    for (unsigned int i = 0; i < oPrewriteQueue.GetCount(); ++i) {
      if ((*oPrewriteQueue.GetAt(i))->sName == sName.GetBuffer()) return true;
    }
  }
  oReadBuffer.Empty(false);
  if (bReadable && !ReadFromDisk(sName.GetBuffer())) ReadFromPacks(sName);
  bReadDone.store(true, std::memory_order_release);
  return false;
}

// True when the file exists on the disk, whatever came of reading it: the packs are then not asked.
bool FileManager::ReadFromDisk(char const* pName) {
  String sPath = FromStdString(Platform::FileSystem::ResolvePath(pName));
  std::uint64_t iDiskSize = 0;
  if (!Platform::FileSystem::GetFileSize(sPath.GetBuffer(), iDiskSize)) return false;
  std::FILE* pFile = std::fopen(sPath.GetBuffer(), "rb");
  if (!pFile) return false;
  unsigned int iSize = _FSIZE(pFile);
  if (iDiskSize <= kChunkSize && iSize <= oReadBuffer.GetAllocSize() && oReadBuffer.SetDataSize(iSize)) {
    unsigned int iRead = 0;
    while (iRead < iSize) {
      unsigned int iPiece = iSize - iRead < kPieceSize ? iSize - iRead : kPieceSize;
      std::size_t iGot = _FREAD(oReadBuffer.GetDataAt(iRead), 1, iPiece, pFile, iRead);
      if (iGot == 0) break;
      iRead += static_cast<unsigned int>(iGot);
    }
    oReadBuffer.SetDataSize(iRead);
  }
  std::fclose(pFile);
  return true;
}

bool FileManager::ReadFromPacks(WorkerName const& sName) {
  Thread::MutexLock oGuard(oWorkerPakListLock);
  WorkerName sWorking(sName);
  for (unsigned int i = aPakFiles.GetCount(); i-- > 0;) {
    if (bStop.load(std::memory_order_acquire)) break;
    PakFile* pPack = aPakFiles[i];
    if (!ApplyFriendlyName(*pPack, sName, sWorking)) continue;
    if (pPack->StaticOpenFile(sWorking, oReadBuffer, oScratchBuffer, 0, 0)) return true;
    oReadBuffer.Empty(false);
  }
  return false;
}

bool FileManager::ProcessAsyncWrite() {
  FileEntry* pEntry = nullptr;
  {
    Thread::MutexLock oGuard(oPrewriteLock);
    FileEntry** ppEntry = oPrewriteQueue.GetFirst();
    if (!ppEntry) return false;
    pEntry = *ppEntry;
  }
  // A front entry that is not ready holds the queue up until its filler is done, which tells nobody.
  if (!pEntry->IsReady()) return true;
  WriteEntry(*pEntry);
  bWriteDone.store(true, std::memory_order_release);
  return false;
}

bool FileManager::ProcessAsyncStream() {
  Thread::MutexLock oGuard(oStreamLock);
  for (unsigned int i = 0; i < aStreams.GetCount();) {
    File* pFile = aStreams[i];
    if (!pFile || !pFile->bOpen) {
      aStreams.RemoveAt(i);
      continue;
    }
    // The reader holds the file's lock while it reads: such a file waits for the next pass.
    if (!pFile->oLock.TryLock()) {
      ++i;
      continue;
    }
    Buffer& oData = pFile->oData;
    unsigned int iRoom = oData.GetAllocSize() - oData.GetDataSize();
    unsigned char iFlags = pFile->GetStreamFlags();
    bool bMore = true;
    if (iRoom == 0 || !(iFlags & File::kStreamFlagStreaming)) {
      // Full for now, or ended.
    } else if (iFlags & File::kStreamFlagPack) {
      // The requested name, not the name inside the pack: it routes to the same pack again.
      String sName(pFile->sRequestedName);
      unsigned int iBefore = oData.GetDataSize();
      bMore = OpenFileInPackFile(sName, oData, pFile->iFileSize, pFile->iStreamOffset, iRoom);
      if (bMore) pFile->iStreamOffset += oData.GetDataSize() - iBefore;
    } else if ((iFlags & (File::kStreamFlagDisk | File::kStreamFlagCache)) == File::kStreamFlagDisk) {
      bMore = AppendFromDisk(*pFile, pFile->sPath, iRoom);
    } else if (File::pOpenCacheFileCallback == nullptr) {
      bMore = false;  // the download cache is gone: nothing will supply this stream
    } else if ((iFlags & (File::kStreamFlagDisk | File::kStreamFlagCache)) == File::kStreamFlagCache) {
      String sName(pFile->sPath);
      float fProgress = 0.0f;
      unsigned int iScratchOffset = pFile->iStreamOffset;
      File::pOpenCacheFileCallback(sName, oData, fProgress, iScratchOffset, pFile->iFileSize,
                                   File::pOpenCacheFileCallbackOwner);
    } else if (iFlags & File::kStreamFlagCache) {
      String sName(pFile->sRequestedName);
      float fProgress = 0.0f;
      unsigned int iScratchOffset = pFile->iStreamOffset;
      unsigned int iCacheSize = pFile->iFileSize;
      if (File::pOpenCacheFileCallback(sName, oData, fProgress, iScratchOffset, iCacheSize,
                                       File::pOpenCacheFileCallbackOwner) &&
          fProgress > 0.0f) {
        bool bAppended = AppendFromDisk(*pFile, pFile->sPath, iRoom);
        if (iCacheSize > pFile->iFileSize) pFile->iFileSize = iCacheSize;
        if (!bAppended && fProgress == 1.0f) bMore = false;
      }
    }
    if (!bMore) pFile->SetStreamFlags(iFlags & ~File::kStreamFlagStreaming);
    pFile->oLock.Unlock();
    if (!pFile->IsStreaming()) {
      aStreams.RemoveAt(i);
      continue;
    }
    ++i;
  }
  // A stream's source grows and its reader makes room without telling the worker.
  return !aStreams.IsEmpty();
}

bool FileManager::AppendFromDisk(File& oFile, String const& sDiskPath, unsigned int iRoom) {
  String sPath = FromStdString(Platform::FileSystem::ResolvePath(sDiskPath.GetBuffer()));
  std::FILE* pDisk = std::fopen(sPath.GetBuffer(), "rb");
  if (!pDisk) return false;
  oFile.iFileSize = _FSIZE(pDisk);
  Buffer& oData = oFile.oData;
  unsigned int iAppended = 0;
  while (iAppended < iRoom) {
    unsigned int iPiece = iRoom - iAppended < kPieceSize ? iRoom - iAppended : kPieceSize;
    unsigned int iAt = oData.GetDataSize();
    // Read straight into the room the stream reserved; the length covers only what arrived.
    oData.SetDataSize(iAt + iPiece);
    std::size_t iGot = _FREAD(oData.GetDataAt(iAt), 1, iPiece, pDisk, oFile.iStreamOffset + iAppended);
    oData.SetDataSize(iAt + static_cast<unsigned int>(iGot));
    if (iGot == 0) break;
    iAppended += static_cast<unsigned int>(iGot);
  }
  std::fclose(pDisk);
  oFile.iStreamOffset += iAppended;
  return iAppended > 0;
}

// Packs -------------------------------------------------------------------------------------------------

bool FileManager::AddPakFile(PakFile* pPack) {
  if (!pPack) return false;
  {
    Thread::MutexLock oMain(oPakListLock);
    Thread::MutexLock oWorker(oWorkerPakListLock);
    if (aPakFiles.Add(pPack) == Array<PakFile*>::kInvalidIndex) return false;
  }
  EmptyPreloadCache();
  return true;
}

bool FileManager::RemovePakFile(PakFile* pPack) {
  Thread::MutexLock oMain(oPakListLock);
  Thread::MutexLock oWorker(oWorkerPakListLock);
  return aPakFiles.Remove(pPack);
}

bool FileManager::RemovePakFileAt(unsigned int iIndex) {
  Thread::MutexLock oMain(oPakListLock);
  Thread::MutexLock oWorker(oWorkerPakListLock);
  if (iIndex >= aPakFiles.GetCount()) return false;
  aPakFiles.RemoveAt(iIndex);
  return true;
}

void FileManager::RemoveAllPakFile(bool bDestroy) {
  if (!bDestroy) return;
  for (;;) {
    PakFile* pPack = nullptr;
    {
      Thread::MutexLock oMain(oPakListLock);
      Thread::MutexLock oWorker(oWorkerPakListLock);
      if (aPakFiles.IsEmpty()) return;
      pPack = aPakFiles.GetLast();
      aPakFiles.RemoveLast();
    }
    DeleteObject(pPack);
  }
}

PakFile* FileManager::GetPakFileAt(unsigned int iIndex) {
  Thread::MutexLock oMain(oPakListLock);
  return iIndex < aPakFiles.GetCount() ? aPakFiles[iIndex] : nullptr;
}

unsigned int FileManager::GetPakFileCount() {
  Thread::MutexLock oMain(oPakListLock);
  return aPakFiles.GetCount();
}

bool FileManager::OpenFileInPackFile(String& sName, Buffer& oTarget, unsigned int& iSize, unsigned int iOffset,
                                     unsigned int iCount) {
  Thread::MutexLock oGuard(oPakListLock);
  String sWorking(sName);
  for (unsigned int i = aPakFiles.GetCount(); i-- > 0;) {
    PakFile* pPack = aPakFiles[i];
    if (!ApplyFriendlyName(*pPack, sName, sWorking)) continue;
    if (pPack->OpenFile(sWorking, oTarget, iSize, iOffset, iCount)) {
      sName = sWorking;
      return true;
    }
  }
  return false;
}

unsigned int FileManager::GetCRCInPackFile(String const& sName) {
  Thread::MutexLock oGuard(oPakListLock);
  String sWorking(sName);
  for (unsigned int i = aPakFiles.GetCount(); i-- > 0;) {
    PakFile* pPack = aPakFiles[i];
    if (!ApplyFriendlyName(*pPack, sName, sWorking)) continue;
    if (unsigned int iCRC = pPack->GetCRCFile(sWorking)) return iCRC;
  }
  return 0;
}

}  // namespace Veldra::EngineCore

extern "C" unsigned int _FSIZE(std::FILE* pFile) {
  if (!pFile) return 0;
  long iHere = std::ftell(pFile);
  if (iHere < 0 || std::fseek(pFile, 0, SEEK_END) != 0) return 0;
  long iEnd = std::ftell(pFile);
  std::fseek(pFile, iHere, SEEK_SET);
  if (iEnd < 0) return 0;
  return std::uint64_t(iEnd) > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(iEnd);
}

extern "C" std::size_t _FREAD(void* pTarget, std::size_t iElementSize, std::size_t iCount, std::FILE* pFile,
                              unsigned int iOffset) {
  if (!pTarget || !pFile || std::fseek(pFile, static_cast<long>(iOffset), SEEK_SET) != 0) return 0;
  return std::fread(pTarget, iElementSize, iCount, pFile);
}
