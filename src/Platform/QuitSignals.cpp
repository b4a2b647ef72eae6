#include "Platform/QuitSignals.h"

#include <errno.h>
#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace Veldra::Platform {

namespace {

volatile sig_atomic_t bRequested = 0;
volatile sig_atomic_t iSignal = 0;

// Semaphores, as the only waking a signal handler may do; plain data, never destroyed, so that the
// watchdog may still wait on them while the process exits.
sem_t oRequestSemaphore;
sem_t oLoopEndedSemaphore;
volatile sig_atomic_t bNetStarted = 0;
unsigned int iGrace = 0;
QuitSignals::OverdueCallback pOnOverdue = nullptr;

void Note(int iWhich) {
  if (!bRequested) {
    iSignal = iWhich;
    bRequested = 1;
    if (bNetStarted) sem_post(&oRequestSemaphore);
  }
}

void WatchSignal(int iWhich) {
  struct sigaction oCurrent {};
  if (sigaction(iWhich, nullptr, &oCurrent) != 0 || oCurrent.sa_handler == SIG_IGN) return;
  struct sigaction oWatch {};
  oWatch.sa_handler = &Note;
  sigemptyset(&oWatch.sa_mask);
  sigaction(iWhich, &oWatch, nullptr);
}

void Wait(sem_t& oSemaphore) {
  while (sem_wait(&oSemaphore) != 0 && errno == EINTR) {
  }
}

// True when the semaphore was posted before the deadline.
bool WaitUntil(sem_t& oSemaphore, timespec const& oDeadline) {
  for (;;) {
    if (sem_timedwait(&oSemaphore, &oDeadline) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void* Watchdog(void*) {
  Wait(oRequestSemaphore);
  timespec oDeadline {};
  clock_gettime(CLOCK_REALTIME, &oDeadline);
  oDeadline.tv_sec += iGrace / 1000;
  oDeadline.tv_nsec += long(iGrace % 1000) * 1000000L;
  if (oDeadline.tv_nsec >= 1000000000L) {
    oDeadline.tv_sec += 1;
    oDeadline.tv_nsec -= 1000000000L;
  }
  if (WaitUntil(oLoopEndedSemaphore, oDeadline)) return nullptr;
  int const iWhich = iSignal;
  if (pOnOverdue) pOnOverdue(iWhich, iGrace);
  // Ended as the signal ends a process that does not handle it, so that whoever waits for it sees
  // that it did not shut down in order.
  struct sigaction oDefault {};
  oDefault.sa_handler = SIG_DFL;
  sigemptyset(&oDefault.sa_mask);
  sigaction(iWhich, &oDefault, nullptr);
  sigset_t oOnly;
  sigemptyset(&oOnly);
  sigaddset(&oOnly, iWhich);
  pthread_sigmask(SIG_UNBLOCK, &oOnly, nullptr);
  kill(getpid(), iWhich);
  // Should the signal not end it (blocked by another thread of the process), it ends all the same.
  sleep(1);
  _exit(128 + iWhich);
}

}  // namespace

void QuitSignals::Watch() {
  WatchSignal(SIGINT);
  WatchSignal(SIGTERM);
}

bool QuitSignals::IsRequested() { return bRequested != 0; }

int QuitSignals::GetSignal() { return iSignal; }

bool QuitSignals::EndAfterGrace(unsigned int iGraceMilliseconds, OverdueCallback pOverdue) {
  if (bNetStarted) return true;
  if (sem_init(&oRequestSemaphore, 0, 0) != 0 || sem_init(&oLoopEndedSemaphore, 0, 0) != 0) return false;
  iGrace = iGraceMilliseconds;
  pOnOverdue = pOverdue;
  // The watchdog takes no signal itself: they go to the threads that watch for them.
  sigset_t oAll, oPrevious;
  sigfillset(&oAll);
  pthread_sigmask(SIG_BLOCK, &oAll, &oPrevious);
  pthread_t oThread;
  bool const bStarted = pthread_create(&oThread, nullptr, &Watchdog, nullptr) == 0;
  pthread_sigmask(SIG_SETMASK, &oPrevious, nullptr);
  if (!bStarted) return false;
  pthread_detach(oThread);
  bNetStarted = 1;
  // A signal that came before the net was there starts its grace now.
  if (bRequested) sem_post(&oRequestSemaphore);
  return true;
}

void QuitSignals::LoopEnded() {
  if (bNetStarted) sem_post(&oLoopEndedSemaphore);
}

}  // namespace Veldra::Platform
