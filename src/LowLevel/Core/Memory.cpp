#include "LowLevel/Core/Memory.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "LowLevel/Core/CountedBlockSource.h"

namespace Veldra::EngineCore {

// The counters are updated by every thread that allocates, at every allocation, so each thread keeps
// its own net counts in a slot that only it writes (plain loads and stores, no locked instruction);
// the getters add every slot to the totals of the threads that have ended. A thread's slot is folded
// into those totals when the thread ends, under the lock the getters take, so the sum is exact
// whenever no allocation is under way, also for blocks released by another thread than the one that
// made them (its slot goes below zero, with the counters' own wrap-around).
std::atomic<unsigned int> Memory::iAllocCount{0};
std::atomic<std::uint64_t> Memory::iAllocSize{0};
unsigned int Memory::iMaxAllocCount = 0;
unsigned int Memory::iMaxAllocSize = 0;

namespace {

constexpr std::size_t kCountedHeader = CountedBlock::kHeaderBytes;
constexpr unsigned int kAccountedHeader = CountedBlock::kAccountedHeaderBytes;

std::atomic<unsigned int> sFailAfter{0};

// Every slot ever made, in use or free for the next thread; slots are never given back to the
// heap, so the list only grows to the largest number of threads alive at once.
std::mutex sSlotsLock;
MemoryThreadCounts* sSlots = nullptr;

// Set once the thread's slot has been folded in: what the thread still allocates while it ends
// goes to the totals directly.
thread_local bool tEnded = false;

MemoryThreadCounts* AcquireSlot() {
  std::lock_guard<std::mutex> oLock(sSlotsLock);
  MemoryThreadCounts* pSlot = sSlots;
  while (pSlot && pSlot->bInUse) pSlot = pSlot->pNext;
  if (!pSlot) {
    pSlot = new (std::nothrow) MemoryThreadCounts;
    if (!pSlot) return nullptr;
    pSlot->pNext = sSlots;
    sSlots = pSlot;
  }
  pSlot->bInUse = true;
  return pSlot;
}

}  // namespace

// Folds the thread's slot into the totals when the thread ends.
struct MemoryThreadEnd {
  MemoryThreadCounts* pSlot = nullptr;
  ~MemoryThreadEnd() {
    Memory::tCounts = nullptr;
    tEnded = true;
    if (!pSlot) return;
    std::lock_guard<std::mutex> oLock(sSlotsLock);
    Memory::FoldThreadCounts(pSlot->iCount.exchange(0, std::memory_order_relaxed),
                             pSlot->iSize.exchange(0, std::memory_order_relaxed));
    pSlot->bInUse = false;
  }
};

void Memory::FoldThreadCounts(unsigned int iCount, std::uint64_t iSize) {
  iAllocCount.fetch_add(iCount, std::memory_order_relaxed);
  iAllocSize.fetch_add(iSize, std::memory_order_relaxed);
}

__attribute__((noinline)) void Memory::CountWithoutSlot(unsigned int iBlocks, std::uint64_t iBytes) {
  if (!tEnded) {
    static thread_local MemoryThreadEnd tEnd;
    tEnd.pSlot = AcquireSlot();
    tCounts = tEnd.pSlot;
    if (tCounts) {
      Count(iBlocks, iBytes);
      return;
    }
  }
  FoldThreadCounts(iBlocks, iBytes);
}

unsigned int Memory::GetAllocCount() {
  std::lock_guard<std::mutex> oLock(sSlotsLock);
  unsigned int iTotal = iAllocCount.load(std::memory_order_relaxed);
  for (MemoryThreadCounts* pSlot = sSlots; pSlot; pSlot = pSlot->pNext) iTotal += pSlot->iCount.load(std::memory_order_relaxed);
  return iTotal;
}

std::uint64_t Memory::GetAllocSize() {
  std::lock_guard<std::mutex> oLock(sSlotsLock);
  std::uint64_t iTotal = iAllocSize.load(std::memory_order_relaxed);
  for (MemoryThreadCounts* pSlot = sSlots; pSlot; pSlot = pSlot->pNext) iTotal += pSlot->iSize.load(std::memory_order_relaxed);
  return iTotal;
}

void Memory::FailAllocations(unsigned int iCount, unsigned int iAfter) {
  sFailAfter.store(iAfter, std::memory_order_relaxed);
  sFailCount.store(iCount, std::memory_order_relaxed);
}

bool Memory::SimulatedFailureCounting() {
  unsigned int after = sFailAfter.load(std::memory_order_relaxed);
  while (after > 0) {
    if (sFailAfter.compare_exchange_weak(after, after - 1, std::memory_order_relaxed)) return false;
  }
  unsigned int count = sFailCount.load(std::memory_order_relaxed);
  while (count > 0) {
    if (sFailCount.compare_exchange_weak(count, count - 1, std::memory_order_relaxed)) return true;
  }
  return false;
}

void* Memory::AllocateAccounted(std::size_t heapBytes, unsigned int accountedBytes) {
  if (SimulatedFailure()) return nullptr;
  void* block = std::malloc(heapBytes);
  if (!block) return nullptr;
  Count(1, accountedBytes);
  return block;
}

void* Memory::ReallocateAccounted(void* block, std::size_t heapBytes, unsigned int oldAccountedBytes,
                                  unsigned int newAccountedBytes) {
  if (SimulatedFailure()) return nullptr;
  void* moved = std::realloc(block, heapBytes);
  if (!moved) return nullptr;
  Count(0, std::uint64_t(newAccountedBytes) - std::uint64_t(oldAccountedBytes));
  return moved;
}

void Memory::FreeAccounted(void* block, unsigned int accountedBytes) {
  Count(0u - 1u, 0u - std::uint64_t(accountedBytes));
  std::free(block);
}

void* Memory::OptimizedMalloc(unsigned int size, MemoryCategory, char const*, unsigned int) {
  return AllocateAccounted(size, size);
}

void Memory::OptimizedFree(void* block, unsigned int size) { FreeAccounted(block, size); }

namespace {

thread_local CountedBlockSource* tSource = nullptr;

// The header's first word names the source a block was placed in; none for a heap block.
CountedBlockSource* SourceOf(void const* base) {
  CountedBlockSource* source;
  std::memcpy(&source, base, sizeof source);
  return source;
}


}  // namespace

CountedBlockSource::Scope::Scope(CountedBlockSource* pSource) : pPrevious(tSource) { tSource = pSource; }

CountedBlockSource::Scope::~Scope() { tSource = pPrevious; }

void CountedBlockSource::UncountDropped(unsigned int iBlocks, std::uint64_t iBytes) {
  Memory::Count(0u - iBlocks, 0u - iBytes);
}

void* CountedBlock::Allocate(unsigned int count, std::size_t elementSize) {
  // The counters are 32-bit: a block whose accounted size does not fit them is refused.
  std::uint64_t accounted = std::uint64_t(count) * elementSize + kAccountedHeader;
  if (count == 0 || accounted > 0xFFFFFFFFull) return nullptr;
  std::size_t physical = std::size_t(accounted) - kAccountedHeader + kCountedHeader;
  CountedBlockSource* source = tSource;
  if (source && physical <= 0xFFFFFFFFu) {
    // The seam fails the block before the source is asked, as it fails a heap request.
    if (Memory::SimulatedFailure()) return nullptr;
    void* base = source->TakeBlock(static_cast<unsigned int>(physical));
    if (!base) {
      base = std::malloc(physical);
      if (!base) return nullptr;
      source = nullptr;
    }
    Memory::Count(1, accounted);
    return CountedBlock::WriteHeader(base, source, count);
  }
  void* base = Memory::AllocateAccounted(physical, static_cast<unsigned int>(accounted));
  if (!base) return nullptr;
  return CountedBlock::WriteHeader(base, nullptr, count);
}

void* CountedBlock::Reallocate(void* slots, unsigned int count, std::size_t elementSize) {
  std::uint64_t accounted = std::uint64_t(count) * elementSize + kAccountedHeader;
  if (count == 0 || accounted > 0xFFFFFFFFull) return nullptr;
  unsigned int oldCount = GetCount(slots);
  if (SourceOf(static_cast<unsigned char*>(slots) - kCountedHeader)) {
    // Storage of a source cannot be resized in place: the block moves (to the current source, if
    // any, else to the heap).
    void* moved = Allocate(count, elementSize);
    if (!moved) return nullptr;
    std::memcpy(moved, slots, std::size_t(oldCount < count ? oldCount : count) * elementSize);
    Free(slots, elementSize);
    return moved;
  }
  auto oldAccounted = static_cast<unsigned int>(std::uint64_t(oldCount) * elementSize + kAccountedHeader);
  auto* base = static_cast<unsigned char*>(
      Memory::ReallocateAccounted(static_cast<unsigned char*>(slots) - kCountedHeader,
                                  std::size_t(accounted) - kAccountedHeader + kCountedHeader, oldAccounted,
                                  static_cast<unsigned int>(accounted)));
  if (!base) return nullptr;
  unsigned char* moved = base + kCountedHeader;
  std::memcpy(moved - 4, &count, 4);
  return moved;
}

void CountedBlock::Free(void* slots, std::size_t elementSize) {
  unsigned int count = GetCount(slots);
  auto accounted = static_cast<unsigned int>(std::uint64_t(count) * elementSize + kAccountedHeader);
  unsigned char* base = static_cast<unsigned char*>(slots) - kCountedHeader;
  if (CountedBlockSource* source = SourceOf(base)) {
    Memory::Count(0u - 1u, 0u - std::uint64_t(accounted));
    source->GiveBlock(base, accounted - kAccountedHeader + kCountedHeader);
    return;
  }
  Memory::FreeAccounted(base, accounted);
}

void* CountedMalloc(unsigned int n) {
  if (n == 0) return nullptr;
  return CountedBlock::Allocate(n, 1);
}

void* CountedCalloc(unsigned int count, unsigned int size) {
  std::uint64_t n = std::uint64_t(count) * size;
  if (n > 0xFFFFFFFFull) return nullptr;  // the product would wrap: refuse rather than under-allocate
  void* p = CountedMalloc(static_cast<unsigned int>(n));
  if (p) std::memset(p, 0, std::size_t(n));
  return p;
}

void* CountedRealloc(void* p, unsigned int n) {
  if (n == 0) {
    CountedFree(p);
    return nullptr;
  }
  void* q = CountedMalloc(n);
  if (!q) return nullptr;  // the old block stays valid and counted
  if (p) {
    std::memcpy(q, p, std::min(CountedBlock::GetCount(p), n));
    CountedBlock::Free(p, 1);
  }
  return q;
}

void CountedFree(void* p) {
  if (p) CountedBlock::Free(p, 1);
}

}  // namespace Veldra::EngineCore
