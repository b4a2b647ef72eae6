#include "External/LuaMemoryPools.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Support/LogCapture.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

using Testing::CounterDelta;

constexpr unsigned int kSizes[] = {16, 32, 96, 256};

class LuaMemoryPoolsTest : public Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    ASSERT_TRUE(LuaMemoryPools::Create());
  }
  void TearDown() override {
    LuaMemoryPools::Destroy();
    MemoryBaselineTest::TearDown();
  }

  static std::vector<unsigned int> InUse() {
    std::vector<unsigned int> aCounts;
    for (unsigned int iSize : kSizes) aCounts.push_back(LuaMemoryPools::GetBlocksInUse(iSize));
    return aCounts;
  }

  // Takes every block of the pool of that size.
  static std::vector<void*> Fill(unsigned int iBlockSize) {
    std::vector<void*> aBlocks;
    while (LuaMemoryPools::GetBlocksInUse(iBlockSize) < LuaMemoryPools::GetBlockCount(iBlockSize)) {
      aBlocks.push_back(LuaMemoryPools::Reallocate(iBlockSize, nullptr, 0));
    }
    return aBlocks;
  }
  static void Empty(std::vector<void*> const& aBlocks, unsigned int iBlockSize) {
    for (void* p : aBlocks) LuaMemoryPools::Release(p, iBlockSize);
  }
};

TEST_F(LuaMemoryPoolsTest, MakesFourPoolsOfTheirBlockCountsOnce) {
  EXPECT_EQ(LuaMemoryPools::GetBlockCount(16), 8192u);
  EXPECT_EQ(LuaMemoryPools::GetBlockCount(32), 8192u);
  EXPECT_EQ(LuaMemoryPools::GetBlockCount(96), 8192u);
  EXPECT_EQ(LuaMemoryPools::GetBlockCount(256), 1024u);
  CounterDelta oDelta;
  EXPECT_TRUE(LuaMemoryPools::Create());
  EXPECT_EQ(oDelta.Count(), 0);
}

// Each request goes to the smallest pool whose blocks hold it, above 256 bytes to the heap, and each
// release gives the block back where it came from.
TEST_F(LuaMemoryPoolsTest, HandsOutBlocksBySizeAndTakesThemBack) {
  struct Case {
    std::size_t iRequest;
    int iPool;  // index in kSizes; -1 for the heap
  };
  for (Case oCase : {Case{1, 0}, Case{16, 0}, Case{17, 1}, Case{32, 1}, Case{33, 2}, Case{96, 2}, Case{97, 3},
                     Case{256, 3}, Case{257, -1}, Case{5000, -1}}) {
    SCOPED_TRACE(oCase.iRequest);
    CounterDelta oDelta;
    void* p = LuaMemoryPools::Reallocate(oCase.iRequest, nullptr, 0);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0xAB, oCase.iRequest);
    std::vector<unsigned int> aExpected(4, 0);
    if (oCase.iPool >= 0) aExpected[oCase.iPool] = 1;
    EXPECT_EQ(InUse(), aExpected);
    EXPECT_EQ(oDelta.Count(), oCase.iPool < 0 ? 1 : 0);
    EXPECT_EQ(oDelta.Size(), oCase.iPool < 0 ? int(oCase.iRequest) + 4 : 0);
    LuaMemoryPools::Release(p, oCase.iRequest);
    EXPECT_EQ(InUse(), std::vector<unsigned int>(4, 0));
    EXPECT_EQ(oDelta.Count(), 0);
  }
}

TEST_F(LuaMemoryPoolsTest, GrowingMovesTheBytesToTheLargerPool) {
  auto* p = static_cast<unsigned char*>(LuaMemoryPools::Reallocate(16, nullptr, 0));
  for (int i = 0; i < 16; ++i) p[i] = static_cast<unsigned char>(i);
  auto* q = static_cast<unsigned char*>(LuaMemoryPools::Reallocate(40, p, 16));
  EXPECT_EQ(InUse(), (std::vector<unsigned int>{0, 0, 1, 0}));
  for (int i = 0; i < 16; ++i) EXPECT_EQ(q[i], i);
  auto* r = static_cast<unsigned char*>(LuaMemoryPools::Reallocate(8, q, 40));
  EXPECT_EQ(InUse(), (std::vector<unsigned int>{1, 0, 0, 0}));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r[i], i);
  LuaMemoryPools::Release(r, 8);
}

