#pragma once
// The kernel tests' fixture: every report of the log recorded as "category:text" by level, the
// allocator's counters taken before the test and checked after it, and the one kernel shut down and
// its host callbacks removed whatever the test left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore::KernelTesting {

inline std::vector<std::string> gMessages;
inline std::vector<std::string> gWarnings;
// The engine's threads (connections, loaders, sound) report too, at the same time as the test's own.
inline std::mutex gRecordLock;

inline void RecordMessage(int iCategory, char const* pText) {
  std::lock_guard<std::mutex> oHold(gRecordLock);
  gMessages.push_back(std::to_string(iCategory) + ":" + pText);
}
inline void RecordWarning(int iCategory, char const* pText) {
  std::lock_guard<std::mutex> oHold(gRecordLock);
  gWarnings.push_back(std::to_string(iCategory) + ":" + pText);
}

inline long CountOf(std::vector<std::string> const& aTexts, std::string const& sText) {
  return std::count(aTexts.begin(), aTexts.end(), sText);
}

class KernelTest : public ::Veldra::Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    gMessages.clear();
    gWarnings.clear();
    Log::SetMessageCallback(&RecordMessage);
    Log::SetWarningCallback(&RecordWarning);
  }
  void TearDown() override {
    Kernel* pKernel = Kernel::GetInstance();
    pKernel->Shutdown();
    pKernel->SetAlternativeWorkPath("");
    pKernel->SetShutdownWaitLimit(Kernel::kDefaultShutdownWaitLimit);
    // The host's cache stays the host's across shut-downs: a test's would answer the next test.
    pKernel->ClearCacheCallbacks();
    Log::SetMessageCallback(nullptr);
    Log::SetWarningCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }

  Kernel& oKernel = *Kernel::GetInstance();
};

}  // namespace Veldra::EngineCore::KernelTesting
