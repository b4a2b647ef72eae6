#pragma once
// A test fixture that checks the engine allocator's counters are back where they started once the test
// body has run: no leak, no double release. The string pools are made before the baseline is taken,
// since they are created once at their first request and live for the whole process.

#include <gtest/gtest.h>

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

namespace Veldra::Testing {

inline void WarmStringPools() {
  EngineCore::String a("short"), b("a string of twenty-four"), c("a string that needs the sixty-four byte pool");
}

class MemoryBaselineTest : public ::testing::Test {
protected:
  void SetUp() override {
    WarmStringPools();
    iStartCount = EngineCore::Memory::GetAllocCount();
    iStartSize = EngineCore::Memory::GetAllocSize();
  }
  void TearDown() override {
    EngineCore::Memory::FailAllocations(0);
    EXPECT_EQ(EngineCore::Memory::GetAllocCount(), iStartCount) << "allocations leaked or released twice";
    EXPECT_EQ(EngineCore::Memory::GetAllocSize(), iStartSize) << "bytes leaked or released twice";
  }

  unsigned int iStartCount = 0;
  std::uint64_t iStartSize = 0;
};

// Counts the allocator's counters moving across a scope.
struct CounterDelta {
  unsigned int iCount = EngineCore::Memory::GetAllocCount();
  std::uint64_t iSize = EngineCore::Memory::GetAllocSize();
  int Count() const { return int(EngineCore::Memory::GetAllocCount() - iCount); }
  int Size() const { return int(EngineCore::Memory::GetAllocSize() - iSize); }
};

}  // namespace Veldra::Testing
