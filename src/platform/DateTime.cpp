/*
 * Represents a moment as one signed count of microseconds from 1970-01-01 and derives the calendar
 * fields from it on demand. Parsing and FromParts() turn a date into a day number and then into
 * microseconds; the getters go the other way through CivilFromDays(). Moments before 1970 are
 * negative, so the divisions here must round down rather than toward zero. No time zone is
 * applied.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hg {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Days from 1970-01-01 on the proleptic Gregorian calendar (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The term (153 * month + 2) / 5 gives the days before a month counted from March = 0: 31 for
  // April, 61 for May. The -3 wraps in unsigned arithmetic but the sum comes out right.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days, and 719468 moves day 0 to 1970-01-01. That date gives era
  // 4 and day 135080 within it: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula above: day 306 gives month 10, which is January, and day 1.
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// C++ division cuts toward zero. One second before 1970 must fall on day -1, not day 0, so a
// remainder with differing signs lowers the quotient by one.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[month - 1];
}

// Accepts digits only, so signs and spaces fail, and leaves out unchanged on failure.
bool ReadNumber(std::string_view text, std::size_t pos, std::size_t width, int& out) {
  if (pos + width > text.size()) return false;
  int value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

}  // namespace

// Does not check ranges; Parse() does so before calling. An hour of 24 would land on the next day.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const std::int64_t secs = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  return DateTime{secs * kMicrosPerSecond};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // yyyy-MM-dd HH:mm:ss (19 characters); a 'T' may stand for the space.
  if (text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  int y, mo, d, h, mi, s;
  if (!ReadNumber(text, 0, 4, y) || !ReadNumber(text, 5, 2, mo) || !ReadNumber(text, 8, 2, d) ||
      !ReadNumber(text, 11, 2, h) || !ReadNumber(text, 14, 2, mi) || !ReadNumber(text, 17, 2, s))
    return std::nullopt;
  // The month is tested before DaysInMonth(), which uses it as an array index. 2023-02-29 is
  // refused and 2024-02-29 accepted.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  return FromParts(y, mo, d, h, mi, s);
}

std::string DateTime::ToString() const { return Format("yyyy-MM-dd HH:mm:ss"); }

// Tokens are case-sensitive: MM is the month and mm the minute. Other characters are copied as
// they stand.
std::string DateTime::Format(std::string_view pattern) const {
  std::string out;
  char buf[8];
  for (std::size_t i = 0; i < pattern.size();) {
    auto starts = [&](std::string_view token) { return pattern.substr(i, token.size()) == token; };
    if (starts("yyyy")) {
      std::snprintf(buf, sizeof buf, "%04d", Year());
      out += buf;
      i += 4;
    } else if (starts("MM") || starts("dd") || starts("HH") || starts("mm") || starts("ss")) {
      const char c = pattern[i];
      const int v = c == 'M' ? Month() : c == 'd' ? Day() : c == 'H' ? Hour() : c == 'm' ? Minute() : Second();
      std::snprintf(buf, sizeof buf, "%02d", v);
      out += buf;
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

static std::int64_t WholeSeconds(std::int64_t micros) { return FloorDiv(micros, kMicrosPerSecond); }

int DateTime::Year() const { return CivilFromDays(FloorDiv(WholeSeconds(micros), kSecondsPerDay)).year; }
int DateTime::Month() const { return CivilFromDays(FloorDiv(WholeSeconds(micros), kSecondsPerDay)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(WholeSeconds(micros), kSecondsPerDay)).day; }
int DateTime::Hour() const {
  return static_cast<int>((WholeSeconds(micros) - FloorDiv(WholeSeconds(micros), kSecondsPerDay) * kSecondsPerDay) / 3600);
}
int DateTime::Minute() const {
  // Adding 3600 makes a negative remainder positive: at second -1 this gives 3599 / 60 = 59.
  return static_cast<int>(((WholeSeconds(micros) % 3600) + 3600) % 3600 / 60);
}
int DateTime::Second() const { return static_cast<int>(((WholeSeconds(micros) % 60) + 60) % 60); }
int DateTime::DayOfWeek() const {
  const std::int64_t days = FloorDiv(WholeSeconds(micros), kSecondsPerDay);
  // Day 0 maps to 4, so Sunday is 0 and Saturday 6.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}
DateTime DateTime::Date() const {
  return DateTime{FloorDiv(WholeSeconds(micros), kSecondsPerDay) * kSecondsPerDay * kMicrosPerSecond};
}
DateTime DateTime::AddSeconds(double seconds) const {
  // The clock stays on the calendar that dates are written and read back in (years 1 to
  // 9999): a runaway step stops at its end instead of overflowing.
  static const std::int64_t kFirst = FromParts(1, 1, 1).micros;
  // Includes the last microsecond of the final second.
  static const std::int64_t kLast = FromParts(9999, 12, 31, 23, 59, 59).micros + (kMicrosPerSecond - 1);
  // NaN would pass through the clamp and have no meaningful rounded value.
  if (std::isnan(seconds)) return *this;
  // The limit of 4e17 microseconds exceeds the whole calendar span of about 3.2e17, so it never
  // shortens a step that could fit, yet keeps the rounding and the sum within 64 bits.
  const double delta = std::clamp(seconds * kMicrosPerSecond, -4e17, 4e17);
  const std::int64_t from = std::clamp(micros, kFirst, kLast);
  return DateTime{std::clamp(from + static_cast<std::int64_t>(std::llround(delta)), kFirst, kLast)};
}
// Negative when the other moment is later.
double DateTime::SecondsSince(DateTime other) const {
  return static_cast<double>(micros - other.micros) / static_cast<double>(kMicrosPerSecond);
}

}  // namespace hg
