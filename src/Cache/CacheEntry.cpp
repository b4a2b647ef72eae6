// A cache entry's state, header and writes. The header of a fetched file is checked field by field
// against the bytes actually read, so a damaged or hostile file is refused before any length in it
// is trusted. Writes go through the entry's own kept pre-write record: the file manager's worker
// writes it, and Update hands it back; the entry never touches it while it is queued.

#include "Cache/CacheEntry.h"

#include <cstdlib>
#include <cstring>

#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/StdString.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::FileManager;
using EngineCore::FileUtils;
using EngineCore::FromStdString;
using EngineCore::KernelSettings;
using EngineCore::Log;
using EngineCore::String;

namespace {

constexpr int kLogCategoryLoading = 102;

// Asked for again at each use and possibly null, so the methods below test the pointer before they
// queue, preload or invalidate anything.
FileManager* TheFileManager() { return KernelSettings::GetFileManager(); }

// The first bytes of a file, at most kHeaderReadSize; false when it cannot be read.
bool ReadHead(String const& sPath, Buffer& oHead) {
  // Callers must check the buffer's size even after true: a file shorter than kHeaderReadSize
  // yields fewer bytes.
  if (sPath.IsEmpty() || !FileUtils::FileExists(sPath)) return false;
  String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sPath.GetBuffer()));
  return oHead.LoadFromFile(sResolved.GetBuffer(), 0, CacheEntry::kHeaderReadSize);
}

// The value of a response header line: the text after the name and its colon, up to the end of the
// line. False when the name does not appear followed by a colon.
bool FindHeaderValue(String const& sHeaders, char const* pName, bool bCaseSensitive, String& sValue) {
  // Searches for the name repeatedly and accepts only a hit with a colon right behind it. The
  // value keeps the blank that usually follows the colon: "ETag: abc" gives " abc". Both sides of
  // a comparison carry that blank, and code that needs a number trims a copy first.
  unsigned int iNameLength = unsigned(std::strlen(pName));
  int iFrom = 0;
  for (;;) {
    int iAt = sHeaders.FindFirst(pName, unsigned(iFrom), String::kToEnd, bCaseSensitive);
    if (iAt < 0) return false;
    unsigned int iColon = unsigned(iAt) + iNameLength;
    if (iColon < sHeaders.GetLength() && sHeaders[iColon] == ':') {
      unsigned int iEnd = iColon + 1;
      while (iEnd < sHeaders.GetLength() && sHeaders[iEnd] != '\r' && sHeaders[iEnd] != '\n') ++iEnd;
      sValue = sHeaders.Mid(iColon + 1, iEnd - iColon - 1);
      return true;
    }
    // Restarts one character past the rejected hit, so the name occurring inside some other value
    // does not end the search.
    iFrom = iAt + 1;
  }
}

// A header string: its length byte and its bytes, cut to what one byte can count.
void AddHeaderString(Buffer& oHeader, String const& sText) {
  // A text of 300 characters goes out as the length byte 255 and its first 255 bytes.
  // ComputeHTTPHeaderSize applies the same cut, and the two must stay in step.
  unsigned int iLength = sText.GetLength() > 255 ? 255 : sText.GetLength();
  unsigned char iByte = static_cast<unsigned char>(iLength);
  oHeader.AddData(1, &iByte);
  oHeader.AddData(iLength, sText.GetBuffer());
}

}  // namespace

// Construction and copies -----------------------------------------------------------------------------

CacheEntry::CacheEntry()
    : iFlags(kFlagStale), iKind(kKindPlain), iDayStamp(0), iHeaderSize(0), pPrewrite(nullptr),
      iProgress(kProgressNone), iTotal(0), iSendProgress(kSendProgressNone), iSendTotal(0), bWriteQueued(false) {}

// Settles a pending discard first, while the pre-write record that tells whether a write is still
// queued exists. Who frees the record then depends on that same question.
CacheEntry::~CacheEntry() {
  FinishDiscard();
  if (pPrewrite) {
    bool bQueued = IsWriteQueued();
    if (bQueued && TheFileManager()) {
      // The file manager writes it and frees it afterwards.
      pPrewrite->iKeptByCaller = 0;
    } else if (!bQueued) {
      // With no write queued the entry is the record's only owner, so it must free it here.
      EngineCore::DeleteObject(pPrewrite);
    }
    // Queued when the file manager went away: it freed the record with its queue.
    pPrewrite = nullptr;
  }
  FreeContentBuffers();
}

