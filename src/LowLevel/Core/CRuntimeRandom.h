#pragma once
// The C runtime's rand() sequence, reproduced so that what was generated from it (the noise tables,
// the ocean) comes out the same on every machine: state = state * 214013 + 2531011, and each draw is
// bits 16 to 30 of the new state (0 to 32767). The C library of this platform yields other numbers.
//
// As in that runtime, every thread has its own state, 1 until the thread seeds it.

namespace Veldra::EngineCore {

class CRuntimeRandom {
public:
  static constexpr int kMax = 32767;

  CRuntimeRandom& operator=(CRuntimeRandom const&) { return *this; }

  static void Seed(unsigned int seed);
  static int Next();

private:
  static thread_local unsigned int iState;
};

}  // namespace Veldra::EngineCore
