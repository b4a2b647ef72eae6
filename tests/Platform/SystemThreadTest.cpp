/*
 * Checks that a SystemThread's body runs only once it is resumed, and not at all when the thread
 * is closed first. The body reports through a Probe on the test's stack, which must outlive the
 * thread.
 */
#include "Platform/SystemThread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <string>

using Veldra::Platform::SystemThread;

namespace {

struct Probe {
  std::atomic<int> iRuns{0};
  std::atomic<bool> bDone{false};
  // Larger than the 16 bytes Linux keeps for a thread's name, so a cut seen here is not this
  // buffer's doing.
  char aName[32] = {};
};

unsigned int RecordRun(void* pArgument) {
  Probe* pProbe = static_cast<Probe*>(pArgument);
  pthread_getname_np(pthread_self(), pProbe->aName, sizeof(pProbe->aName));
  ++pProbe->iRuns;
  // Set last: once the test sees it, the name and the count are already written.
  pProbe->bDone = true;
  return 0;
}

TEST(SystemThreadTest, BodyWaitsForResumeAndNameIsCutTo15Characters) {
  Probe probe;
  auto* pHandle = SystemThread::CreateSuspended(&RecordRun, &probe, "GFXParticleSystemUpdaterThread");
  ASSERT_NE(pHandle, nullptr);
  SystemThread::Sleep(20);
  EXPECT_EQ(probe.iRuns, 0);

  SystemThread::Resume(pHandle);
  while (!probe.bDone) SystemThread::Sleep(1);
  SystemThread::Close(pHandle);
  EXPECT_EQ(probe.iRuns, 1);
  EXPECT_EQ(std::string(probe.aName), "GFXParticleSyst");
}

TEST(SystemThreadTest, ThreadClosedBeforeResumeNeverRunsItsBody) {
  Probe probe;
  auto* pHandle = SystemThread::CreateSuspended(&RecordRun, &probe, "");
  ASSERT_NE(pHandle, nullptr);
  SystemThread::Close(pHandle);
  SystemThread::Sleep(20);
  EXPECT_EQ(probe.iRuns, 0);
}

}  // namespace
