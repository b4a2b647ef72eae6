#include "Platform/QuitSignals.h"

#include <signal.h>

namespace Veldra::Platform {

namespace {

volatile sig_atomic_t bRequested = 0;

void Note(int) { bRequested = 1; }

void WatchSignal(int iSignal) {
  struct sigaction oCurrent {};
  if (sigaction(iSignal, nullptr, &oCurrent) != 0 || oCurrent.sa_handler == SIG_IGN) return;
  struct sigaction oWatch {};
  oWatch.sa_handler = &Note;
  sigemptyset(&oWatch.sa_mask);
  sigaction(iSignal, &oWatch, nullptr);
}

}  // namespace

void QuitSignals::Watch() {
  WatchSignal(SIGINT);
  WatchSignal(SIGTERM);
}

bool QuitSignals::IsRequested() { return bRequested != 0; }

}  // namespace Veldra::Platform
