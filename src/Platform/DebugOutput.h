#pragma once
// The debugger's output: lines for whoever runs the engine under a debugger, kept apart from the log.
// On this platform it is the process's standard error stream, written only while a debugger traces
// the process or the environment sets VOXCLIENT_DEBUG_OUTPUT to "1"; otherwise the lines go nowhere,
// as they do on a desktop where no debugger listens.

namespace Veldra::Platform {

class DebugOutput {
public:
  // The environment variable that shows the lines without a debugger, and its one value that does.
  static constexpr char kEnableVariable[] = "VOXCLIENT_DEBUG_OUTPUT";
  static constexpr char kEnableValue[] = "1";

  // Writes the text as it is: callers end their own lines. Nothing for a null text, nor while the
  // output is not shown.
  static void Write(char const* pText);
  // printf rules into a 2,048-byte buffer of the call's own; a longer text is cut.
  static void WriteF(char const* pFormat, ...) __attribute__((format(printf, 1, 2)));

  // A program whose standard error is read by its own user (the pack tool, where the reader's
  // refusals say why a pack is refused) shows the lines whatever the environment.
  static void SetAlwaysShown(bool bShown);
  // Asked at each write, so that a debugger attached later sees the lines from then on.
  static bool IsShown();
  // Whether a tracer (a debugger) is attached to the process: "TracerPid" in /proc/self/status.
  static bool IsDebuggerAttached();
};

}  // namespace Veldra::Platform
