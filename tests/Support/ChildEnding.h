#pragma once
// How a child process the test started ended, as its parent sees it: waited for up to a deadline and
// killed past it, so that a child held for good fails the test instead of hanging it.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace Veldra::Testing {

struct ChildEnding {
  bool bExited = false;   // by exit or a return from main
  int iStatus = -1;       // the exit status, else the signal that ended it; -1 when killed at the deadline
  double fSeconds = 0.0;  // from the time given to the end (or the deadline)
};

// Waits for the child until fDeadlineSeconds after tFrom, then kills it.
inline ChildEnding WaitForChild(pid_t iChild, std::chrono::steady_clock::time_point tFrom, double fDeadlineSeconds) {
  using Clock = std::chrono::steady_clock;
  ChildEnding o;
  if (iChild <= 0) return o;
  int iStatus = 0;
  pid_t iDone = 0;
  while ((iDone = waitpid(iChild, &iStatus, WNOHANG)) == 0 &&
         std::chrono::duration<double>(Clock::now() - tFrom).count() < fDeadlineSeconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  o.fSeconds = std::chrono::duration<double>(Clock::now() - tFrom).count();
  if (iDone == 0) {
    kill(iChild, SIGKILL);
    waitpid(iChild, &iStatus, 0);
  } else if (WIFEXITED(iStatus)) {
    o.bExited = true;
    o.iStatus = WEXITSTATUS(iStatus);
  } else if (WIFSIGNALED(iStatus)) {
    o.iStatus = WTERMSIG(iStatus);
  }
  return o;
}

}  // namespace Veldra::Testing
