#pragma once
// The process's requests to quit from outside: SIGINT (Ctrl+C in a terminal) and SIGTERM. Once
// watched, such a signal no longer ends the process at once: it is noted, and the program's loop ends
// in order when it next looks. A signal that the process was started to ignore (a background job of
// a shell) stays ignored.

namespace Veldra::Platform {

class QuitSignals {
public:
  static void Watch();
  // True once a watched signal has come.
  static bool IsRequested();
};

}  // namespace Veldra::Platform