// Runs the default constructor first, so the new entry has no record and no queued write before
// CopyFrom fills in the rest.
CacheEntry::CacheEntry(CacheEntry const& other) : CacheEntry() { CopyFrom(other); }

CacheEntry& CacheEntry::operator=(CacheEntry const& other) {
  // CopyFrom frees this entry's buffers before it reads those of the other, so copying an entry
  // onto itself would lose the content.
  if (this != &other) CopyFrom(other);
  return *this;
}

// The pre-write record is not copied: it belongs to one entry.
void CacheEntry::CopyFrom(CacheEntry const& other) {
  sPath = other.sPath;
  sFriendlyName = other.sFriendlyName;
  // The writing flag describes a write of the other entry's file through the other entry's record,
  // so the copy starts without it.
  iFlags = other.iFlags & ~kFlagWriting;
  iKind = other.iKind;
  iDayStamp = other.iDayStamp;
  iHeaderSize = other.iHeaderSize;
  sLastModified = other.sLastModified;
  sETag = other.sETag;
  sContentLength = other.sContentLength;
  iProgress = other.iProgress;
  iTotal = other.iTotal;
  iSendProgress = other.iSendProgress;
  iSendTotal = other.iSendTotal;
  iRoomMade = other.iRoomMade;
  FreeContentBuffers();
  for (unsigned int i = 0; i < other.aContent.GetCount(); ++i) {
    Buffer* pCopy = AddContentBuffer(0);
    if (pCopy) *pCopy = *other.aContent[i];
  }
}

// Names and progress ----------------------------------------------------------------------------------

void CacheEntry::SetFriendlyName(String const& sName) {
  sFriendlyName = sName;
  // A name that matches neither pattern leaves the kind as it was.
  if (sName.EndsBy(".zpa")) iKind = kKindPack;
  else if (sName.BeginsBy("temp/")) iKind = kKindTemporary;
}

// The complete flag is kept apart from the two counts, so a transfer of unknown total can still be
// marked as ended.
void CacheEntry::SetProgress(unsigned int iNewProgress, unsigned int iNewTotal, bool bComplete) {
  SetFlag(kFlagComplete, bComplete);
  iProgress = iNewProgress;
  iTotal = iNewTotal;
}

void CacheEntry::SetSendProgress(int iNewProgress, bool bComplete) {
  SetFlag(kFlagSendComplete, bComplete);
  iSendProgress = iNewProgress;
}

// Polling this moves the entry forward: it retries a pending discard, queues waiting bytes through
// WriteFile and, with bLoad, loads the finished file. It answers -1 for closed, not started or
// failed with bytes still to write, -2 for failed, and 1 only when the file is complete, written
// and, if asked, loaded.
float CacheEntry::GetProgressRatio(bool bLoad) {
  FinishDiscard();
  if (IsClosed()) return -1.0f;
  if (IsProcessed() && !WriteFile()) {
    if (iProgress == kProgressError) return -2.0f;
    if (!bLoad || HasFlag(kFlagLoaded)) return 1.0f;
    // A load may take several calls, as a preload runs on in the file manager. Until LoadFile
    // answers true the ratio stays at 0.99 and the next call tries again.
    SetFlag(kFlagLoaded, LoadFile());
    return HasFlag(kFlagLoaded) ? 1.0f : 0.99f;
  }
  // A failed transfer whose last bytes are still being written reads as nothing yet, then as failed:
  // its error values taken as a ratio would read as almost done.
  if (iProgress == kProgressNone || iProgress == kProgressError) return -1.0f;
  // The total is not known yet; this also keeps the division below from dividing by zero.
  if (iTotal == 0) return 0.0f;
  // Capped so that a running transfer never reads as finished: 50 of 200 gives 0.25, while 199 of
  // 200 would be 0.995 and gives 0.99.
  float fRatio = float(double(iProgress) / double(iTotal));
  return fRatio < 0.99f ? fRatio : 0.99f;
}

// The complete flag outranks the counts. The error value is tested before the general negative
// case, which would otherwise report a failed sending as one not started.
float CacheEntry::GetSendProgressRatio() const {
  if (HasFlag(kFlagSendComplete)) return 1.0f;
  if (iSendProgress == kSendProgressError) return -2.0f;
  if (iSendProgress < 0) return -1.0f;
  if (iSendTotal <= 0) return 0.0f;
  float fRatio = float(double(iSendProgress) / double(iSendTotal));
  return fRatio < 0.99f ? fRatio : 0.99f;
}

