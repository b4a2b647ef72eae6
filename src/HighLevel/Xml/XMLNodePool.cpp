#include "HighLevel/Xml/XMLNodePool.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLNode.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// In front of every object: the pool its block belongs to, or none for a heap block. Eight bytes
// keep the object at the alignment of the pointers it holds.
constexpr unsigned int kPrefixBytes = 8;
// Slabs start small, so a document of a few nodes costs little, and double up to this size.
constexpr unsigned int kFirstSlabBytes = 4096;
constexpr unsigned int kLargestSlabBytes = 64u << 10;

thread_local XMLNodePool* tCurrentPool = nullptr;

unsigned int BlockBytes(unsigned int size) { return ((size + 7u) & ~7u) + kPrefixBytes; }

XMLNodePool* OwnerOf(void const* block) {
  XMLNodePool* pool;
  std::memcpy(&pool, block, sizeof pool);
  return pool;
}

void SetOwner(void* block, XMLNodePool* pool) { std::memcpy(block, &pool, sizeof pool); }

}  // namespace

XMLNodePool* XMLNodePool::Create() {
  void* storage = std::malloc(sizeof(XMLNodePool));
  return storage ? ::new (storage) XMLNodePool : nullptr;
}

void XMLNodePool::Destroy(XMLNodePool* pPool) {
  pPool->~XMLNodePool();
  std::free(pPool);
}

XMLNodePool::~XMLNodePool() {
  while (pSlabs) {
    Slab* next = pSlabs->pNext;
    std::free(pSlabs);
    pSlabs = next;
  }
}

void XMLNodePool::Release() {
  if (iAbandoned) {
    UncountDropped(iAbandoned, iAbandonedBytes);
    iBlocksOut -= iAbandoned;
    iAbandoned = 0;
    iAbandonedBytes = 0;
  }
  bHeld = false;
  if (iBlocksOut == 0) Destroy(this);
}

bool XMLNodePool::HoldsObject(void const* object) const {
  return OwnerOf(static_cast<char const*>(object) - kPrefixBytes) == this;
}

XMLNodePool::Scope::Scope(XMLNodePool* pPool) : pPrevious(tCurrentPool) { tCurrentPool = pPool; }

XMLNodePool::Scope::~Scope() { tCurrentPool = pPrevious; }

void* XMLNodePool::Allocate(unsigned int size) {
  unsigned int blockBytes = BlockBytes(size);
  XMLNodePool* pool = tCurrentPool;
  void* block = nullptr;
  if (pool && blockBytes / 8 < kSizeClasses) {
    block = pool->Take(blockBytes);
  } else {
    pool = nullptr;
    block = std::malloc(blockBytes);
  }
  if (!block) return nullptr;
  SetOwner(block, pool);
  return static_cast<char*>(block) + kPrefixBytes;
}

void XMLNodePool::Free(void* object, unsigned int size) {
  void* block = static_cast<char*>(object) - kPrefixBytes;
  if (XMLNodePool* pool = OwnerOf(block)) {
    pool->Give(block, BlockBytes(size));
  } else {
    std::free(block);
  }
}

void* XMLNodePool::Take(unsigned int blockBytes) {
  FreeBlock*& head = aFree[blockBytes / 8];
  if (head) {
    FreeBlock* block = head;
    head = block->pNext;
    ++iBlocksOut;
    return block;
  }
  if (static_cast<unsigned int>(pLimit - pCursor) < blockBytes) {
    unsigned int slabBytes = iNextSlabBytes ? iNextSlabBytes : kFirstSlabBytes;
    auto* slab = static_cast<Slab*>(std::malloc(slabBytes));
    if (!slab) return nullptr;
    slab->pNext = pSlabs;
    pSlabs = slab;
    // What was left of the previous slab is too small for this block; it stays unused.
    pCursor = reinterpret_cast<char*>(slab) + kPrefixBytes;
    pLimit = reinterpret_cast<char*>(slab) + slabBytes;
    iNextSlabBytes = slabBytes < kLargestSlabBytes ? slabBytes * 2 : kLargestSlabBytes;
  }
  void* block = pCursor;
  pCursor += blockBytes;
  ++iBlocksOut;
  return block;
}

void XMLNodePool::Give(void* block, unsigned int blockBytes) {
  FreeBlock*& head = aFree[blockBytes / 8];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->pNext = head;
  head = freed;
  if (--iBlocksOut == 0 && !bHeld) Destroy(this);
}

void* XMLNodePool::TakeBlock(unsigned int bytes) {
  if (bytes == 0 || bytes > (kSizeClasses - 1) * 8) return nullptr;
  return Take((bytes + 7u) & ~7u);
}

void XMLNodePool::GiveBlock(void* storage, unsigned int bytes) { Give(storage, (bytes + 7u) & ~7u); }

// Each object is counted as NewObject counts a heap block of its size, and may be failed by the
// allocation test seam in the same way.
void* ObjectBlock<XMLNode>::Allocate() {
  if (Memory::SimulatedFailure()) return nullptr;
  void* object = XMLNodePool::Allocate(sizeof(XMLNode));
  if (object) Memory::Count(1, sizeof(XMLNode));
  return object;
}

void ObjectBlock<XMLNode>::Free(void* object) {
  Memory::Count(0u - 1u, 0u - std::uint64_t(sizeof(XMLNode)));
  XMLNodePool::Free(object, sizeof(XMLNode));
}

void* ObjectBlock<XMLAttr>::Allocate() {
  if (Memory::SimulatedFailure()) return nullptr;
  void* object = XMLNodePool::Allocate(sizeof(XMLAttr));
  if (object) Memory::Count(1, sizeof(XMLAttr));
  return object;
}

void ObjectBlock<XMLAttr>::Free(void* object) {
  Memory::Count(0u - 1u, 0u - std::uint64_t(sizeof(XMLAttr)));
  XMLNodePool::Free(object, sizeof(XMLAttr));
}

}  // namespace Veldra::EngineCore
