#pragma once
// The physics library's link to the engine: its counted initialisation and close, and the allocation
// hooks through which every block it uses is a counted engine block (Memory's counters include them).
//
// The hooks are installed before the library first allocates, in Init, so that no block it holds ever
// came from another allocator; installing them again (each dynamics manager does) changes nothing.
// ODE's headers stay in the .cpp.

#include <cstddef>

namespace Veldra::EngineCore {

class ODELibrary {
public:
  ODELibrary& operator=(ODELibrary const&) { return *this; }

  // Installs the hooks, then initialises the library for use by the calling thread (collision data
  // included). Counted: every successful Init needs one Close. False when the library refuses.
  static bool Init();
  static void Close();
  // Makes ODEAllocHook, ODEReallocHook and ODEFreeHook the library's memory functions.
  static void InstallAllocHooks();
};

// A counted block of size bytes, 16-byte aligned; null for 0 or when memory runs out.
void* ODEAllocHook(std::size_t size);
// A new counted block with the smaller of the two contents copied (the old block's length is read from
// the block itself), the old block released; null, the old block kept, when memory runs out. A new
// size of 0 releases the old block and answers null.
void* ODEReallocHook(void* block, std::size_t oldSize, std::size_t newSize);
// Releases a block of ODEAllocHook by the length stored in it; the size the library passes is not
// trusted. Nothing for null.
void ODEFreeHook(void* block, std::size_t size = 0);

}  // namespace Veldra::EngineCore
