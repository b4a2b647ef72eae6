#pragma once
// The engine allocator and its typed forms. Every engine heap block passes through Memory and is
// counted in two process-wide counters: live allocations and their bytes, as the allocating code
// accounts them (a counted block is accounted as its slots plus its 4-byte count word).
//
// Counted block: the 32-bit slot count sits directly in front of the first slot. The physical header
// is 16 bytes (the block's source, CountedBlockSource.h, then the count word) so that the slots keep
// the heap's 16-byte alignment; the counters still account 4 bytes of header, as every caller does.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Veldra::EngineCore {

// The area an allocation belongs to. A compile-time label only: containers carry it as their last
// template argument, nothing stores it and no counter exists per category.
using MemoryCategory = unsigned char;

enum : MemoryCategory {
  kMemoryCategoryGeneral = 0,
  kMemoryCategoryAI = 11,
  kMemoryCategoryAnimation = 12,
  kMemoryCategoryDynamics = 13,
  kMemoryCategoryNavigation = 16,
  kMemoryCategorySceneSectors = 18,
  kMemoryCategorySound = 20,
  kMemoryCategoryStrings = 21,
  kMemoryCategoryTerrain = 22,
};

class CountedBlock;
class CountedBlockSource;
struct MemoryThreadEnd;
template <typename T> class ObjectBlock;

// One thread's net counts, written by that thread only.
struct MemoryThreadCounts {
  std::atomic<unsigned int> iCount{0};
  std::atomic<std::uint64_t> iSize{0};
  MemoryThreadCounts* pNext = nullptr;
  bool bInUse = false;
};

class Memory {
public:
  Memory& operator=(Memory const&) { return *this; }

  static unsigned int GetAllocCount();
  // Bytes, in 64 bits: a 32-bit count would wrap above 4 GiB.
  static std::uint64_t GetAllocSize();
  static unsigned int GetMaxAllocCount() { return 0; }
  static unsigned int GetMaxAllocSize() { return 0; }
  static unsigned int GetCategoryCount() { return 0; }
  static char const* GetCategoryName(MemoryCategory) { return nullptr; }
  static unsigned int GetCategoryAllocSize(MemoryCategory) { return 0; }
  static unsigned int GetCategoryMaxAllocSize(MemoryCategory) { return 0; }
  static unsigned int GetCategoryAllocCount(MemoryCategory) { return 0; }
  static unsigned int GetCategoryMaxAllocCount(MemoryCategory) { return 0; }

  // Diagnostic hooks of the interface; nothing is tracked per category, so they do nothing.
  static void RegisterCategory(MemoryCategory, char const*) {}
  static void AddDeviceAlloc(MemoryCategory, unsigned int) {}
  static void RemoveDeviceAlloc(MemoryCategory, unsigned int) {}
  static void AddStaticAlloc(MemoryCategory, unsigned int) {}
  static void RemoveStaticAlloc(MemoryCategory, unsigned int) {}
  static void DumpMemoryLeaks() {}
  static void DumpAllocsToFileStart(char const*) {}
  static void DumpAllocsToFileStop() {}
  static void SynchronizeDataCache() {}
  static void SynchronizeDataCacheRange(void const*, unsigned int) {}

  // Test seam: after `iAfter` more successful heap requests, the next `iCount` requests fail as an
  // exhausted heap would. FailAllocations(0) ends the simulation.
  static void FailAllocations(unsigned int iCount, unsigned int iAfter = 0);

private:
  friend class CountedBlock;
  friend class CountedBlockSource;
  template <typename T> friend class ObjectBlock;

