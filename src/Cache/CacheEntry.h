#pragma once
// One file of the download cache: where it lies, the name it was asked for under, its state, how
// much of it has arrived, the bytes received but not yet on the disk, and the HTTP validators kept in
// its cache header.
//
// Cached file formats (little-endian). A file fetched by HTTP starts with the HTTP header:
//   "VWC2", int32 day stamp (day of the year it was written), uint16 header size N (15 + the four
//   string lengths, at most 254), then four strings as a length byte and the bytes (friendly name,
//   Last-Modified, ETag, Content-Length as decimal text), the byte 0x0A at N - 1, the body from N.
// A file the engine made starts with "VEC2" and its bytes follow (header size 4).
//
// Threads: the HTTP client's callbacks append to the content buffers on the main thread while the
// file layer may take bytes from them on another; the entry's lock guards the buffers. Received
// bytes reach the disk through the file manager's pre-write queue, one write at a time.

#include <cstdint>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/String.h"
#include "Platform/CriticalSection.h"

namespace Veldra::ClientCore {

class CacheManager;

class CacheEntry {
public:
  enum Kind : unsigned short { kKindPlain = 0, kKindPack = 1, kKindTemporary = 2, kKindStream = 3 };

  enum Flag : unsigned int {
    kFlagLoaded = 0x001,        // handed to the file manager (a pack loaded, a file preloaded)
    kFlagPreloading = 0x002,    // a preload was asked of the file manager
    kFlagWriting = 0x004,       // a pre-write of the path is under way
    kFlagReaderClosed = 0x008,  // the file layer closed the file: new data starts a new buffer
    kFlagPaused = 0x010,
    kFlagClosed = 0x020,        // deleted
    kFlagComplete = 0x040,      // the transfer reported its end
    kFlagSendComplete = 0x080,
    kFlagAvailable = 0x100,     // all data arrived, or the cached copy is valid
    kFlagHeaderChecked = 0x200,
    kFlagStale = 0x400,         // the cache header must be (re)written before the next data
    kFlagLocal = 0x800,         // a file outside the cache, without a cache header
    kFlagDiscard = 0x1000,      // the transfer failed: what it wrote goes once its last write is done
    kFlagOpen = 0x2000,         // the file layer opened it and has not closed it yet
  };

  // Progress values that are not byte counts.
  static constexpr unsigned int kProgressNone = 0xFFFFFFFFu;
  static constexpr unsigned int kProgressError = 0xFFFFFFFEu;
  static constexpr int kSendProgressNone = -1;
  static constexpr int kSendProgressError = -2;

  // Header layout.
  static constexpr char const kHTTPMagic[] = "VWC2";
  static constexpr char const kEngineMagic[] = "VEC2";
  static constexpr unsigned int kMagicSize = 4;
  static constexpr unsigned int kHeaderReadSize = 255;     // bytes read to check a header
  static constexpr unsigned int kMaxHTTPHeaderSize = 254;
  static constexpr unsigned int kHTTPHeaderFixedSize = 15;  // magic, day, size, four length bytes, 0x0A
  static constexpr unsigned int kEngineHeaderSize = 4;

  // Received bytes are gathered in buffers of this capacity and written in pieces above the limit.
  static constexpr unsigned int kBufferCapacity = 4718592;
  static constexpr unsigned int kWriteThreshold = 262144;
  // A stream reader is fed only when it has more room than this.
  static constexpr unsigned int kStreamFeedMinimum = 32768;

  // Nothing stored, stale, progress and send progress none, kind plain.
  CacheEntry();
  // The pre-write record is left to the file manager when it is queued, freed otherwise; the
  // content buffers are freed.
  virtual ~CacheEntry();
  CacheEntry(CacheEntry const& other);
  CacheEntry& operator=(CacheEntry const& other);

  // Names and kind ------------------------------------------------------------------------------

