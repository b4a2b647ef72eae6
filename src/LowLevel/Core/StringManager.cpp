#include "LowLevel/Core/StringManager.h"

namespace Veldra::EngineCore {

// Constructed before, and destroyed after, every ordinary global object, since any of them may hold
// Strings.
StringManager StringManager::oTheStringManager __attribute__((init_priority(101)));

namespace {

template <typename Block, MemoryCategory N, typename Range>
char* TakeFromPool(Pool<Block, N>& pool, unsigned int blocks, Range& range) {
  // A pool that could not be made stays unmade and is tried again at the next request.
  if (pool.GetSize() == 0) {
    if (!pool.Create(blocks)) return nullptr;
    // A new pool hands out its nodes in address order: the first item lies in the first node, whose
    // start is no further before it than a node's size.
    auto* first = reinterpret_cast<char*>(pool.New());
    auto start = reinterpret_cast<std::uintptr_t>(first) - sizeof(typename Pool<Block, N>::Node);
    range.iEnd.store(start + std::uintptr_t(blocks + 1) * sizeof(typename Pool<Block, N>::Node),
                     std::memory_order_release);
    range.iFirst.store(start, std::memory_order_release);
    return first;
  }
  return reinterpret_cast<char*>(pool.New());
}

template <typename Block, MemoryCategory N>
bool GiveToPool(Pool<Block, N>& pool, char* buffer) {
  return pool.Delete(reinterpret_cast<Block*>(buffer));
}

}  // namespace

StringManager::StringManager() = default;

StringManager::~StringManager() {
  oPool16.Destroy();
  oPool32.Destroy();
  oPool64.Destroy();
}

char* StringManager::GetBuffer(unsigned int size) {
  char* buffer = nullptr;
  int poolClass = ClassOf(size);
  if (poolClass >= 0 && !aFull[poolClass].load(std::memory_order_relaxed)) {
    Platform::CriticalSectionLock lock(oLock);
    if (poolClass == 0) buffer = TakeFromPool(oPool16, 8192, aRanges[0]);
    else if (poolClass == 1) buffer = TakeFromPool(oPool32, 4096, aRanges[1]);
    else buffer = TakeFromPool(oPool64, 2048, aRanges[2]);
    bool full = poolClass == 0 ? oPool16.GetSize() && oPool16.IsFull()
              : poolClass == 1 ? oPool32.GetSize() && oPool32.IsFull()
                               : oPool64.GetSize() && oPool64.IsFull();
    if (full) aFull[poolClass].store(true, std::memory_order_relaxed);
  }
  if (!buffer) AllocArray<kMemoryCategoryStrings>(size, buffer);
  return buffer;
}

void StringManager::ReleaseBuffer(unsigned int size, char*& buffer) {
  if (size == 0 || !buffer) return;
  // A pool's range is set before it hands out its first buffer, and that buffer reached the caller
  // after it: a buffer outside every range is a counted block, never a pool's.
  if (size > 64 || !InSomePool(buffer)) {
    FreeArray(buffer);
    return;
  }
  Platform::CriticalSectionLock lock(oLock);
  // Smallest class first: a string that shrank in place still finds the pool its block came from,
  // since the smaller pools refuse an address outside their own blocks.
  int poolClass = -1;
  if (size <= 16 && GiveToPool(oPool16, buffer)) poolClass = 0;
  else if (size <= 32 && GiveToPool(oPool32, buffer)) poolClass = 1;
  else if (size <= 64 && GiveToPool(oPool64, buffer)) poolClass = 2;
  bool taken = poolClass >= 0;
  if (taken) aFull[poolClass].store(false, std::memory_order_relaxed);
  if (!taken) FreeArray(buffer);
  buffer = nullptr;
}

unsigned int StringManager::GetPoolUsedCount(unsigned int blockSize) {
  Platform::CriticalSectionLock lock(oLock);
  switch (blockSize) {
    case 16: return oPool16.GetCount();
    case 32: return oPool32.GetCount();
    case 64: return oPool64.GetCount();
    default: return 0;
  }
}

}  // namespace Veldra::EngineCore
