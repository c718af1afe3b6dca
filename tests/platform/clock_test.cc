/*
 * Checks the conversions between Unix seconds, ticks and calendar dates, and the writing and
 * parsing of the two date forms. A tick is one microsecond, counted from the start of year 1. Most
 * tests use a single leap-day moment, close enough to midnight that a zone offset carries it into
 * March.
 */
#include "platform/clock.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

namespace orv::platform {
namespace {

// 2024-02-29 23:30:05 UTC, a Thursday.
constexpr int64_t kLeapDay = 1709249405;

TEST(Clock, TheCalendarAgreesWithTheCLibrary) {
  constexpr time_t kYear1 = -62135596800;
  constexpr time_t kYear10000 = 253402300800;
  // The step is 1157 days and 35189 seconds, so the samples vary in time of day as well as in
  // date.
  for (time_t seconds = kYear1; seconds < kYear10000; seconds += 99999989) {
    tm expected;
    gmtime_r(&seconds, &expected);
    const Tick tick = UnixTimeToTick(seconds).value() + 7;
    const DateTime time = TickToDateTime(tick).value();
    ASSERT_THAT(time,
                testing::FieldsAre(expected.tm_year + 1900, expected.tm_mon + 1, expected.tm_mday,
                                   expected.tm_hour, expected.tm_min, expected.tm_sec, 7));
    ASSERT_EQ(DateTimeToTick(time), tick);
  }
  EXPECT_EQ(UnixTimeToTick(kYear1), 0);
  EXPECT_FALSE(UnixTimeToTick(kYear1 - 1));
  EXPECT_FALSE(UnixTimeToTick(kYear10000));
  EXPECT_FALSE(TickToDateTime(UINT64_MAX));
}

TEST(Clock, LocalTimeFollowsTheHostsZone) {
  // POSIX writes the offset with the sign reversed, so this zone is 5:30 ahead of UTC and 23:30:05
  // becomes 05:00:05 on 1 March.
  setenv("TZ", "<+0530>-5:30", 1);
  tzset();
  const Tick local = UtcToLocalTick(UnixTimeToTick(kLeapDay).value() + 9).value();
  EXPECT_EQ(TickToDateTime(local), (DateTime{2024, 3, 1, 5, 0, 5, 9}));
}

TEST(Clock, WritesBothDateForms) {
  const Tick tick = UnixTimeToTick(kLeapDay).value();
  EXPECT_STREQ(FormatDateTime(tick).value().data(), "2024-02-29T23:30:05Z");
  EXPECT_STREQ(FormatMailDate(tick).value().data(), "Thu, 29 Feb 2024 23:30:05 +0000");
}

TEST(Clock, ReadsBothDateFormsInAnyZone) {
  const Tick tick = UnixTimeToTick(kLeapDay).value();
  // All name the same moment: 18:30:05 EST plus 5 hours, or 20:00:05 at -0330 plus 3:30, is
  // 23:30:05 UTC. Without a zone, UTC is taken.
  for (const char* text :
       {"2024-02-29T23:30:05Z", "2024-03-01t08:30:05+09:00", "2024-02-29 23:30:05",
        "Thu, 29 Feb 2024 23:30:05 +0000", " 1 mar 24\r\n 5:00:05 +0530 (IST)",
        "Thu, 29 Feb 2024 18:30:05 EST", "29 Feb 2024 20:00:05 -0330"}) {
    EXPECT_EQ(ParseDateTime(text), tick) << text;
  }
  EXPECT_EQ(ParseDateTime("2024-02-29T23:30:05.25Z"), tick + 250000);
  // The last one is well formed, but its offset puts it an hour before tick 0.
  for (const char* text :
       {"", "yesterday", "2023-02-29T00:00:00Z", "2024-02-29T24:00:00Z", "2024-02-29T23:30:05Z?",
        "29 Foo 2024 23:30:05 +0000", "29 Feb 2024", "0001-01-01T00:00:00+01:00"}) {
    EXPECT_FALSE(ParseDateTime(text)) << text;
  }
}

}  // namespace
}  // namespace orv::platform
