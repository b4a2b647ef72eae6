#pragma once
// What the processor says about itself. The engine asks once, at start-up, and keeps the answers in
// its own flags.

namespace Veldra::Platform {

class Processor {
public:
  // True when the processor reports the SSE instruction set (identification leaf 1, EDX bit 25).
  static bool HasSSE();
  // The number of processors the system runs programs on (logical ones: cores times their threads);
  // at least 1.
  static unsigned int GetCount();
};

}  // namespace Veldra::Platform
