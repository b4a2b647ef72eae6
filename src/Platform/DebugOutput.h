#pragma once
// The debugger's output: lines for whoever runs the engine under a debugger or from a terminal, kept
// apart from the log. On this platform it is the process's standard error stream.

namespace Veldra::Platform {

class DebugOutput {
public:
  // Writes the text as it is: callers end their own lines. Nothing for a null text.
  static void Write(char const* pText);
  // printf rules into a 2,048-byte buffer of the call's own; a longer text is cut.
  static void WriteF(char const* pFormat, ...) __attribute__((format(printf, 1, 2)));
};

}  // namespace Veldra::Platform
