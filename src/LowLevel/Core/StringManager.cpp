#include "LowLevel/Core/StringManager.h"

namespace Veldra::EngineCore {

// Constructed before, and destroyed after, every ordinary global object, since any of them may hold
// Strings.
StringManager StringManager::oTheStringManager __attribute__((init_priority(101)));

namespace {

template <typename Block, MemoryCategory N>
char* TakeFromPool(Pool<Block, N>& pool, unsigned int blocks) {
  // A pool that could not be made stays unmade and is tried again at the next request.
  if (pool.GetSize() == 0 && !pool.Create(blocks)) return nullptr;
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
  Platform::CriticalSectionLock lock(oLock);
  char* buffer = nullptr;
  if (size <= 16) buffer = TakeFromPool(oPool16, 8192);
  else if (size <= 32) buffer = TakeFromPool(oPool32, 4096);
  else if (size <= 64) buffer = TakeFromPool(oPool64, 2048);
  if (!buffer) AllocArray<kMemoryCategoryStrings>(size, buffer);
  return buffer;
}

void StringManager::ReleaseBuffer(unsigned int size, char*& buffer) {
  if (size == 0 || !buffer) return;
  Platform::CriticalSectionLock lock(oLock);
  // Smallest class first: a string that shrank in place still finds the pool its block came from,
  // since the smaller pools refuse an address outside their own blocks.
  bool taken = (size <= 16 && GiveToPool(oPool16, buffer)) || (size <= 32 && GiveToPool(oPool32, buffer)) ||
               (size <= 64 && GiveToPool(oPool64, buffer));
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
