#pragma once
// The process's requests to quit from outside: SIGINT (Ctrl+C in a terminal) and SIGTERM. Once
// watched, such a signal no longer ends the process at once: it is noted, and the program's loop ends
// in order when it next looks. A signal that the process was started to ignore (a background job of
// a shell) stays ignored.
//
// A loop that cannot look (its thread held inside a call that does not come back) would keep the
// process alive against the request: the grace period is the safety net for that. Once a watched
// signal has come, the loop has that long to say it ended; past it, the process is ended anyway, as
// the signal would have ended it without a handler (killed by that signal), after the overdue
// callback has said so.

namespace Veldra::Platform {

class QuitSignals {
public:
  // Called on the watchdog's own thread, with the signal, just before the process is ended.
  using OverdueCallback = void (*)(int iSignal, unsigned int iGraceMilliseconds);

  static void Watch();
  // True once a watched signal has come.
  static bool IsRequested();
  // The signal that came first; 0 before any.
  static int GetSignal();

  // Starts the safety net (once; a later call changes nothing): a thread that waits for a watched
  // signal, then for LoopEnded within iGraceMilliseconds. False when the thread cannot be started.
  static bool EndAfterGrace(unsigned int iGraceMilliseconds, OverdueCallback pOverdue);
  // The loop has ended: what follows (the shut-down) runs in order, without the net.
  static void LoopEnded();
};

}  // namespace Veldra::Platform