// Header ------------------------------------------------------------------------------------------------

void CacheEntry::SetValidators(String const& sNewLastModified, String const& sNewETag, String const& sNewContentLength) {
  sLastModified = sNewLastModified;
  sETag = sNewETag;
  sContentLength = sNewContentLength;
}

// Only the magic decides the answer. The header size is set to the fixed engine size even when the
// file cannot be read or the magic differs.
bool CacheEntry::LoadCacheEngineHeader(String const& sFilePath) {
  if (HasFlag(kFlagLocal) || IsTempFile()) return true;
  Buffer oHead;
  bool bRead = ReadHead(sFilePath, oHead);
  iHeaderSize = kEngineHeaderSize;
  return bRead && oHead.GetDataSize() >= kMagicSize && std::memcmp(oHead.GetDataAt(0), kEngineMagic, kMagicSize) == 0;
}

// Checks the magic, the header size, four length-prefixed strings and the stored content length,
// in that order, and takes over the day stamp last. Fields are stored as they pass, so a refusal
// further down can leave the size and the first validators already replaced.
bool CacheEntry::LoadCacheHTTPHeader(String const& sFilePath) {
  if (HasFlag(kFlagLocal) || IsTempFile()) return true;
  Log::MessageF(EngineCore::kLogCategoryNone, "Load cache header from file : %s", sFilePath.GetBuffer());
  Buffer oHead;
  if (!ReadHead(sFilePath, oHead)) {
    Log::Warning(EngineCore::kLogCategoryNone, "Load cache header failed to load file ");
    return false;
  }
  unsigned char const* pHead = oHead.GetDataAt(0);
  unsigned int iRead = oHead.GetDataSize();
  if (iRead < kMagicSize || std::memcmp(pHead, kHTTPMagic, kMagicSize) != 0) {
    // One byte longer than the magic and zeroed, so the text ends properly in the log line even
    // when the file held fewer bytes.
    char aMagic[kMagicSize + 1] = {};
    if (iRead) std::memcpy(aMagic, pHead, iRead < kMagicSize ? iRead : kMagicSize);
    Log::WarningF(EngineCore::kLogCategoryNone, "Load cache header failed : check Magic Number End : %s", aMagic);
    return false;
  }
  unsigned int iSize = 0;
  if (!ParseHTTPHeaderSize(pHead, iRead, iSize)) {
    Log::Warning(EngineCore::kLogCategoryNone, "Load cache header failed : check DataOffset");
    return false;
  }
  iHeaderSize = static_cast<unsigned short>(iSize);
  // The strings lie between offset 10 and the closing 0x0A at iSize - 1.
  unsigned int iEnd = iSize - 1;
  // The strings follow the magic (offset 0), the day stamp (offset 4) and the header size (offset
  // 8, two bytes).
  unsigned int iAt = 10;
  String aStrings[4];
  static char const* const kFieldFaults[4] = {"FriendlyNameLength", "LastModifiedLength", "EtagLength",
                                              "ContentLength"};
  for (unsigned int i = 0; i < 4; ++i) {
    // The first test comes first because the subtraction is unsigned and would wrap. With a header
    // of 20 bytes iEnd is 19, so the string at offset 10 may have at most 19 - 10 - 1 = 8 bytes.
    if (iAt >= iEnd || pHead[iAt] > iEnd - iAt - 1) {
      Log::WarningF(EngineCore::kLogCategoryNone, "Load cache header failed : check %s", kFieldFaults[i]);
      return false;
    }
    unsigned int iLength = pHead[iAt];
    // The first string, the friendly name, is read only to step over it; the entry keeps the name
    // it already has.
    aStrings[i].AddData(iLength, reinterpret_cast<char const*>(pHead + iAt + 1));
    iAt += 1 + iLength;
    if (i == 1) {
      sLastModified = aStrings[1];
      Log::MessageF(EngineCore::kLogCategoryNone, "Load cache header LastModified :  %i - %s", int(iLength),
                    sLastModified.GetBuffer());
    } else if (i == 2) {
      sETag = aStrings[2];
      Log::MessageF(EngineCore::kLogCategoryNone, "Load cache header Etag :  %i - %s", int(iLength), sETag.GetBuffer());
    }
  }
  sContentLength = aStrings[3];
  // An empty content length means none was known when the header was written, so the file's size
  // cannot be checked.
  if (!sContentLength.IsEmpty()) {
    unsigned int iFileSize = 0;
    if (!FileUtils::GetFileSize(sFilePath, iFileSize)) {
      Log::Warning(EngineCore::kLogCategoryNone, "Load cache header failed : check CacheFileSize");
      Log::Warning(EngineCore::kLogCategoryNone, "Load cache header failed : check ContentLength");
      return false;
    }
    Log::MessageF(EngineCore::kLogCategoryNone, "Load cache header ContentLength :  %i - %s",
                  int(sContentLength.GetLength()), sContentLength.GetBuffer());
    String sValue(sContentLength);
    sValue.TrimLeft(" \t");
    unsigned int iLength = 0;
    // The file must hold exactly the header and the stated body: with a 40-byte header and a
    // length of 1000 it must have 1040 bytes. Testing for a file smaller than its header first
    // keeps the subtraction from wrapping.
    if (iFileSize < iSize || !sValue.IsUint(&iLength) || iLength != iFileSize - iSize) {
      Log::Warning(EngineCore::kLogCategoryNone, "Load cache header failed : check ContentLength");
      return false;
    }
  }
  unsigned int iStamp = 0;
  std::memcpy(&iStamp, pHead + 4, 4);
  // Four bytes are stored but only the low 16 bits count, so a stamp of 70000 reads back as 4464.
  iDayStamp = iStamp & 0xFFFF;
  return true;
}

