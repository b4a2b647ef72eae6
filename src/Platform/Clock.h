#pragma once
// The platform's clocks: a monotonic high-resolution counter, a millisecond counter and the local
// calendar time. The counters never go back and do not depend on which processor reads them.

#include <cstdint>

namespace Veldra::Platform {

class Clock {
public:
  // The local calendar time as the log stamps it: month 1 to 12, day 1 to 31, hour 0 to 23.
  struct LocalTime {
    int iMonth;
    int iDay;
    int iHour;
    int iMinute;
    int iSecond;
  };

  // Counts of the high-resolution counter and how many make a second; the frequency is above 0.
  static std::int64_t GetCounter();
  static std::int64_t GetCounterFrequency();
  // Milliseconds since an arbitrary start (the system's boot); wraps at 2^32 as a 32-bit count.
  static std::uint32_t GetMilliseconds();
  // Fills the current local time; all fields 0 when the system cannot tell it.
  static void GetLocalTime(LocalTime& oTime);
  // Seconds since 1970-01-01 UTC, as the calendar clock tells them.
  static std::int64_t GetCalendarSeconds();
};

}  // namespace Veldra::Platform
