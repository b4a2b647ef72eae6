// The callbacks the cache manager registers: the kernel's nine cache operations, which scripts reach
// through the cache package, and the file layer's open and close hooks.
//
// Scripts name cache files and URLs, so what they ask is held to the game's own folders: a
// "file://" URL or name is read only where the kernel lets scripts read (Kernel::IsScriptReadablePath),
// and a file is written through a "file://" name or URL only inside the work path (the application
// folder), never in its plug-ins' folder.
// The engine's own requests (its packs, its files) go through the public operations unchecked.

#include <cstdint>

#include "Cache/CacheManager.h"
#include "Cache/GameFolders.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::FileUtils;
using EngineCore::KernelSettings;
using EngineCore::Log;
using EngineCore::String;

namespace {

bool IsNetworkURL(String const& sURL) {
  return sURL.BeginsBy("http://") || sURL.BeginsBy("https://") || sURL.BeginsBy("ftp://");
}

// A name or URL as the disk reads it: the form the folder checks take.
String DiskPath(String const& sPath) {
  String sDisk(sPath);
  FileUtils::ConvertToValidFileName(sDisk);
  return sDisk;
}

}  // namespace

// Folders scripts may use -------------------------------------------------------------------------

bool CacheManager::IsScriptReadablePath(String const& sPath) const {
  return pKernel ? pKernel->IsScriptReadablePath(DiskPath(sPath)) : IsScriptWritablePath(sPath);
}

bool CacheManager::IsScriptWritablePath(String const& sPath) const {
  String const sDisk = DiskPath(sPath);
  String const& sWork = KernelSettings::GetWorkPath();
  if (!FileUtils::IsInsideFolder(sDisk, sWork)) return false;
  // The plug-ins are the pack's, which the engine loads: no script writes there, nor anything the
  // saves' bounds would not count. A name the engine's own writes end with is theirs alone: the next
  // save would take the file for one of them.
  String const sPlugins = sWork.EndsBy(String("/")) ? sWork + GameFolders::kPluginsFolder
                                                    : sWork + "/" + GameFolders::kPluginsFolder;
  return !FileUtils::IsInsideFolder(sDisk, sPlugins) && !sDisk.EndsBy(String(Buffer::kPartialSuffix));
}

bool CacheManager::CheckScriptName(String const& sName, bool bWrite) const {
  if (!sName.BeginsBy("file://")) return true;
  String sPath = FileUtils::WithoutFileScheme(sName);
  bool bAllowed = bWrite ? IsScriptWritablePath(sPath) : IsScriptReadablePath(sPath);
  if (!bAllowed) {
    Log::WarningF(EngineCore::kLogCategoryNone, "Cache : '%s' is outside the application's folders",
                  sName.GetBuffer());
  }
  return bAllowed;
}

// Finding entries -------------------------------------------------------------------------------------

CacheFileEntry* CacheManager::FindEntryForPath(String const& sName, bool bSearchFolders) const {
  if (!pGameEntry) return nullptr;
  String const& sWork = KernelSettings::GetWorkPath();
  if (!sWork.IsEmpty() && sName.BeginsBy(sWork)) {
    if (CacheFileEntry* pEntry = pGameEntry->GetCacheFile(sName.Mid(sWork.GetLength(), String::kToEnd))) return pEntry;
  }
  if (CacheFileEntry* pEntry = pGameEntry->GetCacheFile(sName)) return pEntry;
  if (!bSearchFolders) return nullptr;
  String sRest = sName;
  for (;;) {
    int iSlash = sRest.FindFirst("/");
    if (iSlash < 0) return nullptr;
    sRest = sRest.Mid(unsigned(iSlash) + 1, String::kToEnd);
    if (sRest.IsEmpty()) return nullptr;
    if (CacheFileEntry* pEntry = pGameEntry->GetCacheFile(sRest)) return pEntry;
  }
}

// Kernel callbacks ----------------------------------------------------------------------------------

