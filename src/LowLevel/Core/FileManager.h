#pragma once
// The one place that knows where files come from besides the disk: the registered game packs (asked
// newest first), a pre-load cache of whole files in memory, and the worker thread
// "FileManagerThread" that reads files ahead of need (pre-load), writes them behind the main thread
// (pre-write) and keeps streamed files supplied with chunks.
//
// Threads: every public operation runs on the main thread; the worker only runs Run. The worker
// starts on the first pre-load, pre-write or stream request. Results cross between the threads
// through two done flags: the worker works on the front request (front pre-write) only while its
// flag is clear and sets it when done; Update, once per frame, consumes the result, takes the front
// element off and clears the flag. The pre-load cache is the main thread's alone.
//
// An idle worker sleeps until the main thread gives it something to do (a request, a pre-write, a
// stream, or a done flag cleared by Update). It looks again every millisecond only while something
// may move without telling it: a stream is being supplied, a pre-write still waits for its filler, or
// a pre-load waits for the pre-write of its name.
//
// Locks: the main-side and worker-side pack-list locks (taken together, in that order, to change the
// list), the request, pre-write and stream locks, and innermost the packs' read lock. The worker's
// stream pass asks the packs under the stream lock, so nothing takes the stream lock while it holds a
// pack-list lock. A streamed File's own lock is only tried by the worker.
//
// The pre-load cache holds at most 64 entries and 64 MiB of data, evicting the oldest entry first;
// files above 4.5 MiB are never cached. A pre-load waits while a pre-write of the same name is queued.

#include <atomic>
#include <cstdio>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Queue.h"
#include "LowLevel/Core/StaticString.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Thread.h"

namespace Veldra::EngineCore {

class File;
class PakFile;

class FileManager : public Thread {
public:
  // A whole file in the pre-load cache, or a file waiting in the pre-write queue.
  struct FileEntry {
    String sName;
    Buffer oData;
    // The data is valid. A pre-write entry is written once its filler sets this (SetReady).
    std::atomic<unsigned int> iReady{0};
    unsigned int iAppend = 0;           // a pre-write appends to the file instead of replacing it
    unsigned char iDoneOrInvalid = 0;   // cache: invalidated; pre-write: written (kept entries)
    unsigned char iKeptByCaller = 0;    // the caller owns the entry: not freed after writing
    unsigned char iWriteFailed = 0;     // the last write of this entry did not reach the disk

    void SetReady(bool bReady) { iReady.store(bReady ? 1u : 0u, std::memory_order_release); }
    bool IsReady() const { return iReady.load(std::memory_order_acquire) != 0; }
  };

  static constexpr unsigned int kPreloadBudget = 67108864;  // bytes of data the cache may hold
  static constexpr unsigned int kQueueSize = 64;            // cache entries, requests, pre-writes
  static constexpr unsigned int kChunkSize = 4718592;       // largest cached file, stream chunk
  static constexpr unsigned int kPieceSize = 262144;        // the worker's disk reads
  static constexpr unsigned int kMaxNameLength = 1024;      // names the worker reads, terminator included

  using WorkerName = StaticString<kMaxNameLength>;

  FileManager();
  // Stops the worker and waits for it, writes the ready pre-writes it had not reached, destroys every
  // registered pack and frees every entry still cached or queued (kept ones included).
  ~FileManager() override;

  // Packs ------------------------------------------------------------------------------------------

  // Appends the pack (the newest is asked first) and empties the pre-load cache, whose files may now
  // come from it. False for a null pack or when the list cannot grow. A registered pack that is
  // closed or destroyed leaves the kernel's file manager (KernelSettings) by itself.
  bool AddPakFile(PakFile* pPack);
  // Take the pack off the list without destroying it; false when it is not there.
  bool RemovePakFile(PakFile* pPack);
  bool RemovePakFileAt(unsigned int iIndex);
  // With true, destroys every registered pack; with false, does nothing.
  void RemoveAllPakFile(bool bDestroy);
  PakFile* GetPakFileAt(unsigned int iIndex);
  unsigned int GetPakFileCount();
  // Asks the packs from the newest to the oldest. A pack with a friendly name F is asked only for a
  // name that contains "F/", and then for what follows it (which the older packs are asked for as
  // well). On success the name becomes the name inside the pack that answered.
  bool OpenFileInPackFile(String& sName, Buffer& oTarget, unsigned int& iSize, unsigned int iOffset,
                          unsigned int iCount);
  // The first non-zero CRC-32 a pack keeps for the name, in the same order; 0 when none.
  unsigned int GetCRCInPackFile(String const& sName);

  // Pre-load cache (main thread) -------------------------------------------------------------------

