#include "datacache/Calendar.h"

#include "datacache/Rounding.h"

namespace DataCache {
namespace {

constexpr int64_t kYearsPerCycle = 400;
constexpr int64_t kDaysPerCycle = 365 * kYearsPerCycle + LeapYearsThrough(kYearsPerCycle);

// Months of 32 days fall behind the real ones, but never by a whole month.
int32_t MonthOfDay(int32_t dayOfYear, bool leapYear) {
  const int32_t estimate = dayOfYear / 32 + 1;
  return dayOfYear < DaysBeforeMonth(estimate + 1, leapYear) ? estimate : estimate + 1;
}

}  // namespace

// New Year strays only days from where years of average length would put it, so the estimate is
// at most one year off.
int64_t YearOfDay(int64_t day) {
  const int64_t estimate = DivideDownwards(day * kYearsPerCycle, kDaysPerCycle).quotient;
  if (day < DaysBeforeYear(estimate)) return estimate - 1;
  return day < DaysBeforeYear(estimate + 1) ? estimate : estimate + 1;
}

CalendarTime SplitSeconds(int64_t secondsSinceYear0) {
  const auto [day, secondOfDay] = DivideDownwards(secondsSinceYear0, kSecondsPerDay);
  const int64_t year = YearOfDay(day);
  const bool leapYear = IsLeapYear(year);
  const auto dayOfYear = static_cast<int32_t>(day - DaysBeforeYear(year));
  const int32_t month = MonthOfDay(dayOfYear, leapYear);
  return {
      .year = static_cast<int32_t>(year),
      .month = month,
      .day = static_cast<uint32_t>(dayOfYear - DaysBeforeMonth(month, leapYear) + 1),
      .hour = static_cast<uint32_t>(secondOfDay / kSecondsPerHour),
      .minute = static_cast<uint32_t>(secondOfDay % kSecondsPerHour / kSecondsPerMinute),
      .second = static_cast<uint32_t>(secondOfDay % kSecondsPerMinute),
  };
}

}  // namespace DataCache