namespace {

void OnAddFile(String const& sName, String const& sURL, String const& sPostData, bool bStream, void* pUser) {
  auto* pManager = static_cast<CacheManager*>(pUser);
  if (pManager && !sURL.IsEmpty()) pManager->SendScriptFileRequest(sName, sURL, sPostData, bStream);
}

float OnGetFileStatus(String const& sName, void* pUser) {
  auto* pManager = static_cast<CacheManager*>(pUser);
  if (!pManager || sName.IsEmpty() || !pManager->CheckScriptName(sName, false)) return -1.0f;
  return pManager->GetCacheFileProgress(sName, true);
}

void OnPauseFile(String const& sName, void* pUser) {
  if (pUser && !sName.IsEmpty()) static_cast<CacheManager*>(pUser)->PauseFile(sName);
}

void OnResumeFile(String const& sName, void* pUser) {
  if (pUser && !sName.IsEmpty()) static_cast<CacheManager*>(pUser)->ResumeFile(sName);
}

float OnGetSendStatus(String const& sName, void* pUser) {
  if (!pUser || sName.IsEmpty()) return -1.0f;
  return static_cast<CacheManager*>(pUser)->GetSendCacheFileProgress(sName);
}

bool OnCreateFile(String const& sName, Buffer const& oData, void* pUser) {
  auto* pManager = static_cast<CacheManager*>(pUser);
  return pManager && pManager->CheckScriptName(sName, true) && pManager->CreateCacheFile(sName, oData);
}

bool OnDeleteFile(String const& sName, void* pUser) {
  auto* pManager = static_cast<CacheManager*>(pUser);
  return pManager && pManager->DeleteCacheEntry(sName);
}

bool OnSendFile(String const& sName, String const& sURL, void* pUser) {
  auto* pManager = static_cast<CacheManager*>(pUser);
  return pManager && pManager->CheckScriptName(sURL, true) && pManager->SendCacheFile(sName, sURL);
}

void OnClear(void* pUser) {
  if (pUser) static_cast<CacheManager*>(pUser)->CleanCurrentCache(true);
}

bool OnOpenFile(String& sName, Buffer& oData, float& fProgress, unsigned int& iOffset, unsigned int& iSize, void* pUser) {
  auto* pManager = static_cast<CacheManager*>(pUser);
  return pManager && pManager->OpenCacheFile(sName, oData, fProgress, iOffset, iSize);
}

void OnCloseFile(String const& sName, void* pUser) {
  if (pUser) static_cast<CacheManager*>(pUser)->CloseCacheFile(sName);
}

}  // namespace

void CacheManager::SendScriptFileRequest(String const& sName, String const& sURL, String const& sPostData, bool bStream) {
  String sFullURL = pNetworkManager ? pNetworkManager->BuildValidUrl(sURL, String()) : sURL;
  String sKey = sName.IsEmpty() ? sURL : sName;
  // Received bytes go where the name points; a local URL (and a local name) is only read.
  if (!CheckScriptName(sKey, IsNetworkURL(sFullURL))) return;
  if (!IsNetworkURL(sFullURL)) {
    String sPath = FileUtils::WithoutFileScheme(sFullURL);
    String sFound = sPath;
    if (!FileUtils::FileExists(sFound)) sFound = KernelSettings::GetWorkPath() + "/" + sPath;
    if (FileUtils::FileExists(sFound) && !IsScriptReadablePath(sFound)) {
      Log::WarningF(EngineCore::kLogCategoryNone, "Cache : '%s' is outside the application's folders",
                    sURL.GetBuffer());
      return;
    }
    // Only the pack folder and the work path are searched for a script's local file.
    if (!FileUtils::FileExists(sFound)) sFullURL = String("file://") + KernelSettings::GetWorkPath() + "/" + sPath;
  }
  SendFileRequest(sKey, sFullURL, String(), sPostData, nullptr, nullptr, nullptr, bStream);
}

bool CacheManager::DeleteCacheEntry(String const& sName) {
  CacheFileEntry* pEntry = FindEntryForPath(sName, false);
  if (!pEntry) return false;
  pEntry->LockContent(true);
  pEntry->FreeContentBuffers();
  pEntry->LockContent(false);
  if (!pEntry->IsStreamFile() && !pEntry->HasFlag(CacheEntry::kFlagLocal) && !pEntry->GetPath().IsEmpty()) {
    if (EngineCore::FileManager* pFiles = KernelSettings::GetFileManager()) pFiles->InvalidateEntry(pEntry->GetPath());
    FileUtils::DeleteFileA(pEntry->GetPath());
  }
  pEntry->SetFlag(CacheEntry::kFlagClosed | CacheEntry::kFlagStale, true);
  pEntry->SetFlag(CacheEntry::kFlagLoaded | CacheEntry::kFlagPreloading, false);
  pEntry->SetProgress(CacheEntry::kProgressNone, 0, pEntry->HasFlag(CacheEntry::kFlagComplete));
  pEntry->SetSendProgress(CacheEntry::kSendProgressNone, pEntry->HasFlag(CacheEntry::kFlagSendComplete));
  pEntry->SetSendTotal(0);
  return true;
}