// Leaves iSize untouched on failure. On success the header lies wholly within the bytes read,
// which is what lets the caller index up to iSize - 1 without further checks.
bool CacheEntry::ParseHTTPHeaderSize(unsigned char const* pHead, unsigned int iRead, unsigned int& iSize) {
  if (iRead < kHTTPHeaderFixedSize) return false;
  unsigned short iField = 0;
  std::memcpy(&iField, pHead + 8, 2);
  // The four length bytes and the 0x0A need at least the fixed size, and the whole header must lie
  // in what was read.
  if (iField < kHTTPHeaderFixedSize || iField > kMaxHTTPHeaderSize || iField > iRead) return false;
  if (pHead[iField - 1] != 0x0A) return false;
  iSize = iField;
  return true;
}

// Must agree with BuildHTTPHeader byte for byte: 4 for the magic, 4 for the day, 2 for the size, 4
// length bytes and the closing byte make 15, so a name of 5 characters and three empty texts give
// 20.
unsigned int CacheEntry::ComputeHTTPHeaderSize() const {
  unsigned int iSize = kHTTPHeaderFixedSize;
  for (String const* pText : {&sFriendlyName, &sLastModified, &sETag, &sContentLength}) {
    iSize += pText->GetLength() > 255 ? 255 : pText->GetLength();
  }
  return iSize;
}

void CacheEntry::BuildHTTPHeader(int iDay, Buffer& oHeader) const {
  oHeader.Empty();
  oHeader.AddData(kMagicSize, kHTTPMagic);
  oHeader.AddData(4, &iDay);
  unsigned short iSize = 0;
  // Holds the place of the size, which is known only once the strings and the closing byte are in;
  // it is then written over at offset 8.
  oHeader.AddData(2, &iSize);
  AddHeaderString(oHeader, sFriendlyName);
  AddHeaderString(oHeader, sLastModified);
  AddHeaderString(oHeader, sETag);
  AddHeaderString(oHeader, sContentLength);
  unsigned char iEnd = 0x0A;
  oHeader.AddData(1, &iEnd);
  iSize = static_cast<unsigned short>(oHeader.GetDataSize());
  oHeader.WriteDataAt(2, &iSize, 8);
}