  // Queues the name for the worker. True when it is queued already; false when 64 requests wait.
  bool PreloadFile(String const& sName);
  bool IsFilePreloading(String const& sName);
  // The newest entry of that name that is ready and valid; failing that the oldest of that name; null.
  FileEntry* GetPreloadedFile(String const& sName);
  // Replaces the target's data by the entry's bytes from iOffset on, at most iCount of them (all
  // with 0). False when no ready, valid entry exists or the offset lies past its data.
  bool OpenFileInPrecache(String const& sName, Buffer& oTarget, unsigned int iOffset, unsigned int iCount);
  void InvalidateEntry(String const& sName);
  // Puts a whole file in the cache, evicting the oldest entries while it does not fit. A length of 0
  // leaves an entry that is not ready. False for a length above 4.5 MiB or when memory runs out.
  bool PushEntry(String const& sName, unsigned int iLength, void const* pData);
  bool CloseFile(String const& sName) { return true; }

  // Pre-write queue (main thread) ------------------------------------------------------------------

  // Queues a new entry of that name, not ready; the caller fills its data (GetPrewroteFile) and sets
  // it ready. True when one of that name is queued already; false for an empty name, a full queue or
  // an entry that cannot be made.
  bool PrewriteFile(String const& sName);
  // Queues an entry the caller keeps; its done flag is cleared now and set once it was written (its
  // write-failed flag then tells whether the write reached the disk). False for a null entry, one
  // that is not kept by its caller, or a full queue.
  bool AddPrewriteFile(FileEntry* pEntry);
  // The newest queued entry of that name, or null.
  FileEntry* GetPrewroteFile(String const& sName);
  bool IsFilePrewriting(String const& sName);

  // Streams (main thread) --------------------------------------------------------------------------

  // Reserves a whole chunk in the file's data and has the worker append the next chunks to it.
  bool AddStreamFile(File* pFile);
  bool RemoveStreamFile(File* pFile);
  bool RemoveStreamFileAt(unsigned int iIndex);
  void RemoveAllStreamFile(bool bFreeMemory);

  // Frame (main thread) ----------------------------------------------------------------------------

  // Hands a finished pre-load to the cache and takes a written pre-write off the queue.
  void Update();

  unsigned int GetPreloadBudget() const { return iPreloadBudget; }
  unsigned int GetPreloadedFileCount() const { return oPreloadCache.GetCount(); }

protected:
  unsigned int Run() override;

private:
  void StartWorker();
  bool PopEntry();
  void EmptyPreloadCache();
  static void FreeEntry(FileEntry*& pEntry);
  // Writes the entry's data to its name; warns (category 3) and marks the entry when that fails.
  static bool WriteEntry(FileEntry& oEntry);

  // Wakes the worker; it only sleeps when nothing is left for it.
  void WakeWorker() { oWake.Notify(); }

  // Worker side. Each answers whether its work is held up by something that gives no signal, so
  // that the worker looks again shortly instead of sleeping.
  bool ProcessAsyncRead();
  bool ProcessAsyncWrite();
  bool ProcessAsyncStream();
  bool ReadFromDisk(char const* pName);
  bool ReadFromPacks(WorkerName const& sName);
  // Appends the next disk bytes of a stream; false when the file gave nothing.
  bool AppendFromDisk(File& oFile, String const& sDiskPath, unsigned int iRoom);

  unsigned int iPreloadBudget;  // 64 MiB less the data held by the cache's entries
  Queue<FileEntry*> oPreloadCache;   // oldest first
  Queue<FileEntry*> oPrewriteQueue;
  Queue<String> oPreloadRequests;
  Array<File*> aStreams;
  Array<PakFile*> aPakFiles;  // in the order of registration
  Buffer oReadBuffer;     // what the worker read for the front request
  Buffer oScratchBuffer;  // what the pack reader reads through on the worker

  Mutex oPakListLock;        // main side
  Mutex oWorkerPakListLock;  // worker side
  Mutex oRequestLock;
  Mutex oPrewriteLock;
  Mutex oStreamLock;

  std::atomic<bool> bReadDone;
  std::atomic<bool> bWriteDone;
  std::atomic<bool> bStop;
  Thread::Signal oWake;
};

}  // namespace Veldra::EngineCore

// Plain file reads shared with the pack reader and the download cache. _FSIZE: the size of an open
// file (seeking to its end and back), 0 for a null file. _FREAD: reads like fread from the given
// offset from the start.
extern "C" unsigned int _FSIZE(std::FILE* pFile);
extern "C" std::size_t _FREAD(void* pTarget, std::size_t iElementSize, std::size_t iCount, std::FILE* pFile,
                              unsigned int iOffset);