bool CacheManager::OpenCacheFile(String& sName, Buffer& oData, float& fProgress, unsigned int& iOffset,
                                 unsigned int& iSize) {
  Platform::CriticalSectionLock oGuard(oLock);
  CacheFileEntry* pEntry = FindEntryForPath(sName, true);
  if (!pEntry || pEntry->IsClosed() || pEntry->GetProgress() == CacheEntry::kProgressError) return false;
  pEntry->SetFlag(CacheEntry::kFlagReaderClosed, false);
  float fRatio = pEntry->GetProgressRatio(true);
  if (!pEntry->IsProcessed() && fRatio < fProgress) return false;
  fProgress = fRatio;
  // Until the reader closes it, its file stays when the cache makes room.
  pEntry->SetFlag(CacheEntry::kFlagOpen, true);
  if (pEntry->IsStreamFile()) {
    pEntry->LockContent(true);
    Buffer* pFirst = pEntry->GetReadFileContent();
    bool bWaiting = pFirst && (pFirst->GetDataSize() ||
                               (pEntry->GetContentBufferCount() > 1 && pEntry->GetContentBufferAt(1)->GetDataSize()));
    // The reader's buffer grows toward the buffer capacity as the bytes waiting for it need, rather
    // than taking the whole capacity at its first feed; it always has more than the feed's minimum of
    // room while the capacity allows, so that it is fed as before.
    std::uint64_t iWanted = 0;
    for (unsigned int i = 0; bWaiting && i < 2 && i < pEntry->GetContentBufferCount(); ++i) {
      iWanted += pEntry->GetContentBufferAt(i)->GetDataSize();
    }
    if (iWanted <= CacheEntry::kStreamFeedMinimum) iWanted = CacheEntry::kStreamFeedMinimum + 1;
    iWanted += oData.GetDataSize();
    if (iWanted > oData.GetAllocSize() && iWanted < std::uint64_t(oData.GetAllocSize()) * 2) {
      iWanted = std::uint64_t(oData.GetAllocSize()) * 2;
    }
    if (iWanted > CacheEntry::kBufferCapacity) iWanted = CacheEntry::kBufferCapacity;
    if (bWaiting && oData.Reserve(static_cast<unsigned int>(iWanted))) {
      unsigned int iRoom = oData.GetAllocSize() - oData.GetDataSize();
      if (iRoom > CacheEntry::kStreamFeedMinimum) {
        for (unsigned int i = 0; i < 2 && i < pEntry->GetContentBufferCount() && iRoom; ++i) {
          Buffer* pSource = pEntry->GetContentBufferAt(i);
          unsigned int iMove = pSource->GetDataSize() < iRoom ? pSource->GetDataSize() : iRoom;
          oData.AddData(iMove, pSource->GetDataAt(0));
          pSource->RemoveLeft(iMove);
          iRoom -= iMove;
        }
        bool bRunning = !pEntry->HasFlag(CacheEntry::kFlagComplete);
        if (pEntry->GetReadFileContent()->GetDataSize() == 0 && !bRunning && pEntry->GetContentBufferCount() > 1) {
          pEntry->FreeContentBufferAt(0);
        }
      }
    }
    pEntry->LockContent(false);
    iSize = pEntry->GetTotal();
    return true;
  }
  if (pEntry->IsTempFile()) {
    pEntry->LockContent(true);
    oData.Empty(false);
    for (unsigned int i = 0; i < pEntry->GetContentBufferCount(); ++i) {
      Buffer* pPart = pEntry->GetContentBufferAt(i);
      oData.AddData(pPart->GetDataSize(), pPart->GetDataAt(0));
    }
    pEntry->LockContent(false);
    iOffset = pEntry->GetHeaderSize();
    iSize = pEntry->GetTotal();
    return true;
  }
  iSize = pEntry->GetTotal();
  if (iOffset == 0) {
    iOffset = pEntry->GetHeaderSize();
    sName = pEntry->GetPath();
  }
  return true;
}

void CacheManager::CloseCacheFile(String const& sName) {
  Platform::CriticalSectionLock oGuard(oLock);
  CacheFileEntry* pEntry = FindEntryForPath(sName, false);
  // A reader of a file on the disk closes it under the path the open hook gave it.
  for (unsigned int i = 0; !pEntry && pGameEntry && i < pGameEntry->GetCacheFileCount(); ++i) {
    CacheFileEntry* pCandidate = pGameEntry->GetCacheFileAt(i);
    if (!sName.IsEmpty() && pCandidate->GetPath() == sName) pEntry = pCandidate;
  }
  if (!pEntry) return;
  pEntry->SetFlag(CacheEntry::kFlagReaderClosed, true);
  pEntry->SetFlag(CacheEntry::kFlagOpen, false);
}

// Registration ------------------------------------------------------------------------------------

void CacheManager::RegisterCallbacks() {
  if (pKernel) {
    pKernel->SetCacheAddFileCallback(&OnAddFile, this);
    pKernel->SetCacheGetFileStatusCallback(&OnGetFileStatus, this);
    pKernel->SetCachePauseFileReceiveCallback(&OnPauseFile, this);
    pKernel->SetCacheResumeFileReceiveCallback(&OnResumeFile, this);
    pKernel->SetCacheGetFileSendStatusCallback(&OnGetSendStatus, this);
    pKernel->SetCacheCreateFileCallback(&OnCreateFile, this);
    pKernel->SetCacheDeleteFileCallback(&OnDeleteFile, this);
    pKernel->SetCacheSendFileCallback(&OnSendFile, this);
    pKernel->SetCacheClearCallback(&OnClear, this);
  }
  EngineCore::File::SetOpenCacheFileCallback(&OnOpenFile, this);
  EngineCore::File::SetCloseCacheFileCallback(&OnCloseFile, this);
  bCallbacksRegistered = true;
}

void CacheManager::UnregisterCallbacks() {
  if (!bCallbacksRegistered) return;
  if (pKernel) {
    pKernel->ClearCacheCallbacks();
  }
  EngineCore::File::SetOpenCacheFileCallback(nullptr, nullptr);
  EngineCore::File::SetCloseCacheFileCallback(nullptr, nullptr);
  bCallbacksRegistered = false;
}

}  // namespace Veldra::ClientCore