// With bFlush false only the new header size is noted, and the answer is false. With bFlush true,
// the answer true means the write was queued, not that it has reached the disk.
bool CacheEntry::UpdateCacheHeader(int iDay, bool bFlush) {
  if (HasFlag(kFlagLocal) || IsTempFile()) return true;
  Buffer oHeader;
  BuildHTTPHeader(iDay, oHeader);
  // The body on disk still starts behind the old header, so this offset is needed to read it
  // below, and to restore the size if the write cannot be queued.
  unsigned short iOldHeaderSize = iHeaderSize;
  iHeaderSize = static_cast<unsigned short>(oHeader.GetDataSize());
  if (!bFlush) return false;
  // The header and what follows it go out as one new file, replacing what the disk holds. The entry
  // stays stale until that write is queued: bytes appended to a file whose header never went out
  // would make a file no later run can read.
  Buffer* pFirst = GetReadFileContent();
  // Bytes still in memory take precedence; the disk is read only when there are none.
  if (pFirst && pFirst->GetDataSize()) {
    LockContent(true);
    oHeader.AddData(pFirst->GetDataSize(), pFirst->GetDataAt(0));
    LockContent(false);
  } else if (FileUtils::FileExists(sPath)) {
    Buffer oBody;
    String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sPath.GetBuffer()));
    if (oBody.LoadFromFile(sResolved.GetBuffer(), iOldHeaderSize, 0)) {
      oHeader.AddData(oBody.GetDataSize(), oBody.GetDataAt(0));
    }
  }
  if (!QueueWrite(oHeader, false)) {
    iHeaderSize = iOldHeaderSize;
    return false;
  }
  SetFlag(kFlagStale, false);
  return true;
}

// Compares a server's response with the stored validators; true means the cached file still
// stands. Each validator found replaces the stored one even when it differs, so the next header
// written describes the new response.
bool CacheEntry::CheckCacheHeader(String const& sResponseHeaders) {
  if (HasFlag(kFlagLocal) || IsTempFile()) return true;
  SetFlag(kFlagHeaderChecked, true);
  bool bResult = true;
  if (!sResponseHeaders.IsEmpty()) {
    String sValue;
    if (FindHeaderValue(sResponseHeaders, "Last-Modified", true, sValue)) {
      bResult = sValue == sLastModified;
      if (!bResult) {
        Log::WarningF(EngineCore::kLogCategoryNone, "CheckCacheHeader failed due to LastModified field : %s - %s",
                      sLastModified.GetBuffer(), sValue.GetBuffer());
      }
      sLastModified = sValue;
    }
    if (FindHeaderValue(sResponseHeaders, "ETag", false, sValue)) {
      // Unlike Last-Modified, an ETag seen for the first time is no mismatch: it is compared only
      // if one was stored before.
      if (bResult && !sETag.IsEmpty() && sValue != sETag) {
        Log::WarningF(EngineCore::kLogCategoryNone, "CheckCacheHeader failed due to ETag field : %s - %s",
                      sETag.GetBuffer(), sValue.GetBuffer());
        bResult = false;
      }
      sETag = sValue;
    }
    // In a partial response Content-Length counts just the part sent, so it says nothing about the
    // whole file and is neither compared nor stored.
    if (sResponseHeaders.FindFirst("Partial Content") < 0) {
      if (!FindHeaderValue(sResponseHeaders, "Content-Length", true, sValue)) {
        bResult = false;
      } else {
        bool bSame = sValue == sContentLength;
        sContentLength = sValue;
        // An unchanged length is not enough: the file on disk, less its header, must have that
        // length too, which catches a download that was cut short.
        if (bResult && bSame) {
          String sNumber(sValue);
          sNumber.TrimLeft(" \t");
          unsigned int iLength = 0, iFileSize = 0;
          bool bFileSize = FileUtils::GetFileSize(sPath, iFileSize);
          bool bMatches = sNumber.IsUint(&iLength) && bFileSize && iFileSize >= iHeaderSize &&
                          iFileSize - iHeaderSize == iLength;
          if (!bMatches) {
            Log::WarningF(EngineCore::kLogCategoryNone, "CheckCacheHeader failed due to ContentLength field : %i - %i",
                          int(bFileSize ? iFileSize - iHeaderSize : 0), int(iLength));
            bResult = false;
          }
        } else {
          bResult = false;
        }
      }
    }
  }
  // Without a single validator there is nothing to vouch for the file, so the answer is false even
  // if no comparison failed. Empty response headers leave the stored validators to decide.
  bool bAnyValidator = !sLastModified.IsEmpty() || !sETag.IsEmpty() || !sContentLength.IsEmpty();
  return bAnyValidator && bResult;
}

// Content ---------------------------------------------------------------------------------------------

Buffer* CacheEntry::GetReadFileContent() { return aContent.IsEmpty() ? nullptr : aContent[0]; }

// New bytes go to the last buffer while the disk takes them from the first; with a single buffer
// both are the same one.
Buffer* CacheEntry::GetWriteFileContent() { return aContent.IsEmpty() ? nullptr : aContent.GetLast(); }

