#include "External/Ode/ODELibrary.h"

#include <ode/ode.h>

#include <cstdint>

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// The counted block charges its 32-bit length word to the counters; a request that would not fit it
// is refused.
bool FitsCountedBlock(std::size_t size) { return size <= 0xFFFFFFFFu - 4u; }

}  // namespace

void* ODEAllocHook(std::size_t size) {
  if (size == 0 || !FitsCountedBlock(size)) return nullptr;
  return CountedMalloc(static_cast<unsigned int>(size));
}

void* ODEReallocHook(void* block, std::size_t oldSize, std::size_t newSize) {
  if (newSize == 0) {
    CountedFree(block);
    return nullptr;
  }
  if (!FitsCountedBlock(newSize)) return nullptr;
  return CountedRealloc(block, static_cast<unsigned int>(newSize));
}

void ODEFreeHook(void* block, std::size_t) { CountedFree(block); }

void ODELibrary::InstallAllocHooks() {
  dSetAllocHandler(&ODEAllocHook);
  dSetReallocHandler(&ODEReallocHook);
  dSetFreeHandler(&ODEFreeHook);
}

bool ODELibrary::Init() {
  InstallAllocHooks();
  if (!dInitODE2(0)) return false;
  if (!dAllocateODEDataForThread(dAllocateMaskAll)) {
    dCloseODE();
    return false;
  }
  return true;
}

void ODELibrary::Close() { dCloseODE(); }

}  // namespace Veldra::EngineCore
