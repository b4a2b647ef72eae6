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

  // A full local calendar date and time.
  struct Calendar {
    int iYear;       // e.g. 2026
    int iMonth;      // 1 to 12
    int iDayOfWeek;  // 0 Sunday to 6 Saturday
    int iDay;        // 1 to 31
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
  // Tests: the calendar clock stands still at that count of seconds; false gives the system's back.
  static void SetCalendarSecondsForTesting(bool bFixed, std::int64_t iSeconds);
  // The local calendar time of a count of such seconds, in the time zone the environment names now
  // (TZ is read again on every call). False, all fields 0, when the system cannot convert it.
  static bool GetLocalCalendar(std::int64_t iSeconds, Calendar& oTime);
};

}  // namespace Veldra::Platform