// The entry owns the buffer it returns. When reserving or adding fails, the buffer is freed and
// the list stays as it was; a capacity of 0 reserves nothing.
Buffer* CacheEntry::AddContentBuffer(unsigned int iCapacity) {
  Buffer* pBuffer = nullptr;
  if (!EngineCore::NewObject(pBuffer)) return nullptr;
  if ((iCapacity && !pBuffer->Reserve(iCapacity)) || aContent.Add(pBuffer) == decltype(aContent)::kInvalidIndex) {
    EngineCore::DeleteObject(pBuffer);
    return nullptr;
  }
  return pBuffer;
}

// Afterwards reading and writing meet in the one remaining buffer, if there was any.
void CacheEntry::KeepFirstContentBufferEmpty() {
  while (aContent.GetCount() > 1) FreeContentBufferAt(aContent.GetCount() - 1);
  if (!aContent.IsEmpty()) aContent[0]->Empty(false);
}

void CacheEntry::FreeContentBuffers() {
  while (!aContent.IsEmpty()) FreeContentBufferAt(aContent.GetCount() - 1);
}

void CacheEntry::FreeContentBufferAt(unsigned int iIndex) {
  if (iIndex >= aContent.GetCount()) return;
  Buffer* pBuffer = aContent[iIndex];
  aContent.RemoveAt(iIndex);
  EngineCore::DeleteObject(pBuffer);
}

void CacheEntry::LockContent(bool bLock) {
  if (bLock) oLock.Enter();
  else oLock.Leave();
}

// Disk ------------------------------------------------------------------------------------------------

bool CacheEntry::IsInUse() {
  // Loaded or preloaded once is not in use: the file manager keeps its own copy (or, for a pack, holds
  // the pack itself, which the cache counts apart), and a game that read more than the cache holds
  // would otherwise have every later download refused.
  if (HasFlag(kFlagOpen | kFlagDiscard)) return true;
  // A transfer has begun and has not been processed yet.
  if (!IsProcessed() && iProgress != kProgressNone) return true;
  FileManager* pManager = TheFileManager();
  if (HasFlag(kFlagPreloading) && pManager && pManager->IsFilePreloading(sPath)) return true;
  if (IsWriteQueued() || (HasFlag(kFlagWriting) && pManager && pManager->IsFilePrewriting(sPath))) return true;
  // The buffers are scanned under the lock because a transfer may be changing them; bytes not yet
  // written out keep the entry in use.
  LockContent(true);
  bool bWaiting = false;
  for (unsigned int i = 0; i < aContent.GetCount() && !bWaiting; ++i) bWaiting = aContent[i]->GetDataSize() != 0;
  LockContent(false);
  return bWaiting;
}

// The flag is only a remembered answer. It drops once the record is marked done or the file
// manager no longer lists its name, and from then on the entry may reuse or free the record.
bool CacheEntry::IsWriteQueued() {
  if (!bWriteQueued) return false;
  FileManager* pManager = TheFileManager();
  if (pPrewrite && pPrewrite->iDoneOrInvalid) bWriteQueued = false;
  if (pManager && pPrewrite && !pManager->IsFilePrewriting(pPrewrite->sName)) bWriteQueued = false;
  return bWriteQueued;
}

// One write at a time: while the last one is queued the record belongs to the worker, so a new one
// is refused and the caller must keep its bytes and try again.
bool CacheEntry::QueueWrite(Buffer const& oData, bool bAppend) {
  FileManager* pManager = TheFileManager();
  if (!pManager || sPath.IsEmpty() || IsWriteQueued()) return false;
  if (!pPrewrite) {
    if (!EngineCore::NewObject(pPrewrite)) return false;
    pPrewrite->iKeptByCaller = 1;
    pPrewrite->iDoneOrInvalid = 1;  // idle
  }
  pPrewrite->sName = sPath;
  pPrewrite->oData = oData;
  // A shorter copy means the data could not be taken over whole; queuing it would put a truncated
  // file on disk.
  if (pPrewrite->oData.GetDataSize() != oData.GetDataSize()) return false;
  pPrewrite->iAppend = bAppend ? 1 : 0;
  // The record must be complete before it is handed over, as the worker may take it up at once.
  pPrewrite->SetReady(true);
  if (!pManager->AddPrewriteFile(pPrewrite)) {
    // Refused by the file manager, the record is idle again and stays with the entry for the next
    // attempt.
    pPrewrite->iDoneOrInvalid = 1;
    return false;
  }
  bWriteQueued = true;
  SetFlag(kFlagWriting, true);
  return true;
}

