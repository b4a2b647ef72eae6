#include "Platform/Heap.h"

#include <malloc.h>

namespace Veldra::Platform {

bool Heap::KeepFreedBlocks(unsigned int iMappedFrom, unsigned int iKept) {
  // Setting either one also ends glibc's own moving of both limits after each freed mapping.
  bool const bMapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(iMappedFrom)) == 1;
  bool const bKept = mallopt(M_TRIM_THRESHOLD, static_cast<int>(iKept)) == 1;
  return bMapped && bKept;
}

}  // namespace Veldra::Platform
