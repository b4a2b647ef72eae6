#pragma once
// The process-wide allocator of string buffers. Requests of up to 16, 32 and 64 bytes come from three
// fixed pools (8192, 4096 and 2048 blocks, each made at its first request); longer requests, and
// requests whose pool is full, get a counted heap block of exactly the size asked. One lock guards
// the pools, so strings may be made and released on any thread; a buffer that lies in no pool's
// blocks is released without it, as the heap (or the block's source) does its own locking.

#include <atomic>
#include <cstdint>

#include "LowLevel/Core/Pool.h"
#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {

class StringManager {
public:
  struct MemoryBlock16 { char aBytes[16]; };
  struct MemoryBlock32 { char aBytes[32]; };
  struct MemoryBlock64 { char aBytes[64]; };

  StringManager();
  ~StringManager();
  StringManager(StringManager const&) = delete;
  StringManager& operator=(StringManager const&) = delete;

  static StringManager* GetInstance() { return &oTheStringManager; }

  // A buffer of at least `size` bytes; null only when a heap request fails.
  char* GetBuffer(unsigned int size);
  // Whether GetBuffer would look for a buffer of this size in a pool: false when no pool serves the
  // size or the pool was full at its last request. Then GetBuffer makes a counted byte block, which
  // a caller may as well make itself.
  bool MayServeFromPool(unsigned int size) const {
    int poolClass = ClassOf(size);
    return poolClass >= 0 && !aFull[poolClass].load(std::memory_order_relaxed);
  }
  // Gives a buffer back and nulls the caller's pointer. `size` may be smaller than the size the
  // buffer was obtained with, but never of a larger size class. Nothing for size 0 or null.
  void ReleaseBuffer(unsigned int size, char*& buffer);
  void DumpStatistics() {}

  // Blocks handed out by the pool of the given block size (16, 32 or 64); for tests and reports.
  unsigned int GetPoolUsedCount(unsigned int blockSize);
  // Whether a buffer of this manager lies in one of its pools; any other is a counted block
  // (Memory.h), which its holder may account for itself. Takes no lock. Inline: a document that
  // goes asks it for every text it holds.
  bool InSomePool(char const* buffer) const {
    auto address = reinterpret_cast<std::uintptr_t>(buffer);
    for (PoolRange const& range : aRanges) {
      std::uintptr_t first = range.iFirst.load(std::memory_order_acquire);
      if (first && address >= first && address < range.iEnd.load(std::memory_order_acquire)) return true;
    }
    return false;
  }

  static StringManager oTheStringManager;

private:
  // The address range of each pool's node block, set as the pool is made and kept for the process:
  // a buffer outside all three never came from a pool.
  struct PoolRange {
    std::atomic<std::uintptr_t> iFirst{0};
    std::atomic<std::uintptr_t> iEnd{0};
  };
  // The pool's index for a buffer of `size` bytes, or -1 for a size no pool serves.
  static int ClassOf(unsigned int size) { return size <= 16 ? 0 : size <= 32 ? 1 : size <= 64 ? 2 : -1; }

  Platform::CriticalSection oLock;
  PoolRange aRanges[3];
  // Set, under the lock, while a pool has no free buffer: a request of its size then goes straight
  // to the heap without the lock (a parse's hundreds of thousands of texts once the pools are
  // taken). Read without the lock; a buffer freed meanwhile is at worst missed by one request.
  std::atomic<bool> aFull[3] = {};
  Pool<MemoryBlock16, kMemoryCategoryStrings> oPool16;
  Pool<MemoryBlock32, kMemoryCategoryStrings> oPool32;
  Pool<MemoryBlock64, kMemoryCategoryStrings> oPool64;
};

}  // namespace Veldra::EngineCore