// A block that fell back to the heap because its pool was full goes back to the heap.
TEST_F(LuaMemoryPoolsTest, AFullPoolFallsBackToTheHeap) {
  std::vector<void*> aBlocks = Fill(32);
  EXPECT_FLOAT_EQ(LuaMemoryPools::GetUsageRatio(), 1.0f);
  CounterDelta oDelta;
  void* p = LuaMemoryPools::Reallocate(20, nullptr, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(oDelta.Count(), 1);
  EXPECT_EQ(oDelta.Size(), 24);
  LuaMemoryPools::Release(p, 20);
  EXPECT_EQ(oDelta.Count(), 0);
  EXPECT_EQ(LuaMemoryPools::GetBlocksInUse(32), 8192u);
  Empty(aBlocks, 32);
}

TEST_F(LuaMemoryPoolsTest, UsageRatioIsTheFullestPoolsShare) {
  EXPECT_EQ(LuaMemoryPools::GetUsageRatio(), 0.0f);
  std::vector<void*> aBlocks;
  for (int i = 0; i < 4096; ++i) aBlocks.push_back(LuaMemoryPools::Reallocate(16, nullptr, 0));
  void* pLarge = LuaMemoryPools::Reallocate(200, nullptr, 0);
  EXPECT_FLOAT_EQ(LuaMemoryPools::GetUsageRatio(), 0.5f);
  Empty(aBlocks, 16);
  EXPECT_FLOAT_EQ(LuaMemoryPools::GetUsageRatio(), 1.0f / 1024.0f);
  LuaMemoryPools::Release(pLarge, 200);
  // Without pools there is nothing in use.
  LuaMemoryPools::Destroy();
  EXPECT_EQ(LuaMemoryPools::GetUsageRatio(), 0.0f);
}

// The VM counts on a shrink never failing, and on a failed growth leaving the old block as it was.
TEST_F(LuaMemoryPoolsTest, TheVMsAllocatorNeverFailsAShrink) {
  std::vector<void*> aBlocks = Fill(256);
  auto* p = static_cast<unsigned char*>(LuaMemoryPools::Allocate(nullptr, nullptr, 0, 600));
  ASSERT_NE(p, nullptr);
  p[0] = 42;
  Memory::FailAllocations(100);
  std::size_t const iHeld = LuaMemoryPools::GetHeldBytes();
  EXPECT_EQ(LuaMemoryPools::Allocate(nullptr, p, 600, 200), p);
  EXPECT_EQ(LuaMemoryPools::GetHeldBytes(), iHeld - 400) << "the kept block counts at its new size";
  EXPECT_EQ(LuaMemoryPools::Allocate(nullptr, p, 600, 900), nullptr);
  EXPECT_EQ(LuaMemoryPools::Allocate(nullptr, nullptr, 0, 300), nullptr);
  Memory::FailAllocations(0);
  EXPECT_EQ(p[0], 42);
  EXPECT_EQ(LuaMemoryPools::Allocate(nullptr, p, 200, 0), nullptr);
  Empty(aBlocks, 256);
  EXPECT_EQ(LuaMemoryPools::GetHeldBytes(), 0u);
}

// What the VM holds may reach the budget and not pass it, whether a block is new or grows; a shrink
// and a release always go through, and whatever is released makes room again.
TEST_F(LuaMemoryPoolsTest, TheBudgetBoundsWhatTheVMHolds) {
  Log::SetWarningCallback(&Testing::RecordWarning);
  Testing::gWarnings.clear();
  LuaMemoryPools::SetBudget(1000);
  void* p = LuaMemoryPools::Allocate(nullptr, nullptr, 0, 600);
  void* q = LuaMemoryPools::Allocate(nullptr, nullptr, 0, 16);
  ASSERT_NE(p, nullptr);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(LuaMemoryPools::GetHeldBytes(), 616u);
  struct Case {
    void* pBlock;
    std::size_t iOld;
    std::size_t iNew;
    bool bServed;
  };
  // One block larger than the whole budget is refused, whether it is new or grows.
  for (Case oCase : {Case{nullptr, 0, 385, false}, Case{q, 16, 401, false}, Case{p, 600, 985, false},
                     Case{nullptr, 0, 1001, false}, Case{q, 16, 1001, false}, Case{nullptr, 0, SIZE_MAX, false},
                     Case{q, 16, SIZE_MAX, false}, Case{p, 600, 100, true}}) {
    SCOPED_TRACE(std::to_string(oCase.iOld) + " to " + std::to_string(oCase.iNew));
    void* pAnswer = LuaMemoryPools::Allocate(nullptr, oCase.pBlock, oCase.iOld, oCase.iNew);
    EXPECT_EQ(pAnswer != nullptr, oCase.bServed);
    if (pAnswer) p = pAnswer;
  }
  EXPECT_EQ(LuaMemoryPools::GetHeldBytes(), 116u);
  // At the limit, from a new block and from a growth.
  void* r = LuaMemoryPools::Allocate(nullptr, nullptr, 0, 500);
  ASSERT_NE(r, nullptr);
  q = LuaMemoryPools::Allocate(nullptr, q, 16, 400);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(LuaMemoryPools::GetHeldBytes(), 1000u);
  EXPECT_FLOAT_EQ(LuaMemoryPools::GetUsageRatio(), 1.0f);
  EXPECT_EQ(LuaMemoryPools::Allocate(nullptr, nullptr, 0, 1), nullptr);
  LuaMemoryPools::Release(r, 500);
  EXPECT_FLOAT_EQ(LuaMemoryPools::GetUsageRatio(), 0.5f);
  r = LuaMemoryPools::Allocate(nullptr, nullptr, 0, 500);
  EXPECT_NE(r, nullptr);
  // One line tells the first refusal, with the setting that moves the budget.
  ASSERT_EQ(Testing::gWarnings.size(), 1u);
  EXPECT_TRUE(Testing::Contains(Testing::gWarnings, "(MaxScriptMemory in VoxClient.cfg)")) << Testing::gWarnings[0];
  for (auto [pBlock, iSize] : {std::pair{p, 100}, std::pair{q, 400}, std::pair{r, 500}}) {
    LuaMemoryPools::Allocate(nullptr, pBlock, std::size_t(iSize), 0);
  }
  EXPECT_EQ(LuaMemoryPools::GetHeldBytes(), 0u);
  Log::SetWarningCallback(nullptr);
  // The budget lasts as long as the pools; new pools start with the default one.
  LuaMemoryPools::Destroy();
  EXPECT_TRUE(LuaMemoryPools::Create());
  EXPECT_EQ(LuaMemoryPools::GetBudget(), LuaMemoryPools::kDefaultBudget);
}

// Without pools (before the kernel makes them, after it destroys them) every block is a heap block.
TEST_F(LuaMemoryPoolsTest, WithoutPoolsEveryBlockIsAHeapBlock) {
  LuaMemoryPools::Destroy();
  EXPECT_FALSE(LuaMemoryPools::AreCreated());
  CounterDelta oDelta;
  void* p = LuaMemoryPools::Reallocate(10, nullptr, 0);
  EXPECT_EQ(oDelta.Count(), 1);
  LuaMemoryPools::Release(p, 10);
  EXPECT_EQ(oDelta.Count(), 0);
}

TEST_F(LuaMemoryPoolsTest, DestroyingThePoolsGivesTheirStorageBack) {
  CounterDelta oDelta;
  LuaMemoryPools::Destroy();
  EXPECT_EQ(oDelta.Count(), -4);
  LuaMemoryPools::Destroy();
  EXPECT_EQ(oDelta.Count(), -4);
  EXPECT_TRUE(LuaMemoryPools::Create());
  EXPECT_EQ(oDelta.Count(), 0);
}

}  // namespace
}  // namespace Veldra::EngineCore
