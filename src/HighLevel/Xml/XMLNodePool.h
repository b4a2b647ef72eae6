#pragma once
// Storage for the nodes and attributes of one document. A parse makes hundreds of thousands of them
// and the document frees them all together, so they are carved from a few large slabs instead of
// taking a heap block each. The typed allocators of XMLNode and XMLAttr (their ObjectBlock forms, at
// the end of XMLNode.h and XMLAttr.h) still count every object in the engine's allocation counters
// as a block of its own size, and the allocation test seam fails it as it would a heap block: the
// counters read the same as with one heap block per object. The texts and lists a parse makes for
// the document are placed here too, as counted blocks of a source (CountedBlockSource.h). The slabs
// themselves stay outside the counters, as what they hold is counted block by block.
//
// Each block carries, in front of the object, the pool it came from (none for a block taken from the
// heap), so an object freed anywhere goes back to where it was made, also after it has been moved to
// another document or has outlived its own. A pool lives while its document holds it or while any of
// its blocks is out.
//
// Blocks come from the pool made current on the calling thread by a Scope, which the parser opens for
// the document it reads into; outside a scope, blocks come from the heap. A pool is used by one thread
// at a time, as its document is.

#include <cstdint>

#include "LowLevel/Core/CountedBlockSource.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

class XMLNodePool final : public CountedBlockSource {
public:
  // A new pool held by its maker; none when memory runs out.
  static XMLNodePool* Create();
  // The maker lets go: the pool goes now when no block of it is out, else with its last block.
  // The blocks abandoned to it are counted off first, all together.
  void Release();
  // Blocks of this pool handed out and not yet freed.
  unsigned int GetBlockCount() const { return iBlocksOut; }

  // Whether an object of Allocate, or a counted block, lies in this pool.
  bool HoldsObject(void const* object) const;
  bool HoldsBlock(void const* slots) const { return CountedBlock::GetSource(slots) == this; }
  // A document that goes lets the blocks of this pool go without freeing each: it notes every one
  // here with the bytes the counters hold for it, ending the lifetime of what was in it itself, and
  // then releases the pool. The blocks are never handed out again; Release takes them off the
  // counters and off the blocks out in one step, and the slabs go with the last block still out.
  void Abandon(std::uint64_t iAccountedBytes) {
    ++iAbandoned;
    iAbandonedBytes += iAccountedBytes;
  }

  // Makes a pool current on this thread for its lifetime (none: the heap); scopes nest.
  class Scope {
  public:
    explicit Scope(XMLNodePool* pPool);
    ~Scope();
    Scope(Scope const&) = delete;
    Scope& operator=(Scope const&) = delete;

  private:
    XMLNodePool* pPrevious;
  };

  // Room for an object of `size` bytes, from the current pool or the heap; none when memory runs
  // out. Counting it is the caller's.
  static void* Allocate(unsigned int size);
  // Gives back a block of Allocate with the same size; the object in it is already destroyed.
  static void Free(void* object, unsigned int size);

  // Storage for the counted blocks a parse makes for the document (the texts of names and values,
  // the lists of children and attributes) while the parser names this pool as their source: one
  // block of a size class each; none for a block larger than the largest class.
  void* TakeBlock(unsigned int bytes) override;
  void GiveBlock(void* storage, unsigned int bytes) override;

private:
  struct FreeBlock {
    FreeBlock* pNext;
  };
  struct Slab {
    Slab* pNext;
  };
  // Free lists by block size in 8-byte steps; larger objects go to the heap.
  static constexpr unsigned int kSizeClasses = 32;

  XMLNodePool() = default;
  ~XMLNodePool();
  void* Take(unsigned int blockBytes);
  void Give(void* block, unsigned int blockBytes);
  static void Destroy(XMLNodePool* pPool);

  FreeBlock* aFree[kSizeClasses] = {};
  Slab* pSlabs = nullptr;
  char* pCursor = nullptr;
  char* pLimit = nullptr;
  unsigned int iNextSlabBytes = 0;
  unsigned int iBlocksOut = 0;
  unsigned int iAbandoned = 0;
  std::uint64_t iAbandonedBytes = 0;
  bool bHeld = true;
};

}  // namespace Veldra::EngineCore
