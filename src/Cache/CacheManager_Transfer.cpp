// What the HTTP client reports to the cache: response pieces (the receive callbacks), upload progress
// (the send callback) and whether to wait (the pause query). They run in the HTTP client's frame on
// the main thread; the file layer may read the entry's buffers meanwhile, so every change of the
// buffers is made under the entry's lock.
//
// A received file reaches the disk in large pieces: a stale entry (a new download, or any refetch)
// first rewrites the whole file as a new header and the bytes so far; afterwards the bytes gather in
// memory and are appended once more than 256 KiB wait, and at the end.
//
// A download is bounded (CacheManager::SetMaxDownloadSize): one that announces more, or brings more,
// fails before its bytes are kept; what it kept in memory is freed and what it wrote is removed. One
// that the cache cannot make room for (CacheManager::MakeRoomFor), or a script's file outside the
// cache that the saves' bounds refuse, fails the same way: room is made for the size it announces,
// or, without an announcement, for its bytes so far and a write's worth ahead, so that the folders
// are not searched at every delivery. A player's pack always has room: the files not in use make
// it, and past them the pack is written all the same.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Cache/CacheManager.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "Network/NetworkManager.h"
#include "Platform/DebugOutput.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::String;
using Platform::DebugOutput;

namespace {

// A buffer's room for iNeeded bytes in all: it grows at least twofold, up to the buffer capacity (or
// to the bytes needed, when they are more), as the bytes arrive. Most downloads are small: a buffer of
// the full capacity for each would take and touch far more memory than they ever fill.
bool GrowFor(Buffer& oBuffer, std::uint64_t iNeeded) {
  if (iNeeded <= oBuffer.GetAllocSize()) return true;
  std::uint64_t iRoom = std::uint64_t(oBuffer.GetAllocSize()) * 2;
  if (iRoom > CacheEntry::kBufferCapacity) iRoom = CacheEntry::kBufferCapacity;
  if (iRoom < iNeeded) iRoom = iNeeded;
  return iRoom <= 0xFFFFFFFFu && oBuffer.Reserve(static_cast<unsigned int>(iRoom));
}

// Appends the bytes behind the last buffer while they fit its capacity, else in a new buffer.
// False when no buffer can be had.
bool AppendReceived(CacheEntry& oEntry, void const* pData, unsigned int iLength) {
  oEntry.LockContent(true);
  Buffer* pLast = oEntry.GetWriteFileContent();
  bool bReaderClosed = oEntry.HasFlag(CacheEntry::kFlagReaderClosed);
  bool bAppended = false;
  std::uint64_t const iAfter = pLast ? std::uint64_t(pLast->GetDataSize()) + iLength : 0;
  if (pLast && !bReaderClosed && iAfter <= CacheEntry::kBufferCapacity) {
    bAppended = GrowFor(*pLast, iAfter) && pLast->AddData(iLength, pData);
  }
  if (!bAppended) {
    Buffer* pNew = oEntry.AddContentBuffer(0);
    if (pNew && !GrowFor(*pNew, iLength)) {
      oEntry.FreeContentBufferAt(oEntry.GetContentBufferCount() - 1);
      pNew = nullptr;
    }
    if (!pNew || !pNew->AddData(iLength, pData)) {
      if (pNew) oEntry.FreeContentBufferAt(oEntry.GetContentBufferCount() - 1);
      oEntry.LockContent(false);
      return false;
    }
    pLast = pNew;
  }
  Buffer* pFirst = oEntry.GetReadFileContent();
  if (pFirst != pLast && pFirst->GetDataSize() == 0) oEntry.FreeContentBufferAt(0);
  oEntry.LockContent(false);
  return true;
}

constexpr int kLogCategoryLoading = 102;

// Whether the delivery takes the download past the bound: its announced total, or its bytes so far
// and these.
bool IsPastBound(CacheEntry const& oEntry, int iLength, unsigned int iTotal, unsigned int iMost) {
  std::uint64_t iSoFar = oEntry.GetProgress();
  if (iSoFar == CacheEntry::kProgressNone || iSoFar == CacheEntry::kProgressError) iSoFar = 0;
  if (iLength > 0) iSoFar += static_cast<unsigned int>(iLength);
  return iTotal > iMost || iSoFar > iMost;
}

// The failure of a download: its bytes in memory go, and so does what it wrote.
int FailDownload(CacheEntry& oEntry, bool bWritten) {
  oEntry.LockContent(true);
  oEntry.FreeContentBuffers();
  oEntry.LockContent(false);
  // Stale until its first write: a file that is not stale holds this transfer's bytes.
  if (bWritten && !oEntry.HasFlag(CacheEntry::kFlagStale)) oEntry.DiscardFile();
  oEntry.SetFlag(CacheEntry::kFlagComplete | CacheEntry::kFlagAvailable, true);
  oEntry.SetProgress(CacheEntry::kProgressError, CacheEntry::kProgressError, true);
  return HTTPConnectionManager::kAnswerError;
}

}  // namespace

