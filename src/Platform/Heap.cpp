/*
 * Passes on two kinds of memory advice: allocator limits for the whole process, and large-page
 * backing for one block.
 */
#include "Platform/Heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace Veldra::Platform {

bool Heap::KeepFreedBlocks(unsigned int iMappedFrom, unsigned int iKept) {
  // Setting either one also ends glibc's own moving of both limits after each freed mapping.
  bool const bMapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(iMappedFrom)) == 1;
  bool const bKept = mallopt(M_TRIM_THRESHOLD, static_cast<int>(iKept)) == 1;
  return bMapped && bKept;
}

bool Heap::PreferLargePages(void* pBlock, std::size_t iSize) {
  constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
  std::uintptr_t const iStart = reinterpret_cast<std::uintptr_t>(pBlock);
  if (!pBlock || iSize > UINTPTR_MAX - iStart) return false;
  // The start rounds up and the end down, so memory outside the block is never advised: 5 MiB
  // starting at 1 MiB gives 2 to 6 MiB, two pieces.
  std::uintptr_t const iFirst = (iStart + kLargePage - 1) & ~(kLargePage - 1);
  std::uintptr_t const iLast = (iStart + iSize) & ~(kLargePage - 1);
  if (iFirst >= iLast) return false;
  return madvise(reinterpret_cast<void*>(iFirst), iLast - iFirst, MADV_HUGEPAGE) == 0;
}

}  // namespace Veldra::Platform
