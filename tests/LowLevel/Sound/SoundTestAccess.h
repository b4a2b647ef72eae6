#pragma once
// What the sound tests reach inside streams and the converter thread: states a real voice takes
// seconds to reach, single passes of the converter without its thread, and a whole decode of what a
// stream holds.

#include <gtest/gtest.h>

#include "LowLevel/Sound/SNDConverterThread.h"
#include "LowLevel/Sound/SNDStream.h"

namespace Veldra::EngineCore {

struct SNDStreamTestAccess {
  static void SetConsumed(SNDStream& o, unsigned int i) { o.iConsumedInput = i; }
  static void SetHasDecoded(SNDStream& o) { o.bHasDecoded = true; }
  static void SetSkip(SNDStream& o, unsigned int i) { o.iOutputSkip = i; }
  static void SetPeak(SNDStream& o, unsigned short i) { o.iPeakLevel = i; }
  static unsigned char GetStepIndex(SNDStream const& o) { return o.iStepIndex; }
  static short GetPredictor(SNDStream const& o) { return o.iPredictor; }
};

struct SNDConverterTestAccess {
  static bool AddStream(SNDConverterThread& o, SNDStream* p) { return o.AddStream(p); }
  static bool RunPass(SNDConverterThread& o, float f) { return o.RunPass(f); }
};

}  // namespace Veldra::EngineCore

namespace Veldra::EngineCore::SoundTesting {

// Runs decode passes, the clock advancing by the step, until a pass consumes nothing more.
inline void DecodeAll(SNDStream& o, float fStep = 0.01f) {
  o.BufferAndDecodeAudio();  // the first pass only sets the cursor
  unsigned int iStalls = 0;
  while (iStalls < 3) {
    unsigned int const iBefore = o.GetConsumedInput();
    o.AdvanceClock(fStep);
    ASSERT_TRUE(o.BufferAndDecodeAudio());
    iStalls = o.GetConsumedInput() == iBefore ? iStalls + 1 : 0;
  }
}

}  // namespace Veldra::EngineCore::SoundTesting
