/*
 * Measures time as the difference between a counter read in Reset and one read in Update. The
 * first timer constructed picks the counter for all of them through shared flags. Because iStart
 * is encoded differently for each counter, Reset and Update must follow the same choice.
 */
#include "LowLevel/Core/Timer.h"

#include "Platform/Clock.h"

namespace Veldra::EngineCore {

std::atomic<bool> Timer::bProcessorCalibrated{false};
std::atomic<bool> Timer::bProcessorHRTimerAvailable{false};
std::atomic<std::int64_t> Timer::iProcessorFrequency{0};

Timer::Timer() : fElapsed(0.0f), iStart(0) {
  if (!bProcessorCalibrated) Calibrate();
  Reset();
}

Timer& Timer::operator=(Timer const& other) {
  fElapsed = other.fElapsed;
  iStart = other.iStart;
  return *this;
}

void Timer::Calibrate() {
  // Stored before the calibrated flag, so a thread that finds calibration done also finds the
  // choice made.
  bProcessorHRTimerAvailable = Platform::Clock::GetCounterFrequency() > 0;
  bProcessorCalibrated = true;
}

void Timer::Reset() {
  if (bProcessorHRTimerAvailable) {
    iProcessorFrequency = Platform::Clock::GetCounterFrequency();
    iStart = static_cast<std::uint64_t>(Platform::Clock::GetCounter());
  } else {
    std::uint32_t iMilliseconds = Platform::Clock::GetMilliseconds();
    std::uint64_t iSeconds = iMilliseconds / 1000u;
    std::uint64_t iMicroseconds = (iMilliseconds % 1000u) * 1000u;
    // A reading of 12345 ms is packed as 12 in the low half and 345000 in the high half; Update
    // unpacks it the same way.
    iStart = iSeconds | (iMicroseconds << 32);
  }
  fElapsed = 0.0f;
}

void Timer::Update() {
  if (bProcessorHRTimerAvailable) {
    iProcessorFrequency = Platform::Clock::GetCounterFrequency();
    std::int64_t iCounter = Platform::Clock::GetCounter();
    long double fSeconds = static_cast<long double>(iCounter - static_cast<std::int64_t>(iStart)) /
                           static_cast<long double>(iProcessorFrequency.load());
    fElapsed = fSeconds < 0.0L ? 0.0f : static_cast<float>(fSeconds);
  } else {
    std::uint32_t iMilliseconds = Platform::Clock::GetMilliseconds();
    double fNow = iMilliseconds / 1000u + (iMilliseconds % 1000u) * 1000u * 0.000001;
    double fStart = static_cast<std::uint32_t>(iStart) + static_cast<std::uint32_t>(iStart >> 32) * 0.000001;
    fElapsed = static_cast<float>(fNow - fStart);
  }
}

}  // namespace Veldra::EngineCore