  // Also the kind: pack for a name ending in ".zpa", temporary for one beginning with "temp/",
  // otherwise unchanged.
  void SetFriendlyName(EngineCore::String const& sName);
  EngineCore::String const& GetFriendlyName() const { return sFriendlyName; }
  void SetPath(EngineCore::String const& sNewPath) { sPath = sNewPath; }
  EngineCore::String const& GetPath() const { return sPath; }
  Kind GetKind() const { return Kind(iKind); }
  void SetKind(Kind eKind) { iKind = eKind; }

  // State ---------------------------------------------------------------------------------------

  bool IsProcessed() const { return HasFlag(kFlagAvailable); }
  bool IsClosed() const { return HasFlag(kFlagClosed); }
  bool IsPausedFile() const { return HasFlag(kFlagPaused); }
  bool IsPackFile() const { return iKind == kKindPack; }
  bool IsTempFile() const { return iKind == kKindTemporary; }
  bool IsStreamFile() const { return iKind == kKindStream; }
  bool HasFlag(unsigned int iFlag) const { return (iFlags & iFlag) != 0; }
  // Whether the cache must keep the entry's file: the file layer has it open, the file manager is
  // still preloading it, or its transfer runs (or waits, paused) or has bytes not yet on the disk.
  // A file read or preloaded before is not in use; a pack the file manager holds is kept by the
  // cache manager itself.
  bool IsInUse();
  // The bytes the cache made room for in its folder for this entry's file (see
  // CacheManager::MakeRoomFor); a new transfer starts from none.
  std::uint64_t GetRoomMade() const { return iRoomMade; }
  void SetRoomMade(std::uint64_t iBytes) { iRoomMade = iBytes; }
  void SetFlag(unsigned int iFlag, bool bSet) { iFlags = bSet ? (iFlags | iFlag) : (iFlags & ~iFlag); }
  unsigned int GetFlags() const { return iFlags; }

  // Sets or clears complete and stores both.
  void SetProgress(unsigned int iNewProgress, unsigned int iNewTotal, bool bComplete);
  unsigned int GetProgress() const { return iProgress; }
  unsigned int GetTotal() const { return iTotal; }
  // Sets or clears send complete and stores the send progress.
  void SetSendProgress(int iNewProgress, bool bComplete);
  void SetSendTotal(int iNewTotal) { iSendTotal = iNewTotal; }
  int GetSendProgress() const { return iSendProgress; }
  int GetSendTotal() const { return iSendTotal; }

  // Closed -1. Available with nothing left to write: -2 after an error, 1 when bLoad is false or
  // the entry is loaded (loading it now when asked), else 0.99. Otherwise -1 without progress, 0
  // without a total, else progress / total, at most 0.99.
  float GetProgressRatio(bool bLoad);
  // 1 when the send is complete; -2 and -1 for error and none; 0 without a total; else at most 0.99.
  float GetSendProgressRatio() const;

  // Header --------------------------------------------------------------------------------------

  unsigned short GetHeaderSize() const { return iHeaderSize; }
  void SetHeaderSize(unsigned short iSize) { iHeaderSize = iSize; }
  unsigned int GetDayStamp() const { return iDayStamp; }
  EngineCore::String const& GetLastModified() const { return sLastModified; }
  EngineCore::String const& GetETag() const { return sETag; }
  EngineCore::String const& GetContentLength() const { return sContentLength; }
  void SetValidators(EngineCore::String const& sNewLastModified, EngineCore::String const& sNewETag,
                     EngineCore::String const& sNewContentLength);

