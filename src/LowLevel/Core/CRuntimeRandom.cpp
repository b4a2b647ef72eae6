/*
 * Steps a per-thread linear congruential state; from state 1 the first draw is 41 (2745024 >> 16).
 */
#include "LowLevel/Core/CRuntimeRandom.h"

namespace Veldra::EngineCore {

thread_local unsigned int CRuntimeRandom::iState = 1;

void CRuntimeRandom::Seed(unsigned int seed) { iState = seed; }

int CRuntimeRandom::Next() {
  iState = iState * 214013u + 2531011u;
  return static_cast<int>((iState >> 16) & 0x7FFF);
}

}  // namespace Veldra::EngineCore
