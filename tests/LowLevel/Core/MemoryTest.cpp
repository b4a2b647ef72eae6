/*
 * Exercises the counted allocator by watching how the global block count and byte total move
 * around each operation. A CounterDelta made before the allocations gives the change since then,
 * and FailAllocations makes chosen requests fail so that error paths can be run on demand. Array
 * and byte blocks are accounted with 4 extra bytes for their element count, single objects with
 * their bare size. Helper types count their constructor and destructor runs in static members that
 * outlast a test, so tests reset them before relying on them.
 */
#include "LowLevel/Core/Memory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "LowLevel/Core/CountedBlockSource.h"
#include "Support/MemoryBaseline.h"
#include "Support/OneBlockSource.h"

using namespace Veldra::EngineCore;
using Veldra::Testing::CounterDelta;
using Veldra::Testing::OneBlockSource;

namespace {

struct Record12 {
  int a, b, c;
};

struct Constructed {
  static inline int sConstructed = 0;
  static inline int sDestroyed = 0;
  Constructed() { ++sConstructed; }
  ~Constructed() { ++sDestroyed; }
  double aPayload[3];
};

// The virtual destructor lets a release through any pointer type reach the most derived one; each
// level counts its own run.
struct Base {
  virtual ~Base() { ++sBaseDestroyed; }
  static inline int sBaseDestroyed = 0;
};

struct Derived : Base {
  ~Derived() override { ++sDerivedDestroyed; }
  static inline int sDerivedDestroyed = 0;
};

class MemoryTest : public Veldra::Testing::MemoryBaselineTest {};

TEST_F(MemoryTest, CountedBlocksAccountSlotsPlusCountWord) {
  Record12* records = nullptr;
  CounterDelta delta;
  ASSERT_TRUE(AllocArray(3, records));
  EXPECT_EQ(delta.Count(), 1);
  // Three slots of 12 bytes plus the 4-byte count: 36 + 4 = 40.
  EXPECT_EQ(delta.Size(), 40);
  EXPECT_EQ(CountedBlock::GetCount(records), 3u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(records) % 16, 0u) << "slots keep 16-byte alignment";
  EXPECT_TRUE(FreeArray(records));
  // FreeArray clears the caller's pointer, which is what makes the repeated release below harmless
  // and lets it return false.
  EXPECT_EQ(records, nullptr);
  EXPECT_EQ(delta.Count(), 0);
  EXPECT_EQ(delta.Size(), 0);
  EXPECT_FALSE(FreeArray(records)) << "second release of the same owner does nothing";

  char* bytes = nullptr;
  ASSERT_TRUE(AllocArray(10, bytes));
  EXPECT_EQ(delta.Size(), 14);
  FreeArray(bytes);
}

TEST_F(MemoryTest, BlocksPlacedInASourceAreCountedFailedAndFreedAsHeapBlocks) {
  OneBlockSource source;
  CounterDelta delta;
  // While this scope lives, new blocks are offered to the source first. It holds one block at a
  // time, and IsOut tells whether that storage is taken.
  CountedBlockSource::Scope scope(&source);
  void* placed = CountedBlock::Allocate(10, 1);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(source.IsOut());
  EXPECT_EQ(delta.Count(), 1);
  EXPECT_EQ(delta.Size(), 14);
  EXPECT_EQ(CountedBlock::GetCount(placed), 10u);
  // The source is full: the heap serves the next block, and frees it again.
  void* heap = CountedBlock::Allocate(10, 1);
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(delta.Count(), 2);
  // The heap block is freed while the placed one is still out, so Free has to tell where each
  // block came from and must not hand this one to the source.
  CountedBlock::Free(heap, 1);
  EXPECT_TRUE(source.IsOut());
  CountedBlock::Free(placed, 1);
  EXPECT_FALSE(source.IsOut());
  EXPECT_EQ(delta.Count(), 0);
  EXPECT_EQ(delta.Size(), 0);

  Memory::FailAllocations(1);
  // A simulated failure applies even though the source has room.
  EXPECT_EQ(CountedBlock::Allocate(10, 1), nullptr);
  Memory::FailAllocations(0);
  EXPECT_FALSE(source.IsOut()) << "a failed block takes no storage";
  EXPECT_EQ(delta.Count(), 0);

  // Growing a placed block moves it, with its bytes, and frees its storage in the source (here to
  // the heap, as the source has no room for the grown block).
  auto* text = static_cast<char*>(CountedBlock::Allocate(4, 1));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(source.IsOut());
  // Four bytes include the terminator, so the moved text can be compared as a string.
  std::memcpy(text, "abc", 4);
  auto* grown = static_cast<char*>(CountedBlock::Reallocate(text, 1000, 1));
  ASSERT_NE(grown, nullptr);
  EXPECT_FALSE(source.IsOut());
  EXPECT_STREQ(grown, "abc");
  EXPECT_EQ(delta.Count(), 1);
  EXPECT_EQ(delta.Size(), 1004);
  CountedBlock::Free(grown, 1);
}

TEST_F(MemoryTest, EmptyRequestGivesNullWithoutAskingTheHeap) {
  // A non-null starting value shows that the call itself writes the null.
  int* p = reinterpret_cast<int*>(0x10);
  CounterDelta delta;
  Memory::FailAllocations(1);  // would fail if the heap were asked
  EXPECT_TRUE(AllocArray(0, p));
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(delta.Count(), 0);
  EXPECT_FALSE(FreeArray(p));
}

TEST_F(MemoryTest, FailingHeapCountsNothingAndConstructsNothing) {
  CounterDelta delta;
  // Two failures, one for the array and one for the object; the third request then succeeds.
  Memory::FailAllocations(2);
  Record12* records = reinterpret_cast<Record12*>(0x10);
  EXPECT_FALSE(AllocArray(3, records));
  EXPECT_EQ(records, nullptr);

  Constructed::sConstructed = 0;
  Constructed* object = reinterpret_cast<Constructed*>(0x10);
  EXPECT_FALSE(NewObject(object));
  EXPECT_EQ(object, nullptr);
  // The constructor must not run when there is no storage for it.
  EXPECT_EQ(Constructed::sConstructed, 0);
  EXPECT_EQ(delta.Count(), 0);
  EXPECT_EQ(delta.Size(), 0);

  // The simulation ends after the requested number of failures.
  ASSERT_TRUE(NewObject(object));
  DeleteObject(object);
}

TEST_F(MemoryTest, FailureSeamCanLetRequestsThroughFirst) {
  // One failure after two requests let through: a and b succeed, c fails, d succeeds. c stays null
  // and needs no release.
  Memory::FailAllocations(1, 2);
  char *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
  EXPECT_TRUE(AllocArray(4, a));
  EXPECT_TRUE(AllocArray(4, b));
  EXPECT_FALSE(AllocArray(4, c));
  EXPECT_TRUE(AllocArray(4, d));
  FreeArray(a);
  FreeArray(b);
  FreeArray(d);
}

TEST_F(MemoryTest, AccountedSizeThatWouldWrapIsRefused) {
  Record12* records = nullptr;
  CounterDelta delta;
  EXPECT_FALSE(AllocArray(0x20000000u, records));  // 12 x 2^29 + 4 exceeds 32 bits
  EXPECT_EQ(records, nullptr);
  // The product is 0x100010000, whose low 32 bits are 0x10000. Cut to 32 bits it would pass for a
  // modest request of 65536 bytes.
  EXPECT_EQ(CountedCalloc(0x10000u, 0x10001u), nullptr);  // count x size wraps 32 bits
  EXPECT_EQ(delta.Count(), 0);
}

TEST_F(MemoryTest, ConstructingAndDestroyingFormsRunEverySlotOnce) {
  Constructed::sConstructed = Constructed::sDestroyed = 0;
  Constructed* slots = nullptr;
  ASSERT_TRUE(AllocArray(5, slots, true));
  EXPECT_EQ(Constructed::sConstructed, 5);
  EXPECT_TRUE(FreeArray(slots, true));
  EXPECT_EQ(Constructed::sDestroyed, 5);

  // With the flag off neither constructors nor destructors run, so both totals stay at 5.
  // Allocation and release must be given the same flag, or objects would be destroyed without
  // having been built.
  ASSERT_TRUE(AllocArray(5, slots, false));
  EXPECT_EQ(Constructed::sConstructed, 5);
  FreeArray(slots, false);
  EXPECT_EQ(Constructed::sDestroyed, 5);
}

struct Word4 {
  unsigned int a;
};
// Three padding bytes follow a, and the test expects them to be zeroed along with the fields.
struct BytePair8 {
  unsigned char a;
  unsigned int b;
};
struct WordPair8 {
  unsigned int a, b;
};
struct Triple12 {
  unsigned char a, b;
  unsigned short c;
  unsigned int d, e;
};

TEST(MemoryElementRoutinesTest, ZeroTheWholeRecordAndNothingPastIt) {
  struct Case {
    char const* pName;
    std::size_t iSize;
    // Lambdas without captures convert to this plain function pointer, which lets routines with
    // different parameter types share one table.
    void* (*pRun)(void*);
    bool bAnswersAddress;
  };
  Case const aCases[] = {
      {"ClearWord4", 4, [](void* p) -> void* { return ClearWord4(static_cast<Word4*>(p)); }, true},
      {"ClearPair8 of a byte", 8, [](void* p) -> void* { return ClearPair8(static_cast<BytePair8*>(p)); }, true},
      {"ClearPair8 of a word", 8, [](void* p) -> void* { return ClearPair8(static_cast<WordPair8*>(p)); }, true},
      {"ResetPair8", 8, [](void* p) -> void* { ResetPair8(static_cast<BytePair8*>(p)); return nullptr; }, false},
      {"ClearTriple12", 12, [](void* p) -> void* { return ClearTriple12(static_cast<Triple12*>(p)); }, true},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    // The buffer is longer than the largest record and filled with a non-zero pattern. After an
    // 8-byte clear, bytes 0 to 7 must be zero and 8 to 15 must still hold 0xAB.
    alignas(8) unsigned char aBytes[16];
    std::memset(aBytes, 0xAB, sizeof aBytes);
    void* pAnswer = c.pRun(aBytes);
    if (c.bAnswersAddress) EXPECT_EQ(pAnswer, static_cast<void*>(aBytes));
    for (std::size_t i = 0; i < sizeof aBytes; ++i) EXPECT_EQ(aBytes[i], i < c.iSize ? 0 : 0xAB) << "byte " << i;
  }
}

TEST_F(MemoryTest, ObjectsAreCountedWithTheirTypeSize) {
  CounterDelta delta;
  Constructed* object = nullptr;
  ASSERT_TRUE(NewObject(object));
  EXPECT_EQ(delta.Count(), 1);
  // A single object has no count word, so nothing is added to its size.
  EXPECT_EQ(delta.Size(), int(sizeof(Constructed)));
  DeleteObject(object);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(delta.Size(), 0);
  DeleteObject(object);  // null: nothing
  EXPECT_EQ(delta.Count(), 0);

  // A polymorphic object runs its most derived destructor.
  Derived* derived = nullptr;
  ASSERT_TRUE(NewObject(derived));
  // Reset after construction, so that only the release below is counted. The derived destructor
  // runs first and the base one follows it.
  Base::sBaseDestroyed = Derived::sDerivedDestroyed = 0;
  DeleteObject(derived);
  EXPECT_EQ(Derived::sDerivedDestroyed, 1);
  EXPECT_EQ(Base::sBaseDestroyed, 1);
}

TEST_F(MemoryTest, ByteHooks) {
  CounterDelta delta;
  auto* p = static_cast<char*>(CountedMalloc(10));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(delta.Size(), 14);
  std::memcpy(p, "0123456789", 10);

  // Shrinking copies the first bytes and accounts the new block only.
  auto* q = static_cast<char*>(CountedRealloc(p, 4));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::string(q, 4), "0123");
  // Still one block: the old one was released after its bytes were copied. From here on p is
  // dangling and q is the owner.
  EXPECT_EQ(delta.Count(), 1);
  EXPECT_EQ(delta.Size(), 8);

