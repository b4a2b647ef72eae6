#pragma once
// The C heap's policy toward big blocks freed and taken again every frame, as the OpenGL driver does
// with its per-frame work (llvmpipe's bins of a scene, its vertex stages' outputs): by default glibc
// hands such blocks back to the system at each free, and the next frame faults them in anew,
// zero-filled, page by page; how often depends on where the blocks happen to lie. And the backing of
// big blocks that are filled once and then kept: faulting fresh memory in page by page is what filling
// them costs most.

#include <cstddef>

namespace Veldra::Platform {

class Heap {
public:
  // Blocks under iMappedFrom bytes come from the heap (at or above it, a mapping of their own), and up
  // to iKept freed bytes at the heap's top stay with the program. False when the C library keeps its
  // own policy (another allocator, as the sanitizers' is).
  static bool KeepFreedBlocks(unsigned int iMappedFrom, unsigned int iKept);
  // Asks for the block's whole 2 MiB pieces to be backed by large pages where the system lets a program
  // ask (transparent huge pages in "madvise" mode): filling each then takes one fault instead of 512.
  // Nothing is touched; false when the system takes no such advice.
  static bool PreferLargePages(void* pBlock, std::size_t iSize);
};

}  // namespace Veldra::Platform
