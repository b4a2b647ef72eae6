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
#include <cstring>

#include "LowLevel/Core/CountedBlockSource.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

class XMLNodePool final : public CountedBlockSource {
public:
  // In front of every object: the pool its block belongs to, or none for a heap block. Eight bytes
  // keep the object at the alignment of the pointers it holds.
  static constexpr unsigned int kPrefixBytes = 8;

  // A new pool held by its maker; none when memory runs out.
  static XMLNodePool* Create();
  // The maker lets go: the pool goes now when no block of it is out, else with its last block.
  // The blocks abandoned to it are counted off first, all together.
  void Release();
  // Blocks of this pool handed out and not yet freed.
  unsigned int GetBlockCount() const { return iBlocksOut; }

  // Whether an object of Allocate, or a counted block, lies in this pool.
  bool HoldsObject(void const* object) const {
    XMLNodePool const* owner;
    std::memcpy(&owner, static_cast<char const*>(object) - kPrefixBytes, sizeof owner);
    return owner == this;
  }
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
  // out. Counting it is the caller's. Inline with Take, as a parse makes its objects by the
  // hundred thousand.
  static void* Allocate(unsigned int size) {
    unsigned int blockBytes = BlockBytes(size);
    XMLNodePool* pool = tCurrentPool;
    if (!pool || blockBytes / 8 >= kSizeClasses) return AllocateFromHeap(blockBytes);
    void* block = pool->Take(blockBytes);
    if (!block) return nullptr;
    std::memcpy(block, &pool, sizeof pool);
    return static_cast<char*>(block) + kPrefixBytes;
  }
  // Gives back a block of Allocate with the same size; the object in it is already destroyed.
  static void Free(void* object, unsigned int size);
  // The same for the typed allocators of XMLNode and XMLAttr: each object counted as NewObject
  // counts a heap block of its size, and failed by the allocation test seam in the same way.
  static void* AllocateCounted(unsigned int size) {
    if (SeamFailsBlock()) return nullptr;
    void* object = Allocate(size);
    if (object) CountBlocks(1, size);
    return object;
  }
  static void FreeCounted(void* object, unsigned int size) {
    CountBlocks(0u - 1u, 0u - std::uint64_t(size));
    Free(object, size);
  }

  // Storage for the counted blocks a parse makes for the document (the texts of names and values,
  // the lists of children and attributes) while the parser names this pool as their source: one
  // block of a size class each; none for a block larger than the largest class.
  void* TakeBlock(unsigned int bytes) override;
  void GiveBlock(void* storage, unsigned int bytes) override;
  // The largest counted block TakeBlock places, header included.
  static constexpr unsigned int kLargestBlockBytes = 31 * 8;
  // A counted byte block of `length` bytes (1 to kLargestBlockBytes less the header) in this pool,
  // the block CountedBlock::Allocate makes while the pool is the current source, for the parser's
  // texts, which are made by the hundred thousand; none when the test seam fails it or memory runs
  // out.
  char* TakeBytes(unsigned int length) {
    if (SeamFailsBlock()) return nullptr;
    void* storage = Take((length + CountedBlock::kHeaderBytes + 7u) & ~7u);
    return storage ? static_cast<char*>(StartBlock(storage, length, 1)) : nullptr;
  }

private:
  struct FreeBlock {
    FreeBlock* pNext;
  };
  struct Slab {
    Slab* pNext;
  };
  // Free lists by block size in 8-byte steps; larger objects go to the heap.
  static constexpr unsigned int kSizeClasses = kLargestBlockBytes / 8 + 1;

  XMLNodePool() = default;
  ~XMLNodePool();
  static unsigned int BlockBytes(unsigned int size) { return ((size + 7u) & ~7u) + kPrefixBytes; }
  static void* AllocateFromHeap(unsigned int blockBytes);
  // A block of a size class: the last one freed, else the next bytes of the current slab.
  void* Take(unsigned int blockBytes) {
    FreeBlock*& head = aFree[blockBytes / 8];
    void* block;
    if (head) {
      block = head;
      head = head->pNext;
    } else if (static_cast<unsigned int>(pLimit - pCursor) >= blockBytes) {
      block = pCursor;
      pCursor += blockBytes;
    } else {
      return TakeFromNewSlab(blockBytes);
    }
    ++iBlocksOut;
    return block;
  }
  void* TakeFromNewSlab(unsigned int blockBytes);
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

  static inline thread_local XMLNodePool* tCurrentPool = nullptr;
};

}  // namespace Veldra::EngineCore