// Whether the entry's file has room with these bytes too: in the cache, or within the saves' bounds
// for a script's file outside it. A refusal is logged.
bool CacheManager::HasRoomForDelivery(CacheEntry& oEntry, int iLength, unsigned int iTotal) {
  std::uint64_t iSoFar = oEntry.GetProgress();
  if (iSoFar == CacheEntry::kProgressNone || iSoFar == CacheEntry::kProgressError) iSoFar = 0;
  if (iLength > 0) iSoFar += static_cast<unsigned int>(iLength);
  unsigned int const iHeader =
      oEntry.HasFlag(CacheEntry::kFlagStale) ? oEntry.ComputeHTTPHeaderSize() : oEntry.GetHeaderSize();
  std::uint64_t const iNeeded = iHeader + std::max<std::uint64_t>(iSoFar, iTotal);
  if (iNeeded <= oEntry.GetRoomMade()) return true;
  String const& sPath = oEntry.GetPath();
  std::uint64_t const iAhead = iSoFar >= iTotal ? iNeeded + CacheEntry::kWriteThreshold : iNeeded;
  // The write's worth ahead is only asked where it fits as any file does: it must never pass for a
  // download larger than the cache, nor need a player's pack's right.
  if (iAhead != iNeeded && FitsOutsideCache(sPath, iAhead, nullptr) && MakeRoomFor(sPath, iAhead, false)) {
    oEntry.SetRoomMade(iAhead);
    return true;
  }
  if (!FitsOutsideCache(sPath, iNeeded, "download")) return false;
  if (!MakeRoomFor(sPath, iNeeded, true)) {
    EngineCore::Log::ErrorF(kLogCategoryLoading,
                            "%s : the cache cannot make room for the download within %u bytes (CacheSize in "
                            "VoxClient.cfg)",
                            oEntry.GetFriendlyName().GetBuffer(), iMaxCacheSize);
    return false;
  }
  oEntry.SetRoomMade(iNeeded);
  return true;
}

int CacheManager::ReceiveNamedFileCallback(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                                           String const& sResponseHeaders, void* pEntry, void* pManager) {
  return Receive(true, pData, iLength, iTotal, bComplete, sResponseHeaders, static_cast<CacheEntry*>(pEntry),
                 static_cast<CacheManager*>(pManager));
}

int CacheManager::ReceivePackFileCallback(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                                          String const& sResponseHeaders, void* pEntry, void* pManager) {
  return Receive(false, pData, iLength, iTotal, bComplete, sResponseHeaders, static_cast<CacheEntry*>(pEntry),
                 static_cast<CacheManager*>(pManager));
}