bool CacheEntry::WriteThrough() {
  Buffer* pFirst = GetReadFileContent();
  if (!pFirst || pFirst->GetDataSize() == 0) return false;
  LockContent(true);
  // At progress 0 the bytes start the file anew; at any other value they are appended to it.
  bool bQueued = QueueWrite(*pFirst, iProgress != 0);
  // Emptied only once the record holds its copy, so a refused write loses nothing.
  if (bQueued) pFirst->Empty(false);
  LockContent(false);
  return bQueued;
}

// True means bytes are still on their way to disk, so the file must not be read yet. That includes
// a write that could not be queued this time: its bytes stay in the buffer for the next call.
bool CacheEntry::WriteFile() {
  FileManager* pManager = TheFileManager();
  if (HasFlag(kFlagWriting) && !(pManager && pManager->IsFilePrewriting(sPath))) SetFlag(kFlagWriting, false);
  if (IsTempFile() || IsStreamFile() || aContent.IsEmpty()) return false;
  // Drained buffers at the front are dropped so that the first one holds the next bytes to write;
  // the last buffer always stays, as the transfer may still fill it.
  LockContent(true);
  while (aContent.GetCount() > 1 && aContent[0]->GetDataSize() == 0) FreeContentBufferAt(0);
  LockContent(false);
  if (HasFlag(kFlagWriting)) return true;
  if (aContent[0]->GetDataSize()) {
    WriteThrough();
    return true;
  }
  return HasFlag(kFlagWriting);
}

void CacheEntry::DiscardFile() {
  SetFlag(kFlagDiscard, true);
  FinishDiscard();
}

// Does nothing while a write is queued, since the worker would bring the file back after its
// deletion. The discard flag stays set, and GetProgressRatio or the destructor tries again.
void CacheEntry::FinishDiscard() {
  if (!HasFlag(kFlagDiscard) || IsWriteQueued()) return;
  SetFlag(kFlagDiscard | kFlagWriting, false);
  if (sPath.IsEmpty()) return;
  // The file manager must forget its entry before the file goes, or it could go on serving what
  // was deleted.
  if (FileManager* pManager = TheFileManager()) pManager->InvalidateEntry(sPath);
  FileUtils::DeleteFileA(sPath);
}

// Needs a processed entry with nothing left to write. A pack is opened and added to the file
// manager, a plain file is preloaded, and other kinds have nothing to load and succeed at once.
bool CacheEntry::LoadFile() {
  if (!IsProcessed() || WriteFile()) return false;
  FileManager* pManager = TheFileManager();
  if (IsPackFile()) {
    if (!pManager) return false;
    EngineCore::PakFile* pPack = nullptr;
    if (!EngineCore::NewObject(pPack)) return false;
    // The pack's own data starts behind the cache header, hence the header size among the
    // arguments.
    if (!pPack->LoadPakFile(sPath, nullptr, String(), iHeaderSize, nullptr)) {
      EngineCore::DeleteObject(pPack);
      iProgress = kProgressError;
      Log::WarningF(kLogCategoryLoading, "Packfile : %s failed to load from cache", sFriendlyName.GetBuffer());
      return false;
    }
    Log::MessageF(kLogCategoryLoading, "Packfile : %s loaded from cache", sFriendlyName.GetBuffer());
    // Once added, the pack is no longer freed here; only a refused one is still the entry's to
    // delete.
    if (!pManager->AddPakFile(pPack)) {
      EngineCore::DeleteObject(pPack);
      return false;
    }
    pPack->SetUsePakSystem(true);
    unsigned int iLength = sFriendlyName.GetLength();
    // Cuts the four characters of the extension: "menu.zpa" becomes "menu".
    pPack->SetFriendlyName(iLength > 4 ? sFriendlyName.Left(iLength - 4) : String());
    return true;
  }
  if (iKind == kKindPlain) {
    if (!pManager) return false;
    // The flag keeps repeated calls from starting the preload again; they only ask whether it is
    // still running.
    if (!HasFlag(kFlagPreloading)) SetFlag(kFlagPreloading, pManager->PreloadFile(sPath));
    return !pManager->IsFilePreloading(sPath);
  }
  return true;
}

}  // namespace Veldra::ClientCore
