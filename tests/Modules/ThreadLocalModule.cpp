// A library that tests load at run time, holding thread-local data as drivers loaded at run time
// do: glibc gives such a library's thread-local block to each thread from the heap, on the thread's
// first use of it. The block is 48 bytes, so that the heap serves it from its 64-byte chunks.

namespace {

thread_local unsigned char aBlock[48];

}  // namespace

// The calling thread's block (allocated by this call if it is the thread's first).
extern "C" __attribute__((visibility("default"))) void* VoxThreadLocalModuleBlock() { return aBlock; }