  // A failing heap leaves the old block valid and counted.
  Memory::FailAllocations(1);
  EXPECT_EQ(CountedRealloc(q, 100), nullptr);
  EXPECT_EQ(std::string(q, 4), "0123");
  EXPECT_EQ(delta.Size(), 8);

  // Growing from null is an allocation; 0 bytes only releases.
  EXPECT_EQ(CountedRealloc(q, 0), nullptr);
  // Resizing to 0 bytes released q, so the null returned here is not a failure, unlike the one
  // above.
  EXPECT_EQ(delta.Count(), 0);
  EXPECT_EQ(CountedMalloc(0), nullptr);
  auto* r = static_cast<char*>(CountedRealloc(nullptr, 6));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(delta.Size(), 10);
  CountedFree(r);

  auto* z = static_cast<unsigned char*>(CountedCalloc(3, 4));
  ASSERT_NE(z, nullptr);
  // 3 * 4 bytes plus the 4-byte count.
  EXPECT_EQ(delta.Size(), 16);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(z[i], 0);
  CountedFree(z);
  CountedFree(nullptr);
  EXPECT_EQ(delta.Count(), 0);
}

TEST_F(MemoryTest, CountersStayExactUnderConcurrentUse) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 5000; ++i) {
        char* p = nullptr;
        // Sizes cycle from 1 to 97 bytes. Each block is released by the thread that made it, so
        // the counters must end where they began however the threads interleave.
        AllocArray(unsigned(1 + i % 97), p);
        FreeArray(p);
      }
    });
  }
  for (auto& t : threads) t.join();
}

