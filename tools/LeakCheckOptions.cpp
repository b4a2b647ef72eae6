// The leak checker's settings built into every program of the sanitizer build (CMakeLists.txt), so
// that the tests run alike however they are started. LSAN_OPTIONS still overrides them.
//
// intercept_tls_get_addr=0: GCC 12's LeakSanitizer guesses the bounds of a library's thread-local
// block, when the block starts 16 bytes past a page boundary, from the 16 bytes before it; under
// AddressSanitizer those are the allocator's own chunk header, and the checker then scans from an
// address made of a thread number and a stack number, and dies stopping the threads. The drivers'
// blocks (LLVM's, on every thread that compiles a shader) land there by the heap's layout alone. Not
// watching those blocks only takes roots away from the check: it could report more leaks, never
// hide one.
extern "C" char const* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
