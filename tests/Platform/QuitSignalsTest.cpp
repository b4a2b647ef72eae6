// The process's requests to quit: a watched SIGTERM or SIGINT is only noted, and the loop that looks
// ends in order; a loop held where it cannot look is ended with the process once the grace period
// has passed, killed by the signal that asked, after the overdue callback has said so. Each case runs
// in a child process of its own, as signals and the watchdog belong to a whole process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Platform/QuitSignals.h"
#include "Support/ChildEnding.h"

namespace Veldra::Platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned int kGraceMilliseconds = 300;
// What the child writes on its pipe: the overdue callback's signal and grace, or the loop's end.
int iReportFd = -1;

void ReportOverdue(int iSignal, unsigned int iGrace) {
  char aText[64];
  int const n = std::snprintf(aText, sizeof(aText), "overdue %d %u;", iSignal, iGrace);
  if (write(iReportFd, aText, size_t(n)) < 0) _exit(90);
}

struct Ending : Testing::ChildEnding {
  std::string sReport;
};

// Runs the body in a child that watches the signals with the safety net, sends itself the signal and
// then runs the body; the child's ending as its parent sees it.
template <typename Body>
Ending RunChild(int iSignal, Body const& fBody) {
  int aPipe[2];
  EXPECT_EQ(pipe(aPipe), 0);
  std::fflush(stdout);
  std::fflush(stderr);
  auto const tStart = Clock::now();
  pid_t const iChild = fork();
  if (iChild == 0) {
    close(aPipe[0]);
    iReportFd = aPipe[1];
    QuitSignals::Watch();
    if (!QuitSignals::EndAfterGrace(kGraceMilliseconds, &ReportOverdue)) _exit(91);
    kill(getpid(), iSignal);
    fBody();
    _exit(0);
  }
  close(aPipe[1]);
  Ending o;
  static_cast<Testing::ChildEnding&>(o) = Testing::WaitForChild(iChild, tStart, 20.0);
  char aBuffer[256];
  ssize_t n = 0;
  while ((n = read(aPipe[0], aBuffer, sizeof(aBuffer))) > 0) o.sReport.append(aBuffer, size_t(n));
  close(aPipe[0]);
  return o;
}

// A thread held where it cannot look: sleeps that a signal interrupts are taken up again.
void HeldFor(double fSeconds) {
  auto const tUntil = Clock::now() + std::chrono::duration<double>(fSeconds);
  while (Clock::now() < tUntil) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST(QuitSignalsTest, ALoopThatLooksEndsInOrderAndTheNetStaysStill) {
  for (int iSignal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(iSignal);
    Ending const o = RunChild(iSignal, [iSignal] {
      if (!QuitSignals::IsRequested() || QuitSignals::GetSignal() != iSignal) _exit(92);
      QuitSignals::LoopEnded();
      // The shut-down may take longer than the grace: it is not cut.
      HeldFor(double(kGraceMilliseconds) * 3 / 1000);
      _exit(7);
    });
    EXPECT_TRUE(o.bExited) << "ended by signal " << o.iStatus;
    EXPECT_EQ(o.iStatus, 7);
    EXPECT_EQ(o.sReport, "");
  }
}

TEST(QuitSignalsTest, ALoopHeldPastTheGraceIsEndedByTheSignalThatAsked) {
  for (int iSignal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(iSignal);
    // Held for a minute, as a thread inside a driver call that does not come back.
    Ending const o = RunChild(iSignal, [] { HeldFor(60.0); });
    EXPECT_FALSE(o.bExited) << "exited with " << o.iStatus;
    EXPECT_EQ(o.iStatus, iSignal);
    EXPECT_EQ(o.sReport, "overdue " + std::to_string(iSignal) + " " + std::to_string(kGraceMilliseconds) + ";");
    EXPECT_GE(o.fSeconds, kGraceMilliseconds / 1000.0);
    EXPECT_LT(o.fSeconds, 5.0);
  }
}

}  // namespace
}  // namespace Veldra::Platform