// Blocks made on threads that then end, and released on another thread: the counts stay exact while
// the threads run, once they have ended, and after the release; the same holds for threads started
// later (which may take over the ended threads' bookkeeping).
TEST_F(MemoryTest, CountsOutliveTheThreadsThatMadeTheBlocks) {
  constexpr int kThreads = 8, kBlocks = 200;
  for (int iRound = 0; iRound < 2; ++iRound) {
    SCOPED_TRACE(iRound);
    CounterDelta delta;
    // Sized before the threads start, and each thread appends only to its own list, so no lock is
    // needed.
    std::vector<std::vector<char*>> blocks(kThreads);
    std::atomic<int> made{0};
    std::atomic<bool> release{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kBlocks; ++i) {
          char* p = nullptr;
          ASSERT_TRUE(AllocArray(unsigned(1 + i), p));
          blocks[t].push_back(p);
        }
        // Tells the main thread that this one has made its blocks. The thread then waits, so that
        // the first count is taken while all of them are still alive.
        ++made;
        while (!release) std::this_thread::yield();
      });
    }
    while (made < kThreads) std::this_thread::yield();
    // Each thread makes blocks of 1 to 200 bytes, 20100 in total, plus 200 count words of 4 bytes:
    // 20900 per thread, 167200 for eight.
    int const iBytes = kThreads * (kBlocks * (kBlocks + 1) / 2 + 4 * kBlocks);
    EXPECT_EQ(delta.Count(), kThreads * kBlocks);
    EXPECT_EQ(delta.Size(), iBytes);
    release = true;
    for (auto& t : threads) t.join();
    // Checked again after the join, because the end of a thread must not lose what it had counted.
    EXPECT_EQ(delta.Count(), kThreads * kBlocks);
    EXPECT_EQ(delta.Size(), iBytes);
    for (auto& list : blocks) {
      for (char*& p : list) FreeArray(p);
    }
    EXPECT_EQ(delta.Count(), 0);
    EXPECT_EQ(delta.Size(), 0);
  }
}

TEST(MemoryInterfaceTest, DiagnosticInterfaceIsInert) {
  Memory::RegisterCategory(kMemoryCategoryGeneral, "General");
  Memory::RegisterCategory(kMemoryCategoryAI, "AI");
  // Registering a category stores nothing that can be read back: the name stays null and the
  // totals stay 0.
  EXPECT_EQ(Memory::GetCategoryName(kMemoryCategoryGeneral), nullptr);
  EXPECT_EQ(Memory::GetMaxAllocCount(), 0u);
  EXPECT_EQ(Memory::GetMaxAllocSize(), 0u);
  EXPECT_EQ(Memory::GetCategoryCount(), 0u);
  EXPECT_EQ(Memory::GetCategoryName(kMemoryCategoryAI), nullptr);
  EXPECT_EQ(Memory::GetCategoryAllocSize(kMemoryCategoryStrings), 0u);
}

}  // namespace
