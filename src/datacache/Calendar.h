// The host's calendar: Gregorian all the way back, with years 0, -1, -2 before year 1. Its one
// oddity is that year 0 has no leap day. Seconds are counted from the start of that year.

#pragma once

#include <cstdint>

#include "datacache/TimeUnit.h"

namespace DataCache {

inline constexpr int64_t kSecondsPerMinute = UnitFactor(TimeUnit::Minute);
inline constexpr int64_t kSecondsPerHour = UnitFactor(TimeUnit::Hour);
inline constexpr int64_t kSecondsPerDay = UnitFactor(TimeUnit::Day);

struct CalendarTime {
  int32_t year = 0;
  int32_t month = 1;
  uint32_t day = 1;
  uint32_t hour = 0;
  uint32_t minute = 0;
  uint32_t second = 0;

  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

constexpr bool IsLeapYear(int64_t year) {
  return year != 0 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The leap years from year 0 to `year`, both included; negative before year 0.
constexpr int64_t LeapYearsThrough(int64_t year) { return year / 4 - year / 100 + year / 400; }

constexpr int64_t DaysBeforeYear(int64_t year) {
  return 365 * year + LeapYearsThrough(year > 0 ? year - 1 : year);
}

// `day` counts from the start of year 0, and its seconds must fit 64 bits.
int64_t YearOfDay(int64_t day);

// Requires a month from 1 to 13; the last gives the length of the year.
constexpr int32_t DaysBeforeMonth(int32_t month, bool leapYear) {
  constexpr int32_t kCommon[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  return kCommon[month - 1] + (leapYear && month > 2 ? 1 : 0);
}

// Rejects nothing: a month that does not exist is January, day 0 is the first, and what is too much
// in the other fields carries over. The count of days wraps at 32 bits.
constexpr int64_t ComposeSeconds(const CalendarTime& time) {
  const int32_t month = time.month >= 1 && time.month <= 12 ? time.month : 1;
  const auto days = static_cast<int32_t>(DaysBeforeYear(time.year) +
                                         DaysBeforeMonth(month, IsLeapYear(time.year)) +
                                         (time.day != 0 ? time.day - 1 : 0));
  return days * kSecondsPerDay + time.hour * kSecondsPerHour + time.minute * kSecondsPerMinute +
         time.second;
}

// The inverse of ComposeSeconds, in constant time. The year wraps at 32 bits.
CalendarTime SplitSeconds(int64_t secondsSinceYear0);

}  // namespace DataCache
