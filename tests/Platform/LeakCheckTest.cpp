// The sanitizer build's leak check over threads that hold thread-local blocks of a library loaded at
// run time, as Mesa's llvmpipe (through LLVM) gives every drawing program: wherever glibc's block
// lands on the heap, the check runs to its end.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using BlockFunction = void* (*)();

bool SixteenPastAPage(uintptr_t iAddress) { return (iAddress & 0xFFF) == 0x10; }

// A thread that takes the library's block right after a run of heap chunks of the block's size, at
// the moment the next chunk should lie 16 bytes past a page boundary; it keeps its chunks and block
// until released.
class BlockThread {
public:
  explicit BlockThread(BlockFunction pBlockOf) : oThread([this, pBlockOf] { Run(pBlockOf); }) {
    std::unique_lock<std::mutex> oLock(oMutex);
    oChanged.wait(oLock, [this] { return bPlaced; });
  }
  ~BlockThread() {
    {
      std::lock_guard<std::mutex> oLock(oMutex);
      bReleased = true;
    }
    oChanged.notify_all();
    oThread.join();
  }
  uintptr_t Block() const { return iBlock; }

private:
  void Run(BlockFunction pBlockOf) {
    static constexpr int kMaxChunks = 512;
    void* apChunks[kMaxChunks];
    int iChunks = 0;
    void* pBlock = nullptr;
    while (!pBlock && iChunks < kMaxChunks) {
      apChunks[iChunks++] = std::malloc(48);
      if (iChunks < 2) continue;
      uintptr_t iLast = reinterpret_cast<uintptr_t>(apChunks[iChunks - 1]);
      uintptr_t iStep = iLast - reinterpret_cast<uintptr_t>(apChunks[iChunks - 2]);
      if (SixteenPastAPage(iLast + iStep)) pBlock = pBlockOf();
    }
    if (!pBlock) pBlock = pBlockOf();
    std::unique_lock<std::mutex> oLock(oMutex);
    iBlock = reinterpret_cast<uintptr_t>(pBlock);
    bPlaced = true;
    oChanged.notify_all();
    oChanged.wait(oLock, [this] { return bReleased; });
    for (int i = 0; i < iChunks; ++i) std::free(apChunks[i]);
  }

  std::mutex oMutex;
  std::condition_variable oChanged;
  bool bPlaced = false;
  bool bReleased = false;
  uintptr_t iBlock = 0;
  std::thread oThread;
};

// Under AddressSanitizer a heap block lies right after the allocator's 16-byte chunk header, so a
// block that starts a page's first chunk lies 16 bytes past the page boundary; the leak checker
// must not take the chunk header before it for a description of the block (it once did, and its
// thread-stopping tracer died reading from the address it found there).
TEST(LeakCheckTest, ALoadedLibrarysThreadLocalBlockSixteenBytesPastAPageLeavesTheCheckWhole) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "leaks are checked by the sanitizer build";
#else
  void* hModule = dlopen(VOX_THREAD_LOCAL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(hModule, nullptr) << dlerror();
  auto pBlockOf = reinterpret_cast<BlockFunction>(dlsym(hModule, "VoxThreadLocalModuleBlock"));
  ASSERT_NE(pBlockOf, nullptr);
  bool bChecked = false;
  for (int iAttempt = 0; iAttempt < 64 && !bChecked; ++iAttempt) {
    BlockThread oThread(pBlockOf);
    if (!SixteenPastAPage(oThread.Block())) continue;
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    bChecked = true;
  }
  EXPECT_TRUE(bChecked) << "no thread's block landed 16 bytes past a page boundary";
  dlclose(hModule);
#endif
}

}  // namespace
