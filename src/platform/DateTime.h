#pragma once
// Local wall-clock dates. The game only ever deals in the player's local time,
// so a DateTime carries no zone: it counts microseconds from 1970-01-01 00:00:00
// on the local calendar.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hg {

struct DateTime {
  std::int64_t micros = 0;

  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  // Reads "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss"; nothing when the text is not a valid date.
  static std::optional<DateTime> Parse(std::string_view text);

  // "yyyy-MM-dd HH:mm:ss", the form the save file stores.
  std::string ToString() const;
  // Pattern letters: yyyy MM dd HH mm ss; anything else is copied as it stands.
  std::string Format(std::string_view pattern) const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // 0 = Sunday .. 6 = Saturday
  int DayOfWeek() const;
  // Midnight of the same day.
  DateTime Date() const;

  DateTime AddSeconds(double seconds) const;
  // this - other, in seconds with the fraction.
  double SecondsSince(DateTime other) const;

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace hg
