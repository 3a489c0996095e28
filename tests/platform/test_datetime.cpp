// Local dates: reading, writing and moving the clock, up to the ends of the calendar.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/DateTime.h"

namespace hg {
namespace {

// Text has to survive parsing and writing unchanged, including a leap day and both ends of the
// calendar.
TEST(DateTime, ReadsWhatItWritesAndRefusesNonsense) {
  for (const char* text : {"2026-12-24 09:00:00", "2024-02-29 23:59:59", "0001-01-01 00:00:00", "9999-12-31 23:59:59"}) {
    const auto d = DateTime::Parse(text);
    ASSERT_TRUE(d) << text;
    EXPECT_EQ(d->ToString(), text);
  }
  EXPECT_EQ(DateTime::Parse("2026-12-24T09:00:00"), DateTime::Parse("2026-12-24 09:00:00"));
  // 2026 has no 29 February, and the hour stops at 23. A missing time, a trailing zone letter and
  // the year 0 are refused too.
  for (const char* text : {"2026-02-29 00:00:00", "2026-13-01 00:00:00", "2026-12-24 24:00:00", "2026-12-24",
                           "2026-12-24 09:00:00Z", "0000-01-01 00:00:00", ""})
    EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(DateTime, RunawayStepsStopAtTheEndsOfTheCalendar) {
  const DateTime last = *DateTime::Parse("9999-12-31 23:59:59");
  const DateTime first = *DateTime::Parse("0001-01-01 00:00:00");
  DateTime d = last;
  // One step is about 317 years, so the first already passes the end. The others check that a date
  // held at the limit stays there.
  for (int i = 0; i < 2000; ++i) d = d.AddSeconds(1e10);  // far past what a 64-bit count holds
  EXPECT_EQ(d.ToString(), "9999-12-31 23:59:59");
  EXPECT_TRUE(DateTime::Parse(d.ToString())) << "a date the save file can read back";
  EXPECT_EQ(first.AddSeconds(-1e300).ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(last.AddSeconds(std::numeric_limits<double>::infinity()).ToString(), "9999-12-31 23:59:59");
  // Not a number can't be clamped to either end, so the date stays as it was.
  EXPECT_EQ(last.AddSeconds(std::numeric_limits<double>::quiet_NaN()), last);
  // 90061.5 is 86400 + 3600 + 60 + 1.5, hence one day, hour, minute and second later. The text
  // drops the half second, but the value keeps it, as the next line shows.
  EXPECT_EQ(first.AddSeconds(90061.5).ToString(), "0001-01-02 01:01:01");
  EXPECT_DOUBLE_EQ(first.AddSeconds(90061.5).SecondsSince(first), 90061.5);
}

}  // namespace
}  // namespace hg