int CacheManager::Receive(bool bNamed, void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                          String const& sResponseHeaders, CacheEntry* pEntry, CacheManager* pManager) {
  if (!pEntry || !pManager) return HTTPConnectionManager::kAnswerError;
  CacheEntry& oEntry = *pEntry;
  if (iLength == -2) {
    oEntry.SetFlag(CacheEntry::kFlagComplete | CacheEntry::kFlagAvailable, true);
    oEntry.SetProgress(CacheEntry::kProgressError, CacheEntry::kProgressError, true);
    return HTTPConnectionManager::kAnswerError;
  }
  if (oEntry.IsClosed()) {
    oEntry.LockContent(true);
    if (Buffer* pFirst = oEntry.GetReadFileContent()) pFirst->Empty(false);
    oEntry.LockContent(false);
    oEntry.SetFlag(CacheEntry::kFlagAvailable, false);
    oEntry.SetProgress(0, 0, false);
    return HTTPConnectionManager::kAnswerStop;
  }

  bool bDiskEntry = oEntry.GetKind() == CacheEntry::kKindPlain || oEntry.IsPackFile();
  if (!oEntry.HasFlag(CacheEntry::kFlagHeaderChecked) && !sResponseHeaders.IsEmpty()) {
    if (bNamed) {
      if (bDiskEntry && pManager->UsingW3CValidation()) {
        if (oEntry.CheckCacheHeader(sResponseHeaders)) {
          oEntry.SetFlag(CacheEntry::kFlagStale, false);
          oEntry.SetFlag(CacheEntry::kFlagAvailable, true);
          DebugOutput::WriteF("File : %s already update\n", oEntry.GetFriendlyName().GetBuffer());
          return HTTPConnectionManager::kAnswerStop;
        }
        oEntry.SetFlag(CacheEntry::kFlagStale, true);
        DebugOutput::WriteF("File : %s not update\n", oEntry.GetFriendlyName().GetBuffer());
      } else if (bDiskEntry) {
        oEntry.CheckCacheHeader(sResponseHeaders);
      }
    } else {
      // The headers themselves may carry the session's cookies: the terminal gets the file's name only.
      DebugOutput::WriteF("Header File : %s\n", oEntry.GetFriendlyName().GetBuffer());
      if (pManager->UsingW3CValidation()) {
        if (oEntry.CheckCacheHeader(sResponseHeaders)) {
          if (EngineCore::PakFile::IsValid(oEntry.GetPath(), oEntry.GetHeaderSize())) {
            DebugOutput::WriteF("valid File : %s\n", oEntry.GetFriendlyName().GetBuffer());
            oEntry.SetFlag(CacheEntry::kFlagStale, false);
            oEntry.SetFlag(CacheEntry::kFlagAvailable, true);
            return HTTPConnectionManager::kAnswerStop;
          }
          EngineCore::FileUtils::DeleteFileA(oEntry.GetPath());
          oEntry.SetFlag(CacheEntry::kFlagAvailable, false);
        }
        oEntry.SetFlag(CacheEntry::kFlagStale, true);
      }
    }
  }

  bool const bWritten = bDiskEntry || (!bNamed && oEntry.IsStreamFile());
  if (IsPastBound(oEntry, iLength, iTotal, pManager->GetMaxDownloadSize())) {
    EngineCore::Log::ErrorF(kLogCategoryLoading, "%s : the download is larger than %u bytes, the most allowed",
                            oEntry.GetFriendlyName().GetBuffer(), pManager->GetMaxDownloadSize());
    return FailDownload(oEntry, bWritten);
  }
  if (bWritten && iLength > 0 && pData && !pManager->HasRoomForDelivery(oEntry, iLength, iTotal)) {
    return FailDownload(oEntry, bWritten);
  }
  if (iLength > 0 && pData) {
    if (!AppendReceived(oEntry, pData, unsigned(iLength))) return HTTPConnectionManager::kAnswerOutOfMemory;
    if (bWritten && oEntry.HasFlag(CacheEntry::kFlagStale)) {
      if (!bNamed) DebugOutput::WriteF("Process File : %s\n", oEntry.GetFriendlyName().GetBuffer());
      if (oEntry.UpdateCacheHeader(pManager->GetToday(), true)) {
        oEntry.LockContent(true);
        if (Buffer* pFirst = oEntry.GetReadFileContent()) pFirst->Empty(false);
        oEntry.LockContent(false);
      }
    } else if (bWritten) {
      Buffer* pFirst = oEntry.GetReadFileContent();
      bool bAccumulate = !bComplete && pFirst && pFirst->GetDataSize() <= CacheEntry::kWriteThreshold;
      if (!bAccumulate) oEntry.WriteThrough();
    }
    unsigned int iSoFar = oEntry.GetProgress();
    if (iSoFar == CacheEntry::kProgressNone || iSoFar == CacheEntry::kProgressError) iSoFar = 0;
    oEntry.SetProgress(iSoFar + unsigned(iLength), iTotal, bComplete);
  } else {
    oEntry.SetProgress(oEntry.GetProgress(), iTotal, bComplete);
  }

  bool bWasAvailable = oEntry.IsProcessed();
  bool bAvailable = oEntry.HasFlag(CacheEntry::kFlagComplete) && oEntry.GetProgress() >= oEntry.GetTotal();
  oEntry.SetFlag(CacheEntry::kFlagAvailable, bAvailable);
  if (bNamed && oEntry.IsTempFile() && iLength > 0 && pData) {
    String sText;
    sText.AddData(unsigned(iLength), static_cast<char const*>(pData));
    DebugOutput::Write(sText.GetBuffer());
  }
  if (!bNamed && bAvailable && !bWasAvailable) {
    DebugOutput::WriteF("Completed File : %s\n", oEntry.GetFriendlyName().GetBuffer());
  }
  if (bAvailable) return HTTPConnectionManager::kAnswerStop;
  if (oEntry.IsPausedFile()) return HTTPConnectionManager::kAnswerPause;
  return int(oEntry.GetProgress() + 3);
}

int CacheManager::SendFileCallback(int iProgress, bool bComplete, void* pEntryData, void* pManagerData) {
  auto* pEntry = static_cast<CacheEntry*>(pEntryData);
  auto* pManager = static_cast<CacheManager*>(pManagerData);
  if (!pEntry) return HTTPConnectionManager::kAnswerError;
  NetworkManager* pNetwork = pManager ? pManager->GetNetworkManager() : nullptr;
  HTTPConnectionManager* pHTTP = pNetwork ? pNetwork->GetHTTPConnectionManager() : nullptr;
  if (pHTTP && pHTTP->HasExternalCallback()) {
    // The host's own HTTP functions report nothing back: the upload counts as done.
    pEntry->SetSendProgress(pEntry->GetSendTotal(), true);
  } else if (iProgress == -2) {
    pEntry->SetSendProgress(CacheEntry::kSendProgressError, false);
    return HTTPConnectionManager::kAnswerError;
  } else {
    pEntry->SetSendProgress(iProgress, bComplete || iProgress >= pEntry->GetSendTotal());
  }
  return pEntry->HasFlag(CacheEntry::kFlagSendComplete) ? 0 : iProgress + 3;
}

bool CacheManager::PauseQueryCallback(void* pEntry, void*) {
  return pEntry && static_cast<CacheEntry*>(pEntry)->IsPausedFile();
}

}  // namespace Veldra::ClientCore
