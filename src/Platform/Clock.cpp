/*
 * Elapsed time comes from CLOCK_MONOTONIC and dates from the system's calendar clock, so setting
 * the date moves only the latter. A full date takes two steps: GetCalendarSeconds gives the count
 * and GetLocalCalendar converts it. The fixed count for tests reaches GetCalendarSeconds alone;
 * GetLocalTime still reads the system's clock.
 */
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
  // The sum is made in 64 bits and cut to its low 32: 4294967 s and 296 ms give 0 again. Elapsed
  // time therefore needs an unsigned subtraction, not a comparison of two readings.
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

namespace {
bool gCalendarFixed = false;
std::int64_t gFixedCalendarSeconds = 0;
}  // namespace

std::int64_t Clock::GetCalendarSeconds() { return gCalendarFixed ? gFixedCalendarSeconds : std::int64_t(time(nullptr)); }

void Clock::SetCalendarSecondsForTesting(bool bFixed, std::int64_t iSeconds) {
  gCalendarFixed = bFixed;
  gFixedCalendarSeconds = iSeconds;
}

bool Clock::GetLocalCalendar(std::int64_t iSeconds, Calendar& oTime) {
  oTime = Calendar{0, 0, 0, 0, 0, 0, 0};
  // localtime_r need not look at TZ again; tzset makes a zone changed since the last call count.
  tzset();
  time_t when = time_t(iSeconds);
  tm local;
  if (localtime_r(&when, &local) == nullptr) return false;
  // tm counts years from 1900 and months from 0: 126 and 0 mean January 2026.
  oTime.iYear = local.tm_year + 1900;
  oTime.iMonth = local.tm_mon + 1;
  oTime.iDayOfWeek = local.tm_wday;
  oTime.iDay = local.tm_mday;
  oTime.iHour = local.tm_hour;
  oTime.iMinute = local.tm_min;
  oTime.iSecond = local.tm_sec;
  return true;
}

}  // namespace Veldra::Platform
