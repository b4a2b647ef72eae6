#pragma once
// Elapsed seconds for the kernel's frame clock and for everything that times itself. A Timer never
// advances by itself: Update measures from the last Reset, and readers take the value after it.
//
// The high-resolution counter of this platform is monotonic and the same on every processor, so the
// timer reads it from whichever processor it runs on. The millisecond counter serves when no
// high-resolution counter is available.

#include <atomic>
#include <cstdint>

namespace Veldra::EngineCore {

class Timer {
public:
  Timer();
  Timer& operator=(Timer const& other);

  // Starts a new measurement: elapsed 0 from now.
  void Reset();
  // Sets elapsed to the seconds since the last Reset (never below 0 with the high-resolution counter).
  void Update();

  float GetElapsed() const { return fElapsed; }

  // Timers are made and read on every thread; calibrating twice gives the same answers.
  static std::atomic<bool> bProcessorCalibrated;
  static std::atomic<bool> bProcessorHRTimerAvailable;
  static std::atomic<std::int64_t> iProcessorFrequency;

private:
  static void Calibrate();

  float fElapsed;
  // The counter at Reset; on the millisecond counter, the whole seconds in the low half and the
  // microseconds in the high half.
  std::uint64_t iStart;
};

}  // namespace Veldra::EngineCore
