/*
 * Runs the engine's thread class and its mutex with real threads. Two worker bodies serve the
 * thread tests: one loops until a flag is set, the other returns or exits at once. Test and worker
 * talk through atomics, and a test polls IsRunning until the worker has ended before it checks the
 * handle. The mutex tests use standard threads as the second party, since holding is counted per
 * thread.
 */
#include "LowLevel/Core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "Platform/SystemThread.h"

using Veldra::EngineCore::Thread;
using Veldra::Platform::SystemThread;

namespace {

// A worker in the engine's manner: it loops until its own stop flag is set.
class LoopingWorker : public Thread {
public:
  std::atomic<bool> bStop{false};
  std::atomic<int> iRuns{0};
  std::atomic<int> iPasses{0};

  // Sets the flag first, because the polling would never end without it. The flag stays set
  // afterwards, so a restart has to clear it.
  void StopAndWait() {
    bStop = true;
    while (IsRunning()) SystemThread::Sleep(10);
  }
  bool HandleHeld() const { return HasHandle(); }

protected:
  unsigned int Run() override {
    // Counted before the loop looks at the flag, so a run counts even when the stop comes before
    // its first pass.
    ++iRuns;
    while (!bStop) {
      ++iPasses;
      SystemThread::Sleep(1);
    }
    return 7;
  }
};

class ReturningWorker : public Thread {
public:
  bool HandleHeld() const { return HasHandle(); }
  std::atomic<bool> bAfterExit{false};
  // Read once at the beginning of the body, so it must be set before Start.
  std::atomic<bool> bUseExit{false};

protected:
  unsigned int Run() override {
    if (bUseExit) {
      ExitThread();
      // Reached only if ExitThread returns; the flag staying false shows that it does not.
      bAfterExit = true;
    }
    return 3;
  }
};

void WaitWhileRunning(Thread const& thread) {
  while (thread.IsRunning()) SystemThread::Sleep(10);
}

TEST(ThreadTest, SecondStartWhileRunningCreatesNoSecondThread) {
  LoopingWorker worker;
  EXPECT_FALSE(worker.IsRunning());
  ASSERT_TRUE(worker.Start());
  EXPECT_TRUE(worker.IsRunning());
  // Start answers true for a running thread too, so the result cannot reveal a second thread. The
  // count in iRuns does.
  EXPECT_TRUE(worker.Start());
  while (worker.iPasses < 3) SystemThread::Sleep(1);
  worker.StopAndWait();
  EXPECT_EQ(worker.iRuns, 1);
  EXPECT_FALSE(worker.HandleHeld());
}

TEST(ThreadTest, StoppedThreadCanBeStartedAgain) {
  LoopingWorker worker;
  ASSERT_TRUE(worker.Start());
  worker.StopAndWait();
  worker.bStop = false;
  ASSERT_TRUE(worker.Start());
  worker.StopAndWait();
  EXPECT_EQ(worker.iRuns, 2);
}

TEST(ThreadTest, BodyThatReturnsAtOnceLeavesTheThreadStoppedWithoutHandle) {
  // Started many times: the start succeeds even when the body has already ended when Start looks.
  for (int i = 0; i < 50; ++i) {
    ReturningWorker worker;
    ASSERT_TRUE(worker.Start());
    WaitWhileRunning(worker);
    EXPECT_FALSE(worker.HandleHeld());
  }
}

TEST(ThreadTest, ExitThreadEndsTheBodyAndGivesTheHandleUp) {
  ReturningWorker worker;
  worker.bUseExit = true;
  ASSERT_TRUE(worker.Start());
  WaitWhileRunning(worker);
  EXPECT_FALSE(worker.HandleHeld());
  EXPECT_FALSE(worker.bAfterExit);
}

TEST(ThreadTest, NameKeepsItsFirst63Characters) {
  LoopingWorker worker;
  EXPECT_STREQ(worker.GetName(), "");
  std::string longName(100, 'n');
  worker.SetName(longName.c_str());
  EXPECT_EQ(std::string(worker.GetName()), std::string(63, 'n'));
  worker.SetName("FileManagerThread");
  EXPECT_STREQ(worker.GetName(), "FileManagerThread");
}

TEST(ThreadTest, PriorityIsClampedToMinusOneOne) {
  // The pairs cover both sides of the range, a value inside it, both bounds and NAN, which is
  // stored as the lower bound.
  struct Case {
    float value;
    float stored;
  } const cases[] = {{2.5f, 1.0f}, {-7.0f, -1.0f}, {0.25f, 0.25f}, {-1.0f, -1.0f}, {1.0f, 1.0f}, {NAN, -1.0f}};
  LoopingWorker worker;
  EXPECT_EQ(worker.GetPriority(), 0.0f);
  for (Case const& c : cases) {
    worker.SetPriority(c.value);
    EXPECT_EQ(worker.GetPriority(), c.stored) << c.value;
  }
}

TEST(ThreadMutexTest, TryLockFailsAtOnceWhileAnotherThreadHoldsIt) {
  Thread::Mutex mutex;
  std::atomic<bool> bHeld{false};
  std::atomic<bool> bRelease{false};
  std::thread holder([&] {
    mutex.Lock();
    // Raised after Lock, so the TryLock below is sure to meet a held mutex.
    bHeld = true;
    while (!bRelease) std::this_thread::yield();
    mutex.Unlock();
  });
  while (!bHeld) std::this_thread::yield();

  EXPECT_FALSE(mutex.TryLock());

  // Must come before the join, since the holder spins until it sees this flag.
  bRelease = true;
  holder.join();
  EXPECT_TRUE(mutex.TryLock());
  mutex.Unlock();
}

TEST(ThreadMutexTest, HolderMayEnterAgainAndMustLeaveAsOften) {
  Thread::Mutex mutex;
  mutex.Lock();
  EXPECT_TRUE(mutex.TryLock());
  mutex.Unlock();

  // Still held once: another thread is refused.
  bool bOtherGotIt = true;
  // A plain bool is enough here: join makes the other thread's write visible before the value is
  // read.
  std::thread([&] { bOtherGotIt = mutex.TryLock(); }).join();
  EXPECT_FALSE(bOtherGotIt);

  mutex.Unlock();
  std::thread([&] {
    bOtherGotIt = mutex.TryLock();
    // Unlocked by the thread that took it, before that thread ends and the mutex is destroyed.
    if (bOtherGotIt) mutex.Unlock();
  }).join();
  EXPECT_TRUE(bOtherGotIt);
}

}  // namespace
