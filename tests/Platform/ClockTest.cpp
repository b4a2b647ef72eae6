/*
 * Checks that turning UTC seconds into local calendar fields obeys the TZ variable as it stands at
 * each call, so a change between two calls takes effect. Each zone is given an instant shifted by
 * its own offset, which lets one set of expected fields serve the whole table.
 */
#include "Platform/Clock.h"

#include <gtest/gtest.h>

#include "Support/ScopedEnvironment.h"

using Veldra::Platform::Clock;
using Veldra::Testing::ScopedEnvironment;

namespace {

// 2026-12-31 23:59:58 UTC, a Thursday.
constexpr std::int64_t kLastSecondsOf2026 = 1798761598;

TEST(ClockTest, LocalCalendarFollowsTheTimeZoneOfTheEnvironment) {
  struct Case {
    char const* pZone;
    std::int64_t iSeconds;
  } const aCases[] = {
      {"UTC0", kLastSecondsOf2026},
      // One hour east of Greenwich: the same local time an hour earlier.
      {"CET-1", kLastSecondsOf2026 - 3600},
      {"EST5", kLastSecondsOf2026 + 5 * 3600},
  };
  ScopedEnvironment oEnvironment;
  for (auto const& c : aCases) {
    oEnvironment.Set("TZ", c.pZone);
    Clock::Calendar oTime;
    ASSERT_TRUE(Clock::GetLocalCalendar(c.iSeconds, oTime)) << c.pZone;
    EXPECT_EQ(oTime.iYear, 2026) << c.pZone;
    // Months count from 1, unlike tm_mon, so December is 12.
    EXPECT_EQ(oTime.iMonth, 12) << c.pZone;
    EXPECT_EQ(oTime.iDayOfWeek, 4) << c.pZone;
    EXPECT_EQ(oTime.iDay, 31) << c.pZone;
    EXPECT_EQ(oTime.iHour, 23) << c.pZone;
    EXPECT_EQ(oTime.iMinute, 59) << c.pZone;
    EXPECT_EQ(oTime.iSecond, 58) << c.pZone;
  }
  // Two seconds later the year turns.
  oEnvironment.Set("TZ", "UTC0");
  Clock::Calendar oTime;
  // 23:59:58 plus 2 s carries through every field at once, up to the year.
  ASSERT_TRUE(Clock::GetLocalCalendar(kLastSecondsOf2026 + 2, oTime));
  EXPECT_EQ(oTime.iYear, 2027);
  EXPECT_EQ(oTime.iMonth, 1);
  EXPECT_EQ(oTime.iDay, 1);
  EXPECT_EQ(oTime.iHour, 0);
}

}  // namespace