  // True at once for local and temporary entries. Otherwise whether the file begins with "VEC2";
  // the header size becomes 4.
  bool LoadCacheEngineHeader(EngineCore::String const& sFilePath);
  // True at once for local and temporary entries. Otherwise reads and checks the HTTP header of the
  // file, taking its strings, size and day stamp; each failure logs why (category 0) and answers false.
  bool LoadCacheHTTPHeader(EngineCore::String const& sFilePath);
  // The size of the HTTP header UpdateCacheHeader would build now.
  unsigned int ComputeHTTPHeaderSize() const;
  // Builds the HTTP header from the day, the friendly name and the validators and records its size.
  // With bFlush the header and the body go to the file manager's pre-write queue as a whole new
  // file: the first content buffer when it holds bytes, else the body of the file on the disk. False
  // without bFlush or when the file manager refuses; true at once for local and temporary entries.
  bool UpdateCacheHeader(int iDay, bool bFlush);
  // Compares the response's Last-Modified, ETag and Content-Length with the kept ones and keeps the
  // new ones; true when the cached copy is still good (see CacheEntry.cpp). True at once for local
  // and temporary entries.
  bool CheckCacheHeader(EngineCore::String const& sResponseHeaders);

  // Content -------------------------------------------------------------------------------------

  // The first buffer (read and written first) and the last (appended to), or null.
  EngineCore::Buffer* GetReadFileContent();
  EngineCore::Buffer* GetWriteFileContent();
  unsigned int GetContentBufferCount() const { return aContent.GetCount(); }
  EngineCore::Buffer* GetContentBufferAt(unsigned int iIndex) { return aContent[iIndex]; }
  // A new empty buffer of the capacity at the end; null when memory runs out.
  EngineCore::Buffer* AddContentBuffer(unsigned int iCapacity);
  // Keeps only the first buffer, emptied (none stays none).
  void KeepFirstContentBufferEmpty();
  void FreeContentBuffers();
  void FreeContentBufferAt(unsigned int iIndex);
  void LockContent(bool bLock);

  // Queues the first buffer's bytes for the disk when there are any (plain and pack entries only);
  // true while something is left to write or being written.
  bool WriteFile();
  // A failed transfer's file goes: at once when no write of it is queued, else once the file manager
  // has written it (FinishDiscard, which progress queries call).
  void DiscardFile();
  void FinishDiscard();

  // Hands an available entry with nothing left to write to the file manager: a pack is opened and
  // registered, a plain file preloaded. False while that is not done (or failed: a pack in error).
  bool LoadFile();
  // The first buffer's bytes go to the pre-write queue (appended behind what the file holds when
  // the progress is not 0): false when the previous write is still queued.
  bool WriteThrough();

  // The header size of "VWC2" bytes read from a file's start: at least the fixed part, at most 254,
  // within the bytes read, and closed by 0x0A. False when it is none of these.
  static bool ParseHTTPHeaderSize(unsigned char const* pHead, unsigned int iRead, unsigned int& iSize);

private:
  void CopyFrom(CacheEntry const& other);
  void BuildHTTPHeader(int iDay, EngineCore::Buffer& oHeader) const;
  // Hands the bytes to the file manager as the entry's next write (appended or replacing the file);
  // false while the previous one is queued or without a file manager.
  bool QueueWrite(EngineCore::Buffer const& oData, bool bAppend);
  bool IsWriteQueued();

  EngineCore::String sPath;
  EngineCore::String sFriendlyName;
  unsigned int iFlags;
  unsigned short iKind;
  unsigned int iDayStamp;
  unsigned short iHeaderSize;
  EngineCore::String sLastModified;
  EngineCore::String sETag;
  EngineCore::String sContentLength;
  EngineCore::Array<EngineCore::Buffer*> aContent;  // owned; the first goes to the disk first
  EngineCore::FileManager::FileEntry* pPrewrite;    // ours while idle, the file manager's while queued
  Platform::CriticalSection oLock;                  // guards aContent
  unsigned int iProgress;
  unsigned int iTotal;
  int iSendProgress;
  int iSendTotal;
  bool bWriteQueued;  // the pre-write record was handed to the file manager and not yet seen done
  std::uint64_t iRoomMade = 0;
};

}  // namespace Veldra::ClientCore
