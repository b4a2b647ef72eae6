/*
 * Carves blocks for XML objects out of malloc'd slabs and recycles them through free lists kept by
 * size. An object's block starts with a prefix naming its pool, null for a heap block, so Free can
 * route it without being told where it came from. A pool outlives Release while blocks are still
 * out, and the Give that returns the last one destroys it.
 */
#include "HighLevel/Xml/XMLNodePool.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// Slabs start small, so a document of a few nodes costs little, and double up to this size.
constexpr unsigned int kFirstSlabBytes = 4096;
constexpr unsigned int kLargestSlabBytes = 64u << 10;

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
  // Abandoned blocks do not come back through Give, so they leave the count here; otherwise it
  // could not reach zero.
  if (iAbandoned) {
    UncountDropped(iAbandoned, iAbandonedBytes);
    iBlocksOut -= iAbandoned;
    iAbandoned = 0;
    iAbandonedBytes = 0;
  }
  bHeld = false;
  if (iBlocksOut == 0) Destroy(this);
}

XMLNodePool::Scope::Scope(XMLNodePool* pPool) : pPrevious(tCurrentPool) { tCurrentPool = pPool; }

// Putting the previous pool back lets scopes nest, provided they end in reverse order.
XMLNodePool::Scope::~Scope() { tCurrentPool = pPrevious; }

void* XMLNodePool::AllocateFromHeap(unsigned int blockBytes) {
  void* block = std::malloc(blockBytes);
  if (!block) return nullptr;
  SetOwner(block, nullptr);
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

void* XMLNodePool::TakeFromNewSlab(unsigned int blockBytes) {
  unsigned int slabBytes = iNextSlabBytes ? iNextSlabBytes : kFirstSlabBytes;
  auto* slab = static_cast<Slab*>(std::malloc(slabBytes));
  if (!slab) return nullptr;
  slab->pNext = pSlabs;
  pSlabs = slab;
  // What was left of the previous slab is too small for this block; it stays unused.
  pCursor = reinterpret_cast<char*>(slab) + kPrefixBytes;
  pLimit = reinterpret_cast<char*>(slab) + slabBytes;
  // Slabs run 4096, 8192, 16384, 32768, then 65536 bytes from there on.
  iNextSlabBytes = slabBytes < kLargestSlabBytes ? slabBytes * 2 : kLargestSlabBytes;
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
  // This may free the pool itself, so no member may be touched afterwards.
  if (--iBlocksOut == 0 && !bHeld) Destroy(this);
}

void* XMLNodePool::TakeBlock(unsigned int bytes) {
  if (bytes == 0 || bytes > kLargestBlockBytes) return nullptr;
  return Take((bytes + 7u) & ~7u);
}

// `bytes` must round to the same size as in TakeBlock: 13 and 16 both go to list 2, 17 to list 3.
void XMLNodePool::GiveBlock(void* storage, unsigned int bytes) { Give(storage, (bytes + 7u) & ~7u); }

}  // namespace Veldra::EngineCore