  // Asks the C heap for `size` bytes and counts them; null (nothing counted) on failure.
  static void* OptimizedMalloc(unsigned int size, MemoryCategory category, char const* file, unsigned int line);
  // Uncounts `size` bytes and one allocation, then frees. Never called with null.
  static void OptimizedFree(void* block, unsigned int size);
  // Counted-block variants: `heapBytes` are requested, `accountedBytes` are counted.
  static void* AllocateAccounted(std::size_t heapBytes, unsigned int accountedBytes);
  static void FreeAccounted(void* block, unsigned int accountedBytes);
  // Inline, as it runs at every allocation: one load while no failure is being simulated.
  static bool SimulatedFailure() {
    return sFailCount.load(std::memory_order_relaxed) != 0 && SimulatedFailureCounting();
  }
  static bool SimulatedFailureCounting();
  // Grows or shrinks a block in place where the heap can, counting the difference in bytes; null
  // (the old block kept and counted as it was) on failure.
  static void* ReallocateAccounted(void* block, std::size_t heapBytes, unsigned int oldAccountedBytes,
                                   unsigned int newAccountedBytes);
  // Adds to the calling thread's counts (blocks and bytes, in wrap-around arithmetic). Inline, as
  // every allocation and release counts itself; a thread's first count makes its slot.
  static void Count(unsigned int iBlocks, std::uint64_t iBytes) {
    MemoryThreadCounts* pCounts = tCounts;
    if (__builtin_expect(pCounts == nullptr, 0)) {
      CountWithoutSlot(iBlocks, iBytes);
      return;
    }
    pCounts->iCount.store(pCounts->iCount.load(std::memory_order_relaxed) + iBlocks, std::memory_order_relaxed);
    pCounts->iSize.store(pCounts->iSize.load(std::memory_order_relaxed) + iBytes, std::memory_order_relaxed);
  }
  static void CountWithoutSlot(unsigned int iBlocks, std::uint64_t iBytes);
  // Adds an ended thread's counts to the totals.
  static void FoldThreadCounts(unsigned int iCount, std::uint64_t iSize);
  friend struct MemoryThreadEnd;

  // The totals of the counts of threads that have ended; the live threads keep theirs apart and
  // the getters add them up.
  static std::atomic<unsigned int> iAllocCount;
  static std::atomic<std::uint64_t> iAllocSize;
  static unsigned int iMaxAllocCount;
  static unsigned int iMaxAllocSize;
  // The calling thread's slot, none until its first count; the test seam's remaining failures.
  static inline thread_local MemoryThreadCounts* tCounts = nullptr;
  static inline std::atomic<unsigned int> sFailCount{0};
};

// Counted blocks, untyped: the typed forms below and the byte-block hooks are built on these.
class CountedBlock {
public:
  // The physical header in front of the slots, and what the counters charge for it.
  static constexpr std::size_t kHeaderBytes = 16;
  static constexpr unsigned int kAccountedHeaderBytes = 4;

  // A block of `count` slots of `elementSize` bytes; null when the heap fails or when the accounted
  // size would not fit the 32-bit counters. `count` must not be 0.
  static void* Allocate(unsigned int count, std::size_t elementSize);
  // The block moved (or grown in place) to `count` slots, its first slots' bytes kept; null, with
  // the old block kept, when the heap fails or the size would not fit the counters. Accounted as
  // releasing the old block and allocating the new one.
  static void* Reallocate(void* slots, unsigned int count, std::size_t elementSize);
  static void Free(void* slots, std::size_t elementSize);
  static unsigned int GetCount(void const* slots) {
    unsigned int count;
    std::memcpy(&count, static_cast<unsigned char const*>(slots) - 4, 4);
    return count;
  }
  // The source the block was placed in (CountedBlockSource.h), none for a heap block.
  static CountedBlockSource* GetSource(void const* slots) {
    CountedBlockSource* source;
    std::memcpy(&source, static_cast<unsigned char const*>(slots) - kHeaderBytes, sizeof source);
    return source;
  }
  // What the counters hold for the block: its slots and the 4-byte count word.
  static std::uint64_t GetAccountedSize(void const* slots, std::size_t elementSize) {
    return std::uint64_t(GetCount(slots)) * elementSize + kAccountedHeaderBytes;
  }

private:
  friend class CountedBlockSource;
  // Writes the header at the start of `storage` and answers the first slot.
  static unsigned char* WriteHeader(void* storage, CountedBlockSource* source, unsigned int count) {
    auto* base = static_cast<unsigned char*>(storage);
    std::memcpy(base, &source, sizeof source);
    unsigned char* slots = base + kHeaderBytes;
    std::memcpy(slots - 4, &count, 4);
    return slots;
  }
};

// Element routines: construct, destroy and assign one element by its kind. Plain elements (trivial
// types) are neither constructed nor destroyed; every kind is moved by byte copy.
template <typename T>
inline void ConstructElements(T* p, unsigned int count) {
  if constexpr (!std::is_trivially_default_constructible_v<T>) {
    for (unsigned int i = 0; i < count; ++i) ::new (static_cast<void*>(p + i)) T;
  }
}

template <typename T>
inline void DestroyElements(T* p, unsigned int count) {
  if constexpr (!std::is_trivially_destructible_v<T>) {
    for (unsigned int i = 0; i < count; ++i) p[i].~T();
  }
}

