#pragma once

#include <cstdint>

#include "LowLevel/Core/Memory.h"

// Storage for counted blocks (Memory.h) other than the C heap, for a maker of a great many small
// blocks that mostly go together (the texts and lists of a parsed document): it hands them out of
// slabs of its own, which costs far less than a heap request each. A block placed in a source is
// counted, and failed by the test seam, exactly as a heap block of its size is, and goes back to its
// source wherever and whenever it is freed. A source is used by one thread at a time.
//
// The first eight bytes of a counted block's 16-byte header name its source, none for a heap block.

namespace Veldra::EngineCore {

class CountedBlockSource {
public:
  // `bytes` of storage at 8-byte alignment, or none when the source has no room for it (the heap
  // then serves the block).
  virtual void* TakeBlock(unsigned int bytes) = 0;
  // Storage of TakeBlock given back, with the size it was taken with.
  virtual void GiveBlock(void* storage, unsigned int bytes) = 0;

  // Makes a source current for the counted blocks this thread makes, for the scope's lifetime (none:
  // the heap); scopes nest. Growing a block of a source moves it (to the current source, if any).
  // Kept narrow: a block made in a scope and handed to another thread would be freed there into a
  // source its own thread may be using.
  class Scope {
  public:
    explicit Scope(CountedBlockSource* pSource);
    ~Scope();
    Scope(Scope const&) = delete;
    Scope& operator=(Scope const&) = delete;

  private:
    CountedBlockSource* pPrevious;
  };

protected:
  ~CountedBlockSource() = default;
  // For a source that makes a counted block itself, for a maker that asks it directly rather than
  // through the current source: whether the test seam fails this block (ask before taking storage),
  // and then the block in `storage` (TakeBlock's size for it), headed and counted as
  // CountedBlock::Allocate would. The same block, made with fewer steps.
  static bool SeamFailsBlock() { return Memory::SimulatedFailure(); }
  // For a source that also places the objects of typed allocators (ObjectBlock) of its own: counts
  // them as NewObject counts heap blocks of their size.
  static void CountBlocks(unsigned int iBlocks, std::uint64_t iBytes) { Memory::Count(iBlocks, iBytes); }
  void* StartBlock(void* storage, unsigned int count, std::size_t elementSize) {
    Memory::Count(1, std::uint64_t(count) * elementSize + CountedBlock::kAccountedHeaderBytes);
    return CountedBlock::WriteHeader(storage, this, count);
  }
  // For a source that lets blocks go together without each being freed (its storage dropped
  // whole): takes their blocks and accounted bytes off the calling thread's counts in one step, as
  // freeing each would have.
  static void UncountDropped(unsigned int iBlocks, std::uint64_t iBytes);
};

}  // namespace Veldra::EngineCore
