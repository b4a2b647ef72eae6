#include "Platform/Clock.h"

#include <time.h>

namespace Veldra::Platform {

static constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

std::int64_t Clock::GetCounter() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

std::int64_t Clock::GetCounterFrequency() { return kNanosecondsPerSecond; }

std::uint32_t Clock::GetMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::uint32_t(std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u);
}

void Clock::GetLocalTime(LocalTime& oTime) {
  oTime = LocalTime{0, 0, 0, 0, 0};
  time_t now = time(nullptr);
  tm local;
  if (localtime_r(&now, &local) == nullptr) return;
  oTime.iMonth = local.tm_mon + 1;
  oTime.iDay = local.tm_mday;
  oTime.iHour = local.tm_hour;
  oTime.iMinute = local.tm_min;
  oTime.iSecond = local.tm_sec;
}

std::int64_t Clock::GetCalendarSeconds() { return std::int64_t(time(nullptr)); }

}  // namespace Veldra::Platform