template <typename T>
inline void MoveElementBytes(T* dst, T const* src, unsigned int count) {
  if (count) std::memmove(static_cast<void*>(dst), static_cast<void const*>(src), std::size_t(count) * sizeof(T));
}

// Element routines of the small records whose empty state is all zero bits, run in place as their
// default construction: each zeroes the whole record (padding too) and nothing past it, and the Clear
// forms answer the record's address. The shapes: one 32-bit member (ClearWord4); a first member of 8
// or 32 bits, then a 32-bit one (ClearPair8, ResetPair8); two 8-bit, one 16-bit and two 32-bit members
// (ClearTriple12).
template <typename R>
inline R* ClearWord4(R* p) {
  static_assert(sizeof(R) == 4 && std::is_trivially_copyable_v<R>, "a record of one 32-bit member");
  std::memset(static_cast<void*>(p), 0, sizeof(R));
  return p;
}

template <typename R>
inline R* ClearPair8(R* p) {
  static_assert(sizeof(R) == 8 && std::is_trivially_copyable_v<R>, "a record of two members in 8 bytes");
  std::memset(static_cast<void*>(p), 0, sizeof(R));
  return p;
}

template <typename R>
inline void ResetPair8(R* p) {
  static_assert(sizeof(R) == 8 && std::is_trivially_copyable_v<R>, "a record of two members in 8 bytes");
  std::memset(static_cast<void*>(p), 0, sizeof(R));
}

template <typename R>
inline R* ClearTriple12(R* p) {
  static_assert(sizeof(R) == 12 && std::is_trivially_copyable_v<R>, "a record of five members in 12 bytes");
  std::memset(static_cast<void*>(p), 0, sizeof(R));
  return p;
}

// Placement construction: nothing for a null address.
template <typename T, typename... Args>
inline void PlacementNew(T* p, Args&&... args) {
  if (p) ::new (static_cast<void*>(p)) T(std::forward<Args>(args)...);
}

template <typename T>
inline void PlacementDestroy(T* p) {
  if (p) p->~T();
}

// AllocArray: a counted block of n slots into `p`. n = 0 gives null and success without asking the
// heap; failure gives null and false, nothing counted. The constructing form constructs every slot.
template <MemoryCategory N = 0, typename T>
inline bool AllocArray(unsigned int n, T*& p) {
  if (n == 0) {
    p = nullptr;
    return true;
  }
  p = static_cast<T*>(CountedBlock::Allocate(n, sizeof(T)));
  return p != nullptr;
}

template <MemoryCategory N = 0, typename T>
inline bool AllocArray(unsigned int n, T*& p, bool construct) {
  if (!AllocArray<N>(n, p)) return false;
  if (construct && p) ConstructElements(p, n);
  return true;
}

// FreeArray: releases the counted block of `p` and nulls it; false when there was none. The
// destroying form first destroys every slot the count word names.
template <typename T>
inline bool FreeArray(T*& p) {
  if (!p) return false;
  CountedBlock::Free(p, sizeof(T));
  p = nullptr;
  return true;
}

template <typename T>
inline bool FreeArray(T*& p, bool destroy) {
  if (!p) return false;
  if (destroy) DestroyElements(p, CountedBlock::GetCount(p));
  return FreeArray(p);
}

template <typename T>
class ObjectBlock {
public:
  static void* Allocate() { return Memory::OptimizedMalloc(sizeof(T), 0, nullptr, 0); }
  static void Free(void* p) { Memory::OptimizedFree(p, sizeof(T)); }
};

// NewObject: allocates, counts and constructs one T; the owner pointer gets it, or null on failure
// (no constructor runs then).
template <typename T, typename... Args>
inline bool NewObject(T*& p, Args&&... args) {
  void* block = ObjectBlock<T>::Allocate();
  p = static_cast<T*>(block);
  if (p) ::new (block) T(std::forward<Args>(args)...);
  return p != nullptr;
}

// DeleteObject: destroys (the most derived destructor, for a polymorphic T), uncounts with the size
// of T, frees and nulls the owner pointer; nothing for null. An object is deleted under the type it
// was created with.
template <typename T>
inline void DeleteObject(T*& p) {
  if (!p) return;
  p->~T();
  ObjectBlock<T>::Free(p);
  p = nullptr;
}

// Byte-block hooks for the decoders and the script VM: counted byte blocks passed by value.
void* CountedMalloc(unsigned int n);
void* CountedCalloc(unsigned int count, unsigned int size);
void* CountedRealloc(void* p, unsigned int n);
void CountedFree(void* p);

}  // namespace Veldra::EngineCore
