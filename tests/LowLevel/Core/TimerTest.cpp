/*
 * Checks a stopwatch whose Update stores the seconds passed since the last reset, using real
 * sleeps. Lower bounds sit 1 ms under the time slept, to leave room for clock granularity.
 */
#include "LowLevel/Core/Timer.h"

#include <gtest/gtest.h>

#include "Platform/SystemThread.h"

using Veldra::EngineCore::Timer;
using Veldra::Platform::SystemThread;

namespace {

TEST(TimerTest, UpdatesMeasureFromTheLastReset) {
  Timer timer;
  EXPECT_EQ(timer.GetElapsed(), 0.0f);
  EXPECT_TRUE(Timer::bProcessorHRTimerAvailable);

  SystemThread::Sleep(20);
  timer.Update();
  float first = timer.GetElapsed();
  EXPECT_GE(first, 0.019f);

  SystemThread::Sleep(20);
  timer.Update();
  float second = timer.GetElapsed();
  // Update does not restart the measurement: after two sleeps of 20 ms the value is about 0.04,
  // not 0.02.
  EXPECT_GE(second, first + 0.019f);

  timer.Reset();
  EXPECT_EQ(timer.GetElapsed(), 0.0f);
  timer.Update();
  EXPECT_LT(timer.GetElapsed(), second);
}

TEST(TimerTest, MillisecondCounterServesWithoutHighResolutionCounter) {
  bool bHadCounter = Timer::bProcessorHRTimerAvailable;
  // The flag is static and so shared by all timers. It is switched before construction, so that
  // start and update read the same counter, and put back before the checks.
  Timer::bProcessorHRTimerAvailable = false;
  Timer timer;
  SystemThread::Sleep(30);
  timer.Update();
  Timer::bProcessorHRTimerAvailable = bHadCounter;
  EXPECT_GE(timer.GetElapsed(), 0.029f);
  EXPECT_LT(timer.GetElapsed(), 1000.0f);
}

TEST(TimerTest, AssignmentCopiesTheMeasurement) {
  Timer timer;
  SystemThread::Sleep(20);
  timer.Update();
  Timer copy;
  copy = timer;
  EXPECT_EQ(copy.GetElapsed(), timer.GetElapsed());
  // Measures on from the copied start; from its own construction the copy would read almost zero.
  copy.Update();
  EXPECT_GE(copy.GetElapsed(), 0.019f);
}

}  // namespace
