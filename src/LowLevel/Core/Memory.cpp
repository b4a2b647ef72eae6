#include "LowLevel/Core/Memory.h"

#include <algorithm>
#include <cstdlib>

namespace Veldra::EngineCore {

// Counters are updated from every thread that allocates; relaxed atomics keep them exact without a
// lock, and nothing orders other memory through them.
std::atomic<unsigned int> Memory::iAllocCount{0};
std::atomic<unsigned int> Memory::iAllocSize{0};
unsigned int Memory::iMaxAllocCount = 0;
unsigned int Memory::iMaxAllocSize = 0;

namespace {

constexpr std::size_t kCountedHeader = 16;   // physical header of a counted block
constexpr unsigned int kAccountedHeader = 4; // what the counters charge for it

std::atomic<unsigned int> sFailAfter{0};
std::atomic<unsigned int> sFailCount{0};

}  // namespace

unsigned int Memory::GetAllocCount() { return iAllocCount.load(std::memory_order_relaxed); }

unsigned int Memory::GetAllocSize() { return iAllocSize.load(std::memory_order_relaxed); }

void Memory::FailAllocations(unsigned int iCount, unsigned int iAfter) {
  sFailAfter.store(iAfter, std::memory_order_relaxed);
  sFailCount.store(iCount, std::memory_order_relaxed);
}

bool Memory::SimulatedFailure() {
  if (sFailCount.load(std::memory_order_relaxed) == 0) return false;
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
  iAllocCount.fetch_add(1, std::memory_order_relaxed);
  iAllocSize.fetch_add(accountedBytes, std::memory_order_relaxed);
  return block;
}

void Memory::FreeAccounted(void* block, unsigned int accountedBytes) {
  iAllocCount.fetch_sub(1, std::memory_order_relaxed);
  iAllocSize.fetch_sub(accountedBytes, std::memory_order_relaxed);
  std::free(block);
}

void* Memory::OptimizedMalloc(unsigned int size, MemoryCategory, char const*, unsigned int) {
  return AllocateAccounted(size, size);
}

void Memory::OptimizedFree(void* block, unsigned int size) { FreeAccounted(block, size); }

void* CountedBlock::Allocate(unsigned int count, std::size_t elementSize) {
  // The counters are 32-bit: a block whose accounted size does not fit them is refused.
  std::uint64_t accounted = std::uint64_t(count) * elementSize + kAccountedHeader;
  if (count == 0 || accounted > 0xFFFFFFFFull) return nullptr;
  auto* base = static_cast<unsigned char*>(
      Memory::AllocateAccounted(std::size_t(accounted) - kAccountedHeader + kCountedHeader,
                                static_cast<unsigned int>(accounted)));
  if (!base) return nullptr;
  unsigned char* slots = base + kCountedHeader;
  std::memcpy(slots - 4, &count, 4);
  return slots;
}

void CountedBlock::Free(void* slots, std::size_t elementSize) {
  unsigned int count = GetCount(slots);
  auto accounted = static_cast<unsigned int>(std::uint64_t(count) * elementSize + kAccountedHeader);
  Memory::FreeAccounted(static_cast<unsigned char*>(slots) - kCountedHeader, accounted);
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
