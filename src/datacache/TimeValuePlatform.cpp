// TimeValue in the forms of Windows, OLE and the C runtime.

#include <algorithm>
#include <cmath>

#include "datacache/Rounding.h"
#include "datacache/TimeValue.h"

namespace DataCache {
namespace {

constexpr int64_t kTmFirstYear = 1900;

constexpr int64_t kTicksPerSecond = UnitFactor(TimeUnit::HundredNanoseconds);
constexpr int64_t kFileTimeEpoch = ComposeSeconds({.year = 1601});

constexpr int32_t kMillisecondsPerDay = 1000 * kSecondsPerDay;
constexpr int64_t kOleEpochDay = ComposeSeconds({1899, 12, 30}) / kSecondsPerDay;

// An OLE date is a signed day with the time of day appended to its digits: 06:00 on day -1 is
// -1.25. So the valid dates are exactly those between these two days.
constexpr double kOleDayBeforeFirst = DaysBeforeYear(100) - kOleEpochDay - 1;
constexpr double kOleDayAfterLast = DaysBeforeYear(10'000) - kOleEpochDay;

// From this fraction on, the fields would round up to the next second if they could.
constexpr auto kNextSecondInFields = static_cast<uint64_t>((1 - 0.5e-9) * 0x1p64);

// The fraction that SetFields gives each millisecond; looked up, since whole channels come this
// way.
constexpr auto kMillisecondWords = [] {
  std::array<uint64_t, 1000> words{};
  for (uint32_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint64_t>(i * 0.001 * 0x1p64);
  return words;
}();

// The OLE number of a day counted from year 0. Long before the valid dates the two counts part:
// OLE's is one less ahead of the leap day that it gives year 0, and throughout earlier leap years.
int64_t OleDay(int64_t day) {
  const bool oneLess = day < 0 ? IsLeapYear(YearOfDay(day)) : day < DaysBeforeMonth(3, false);
  return day - kOleEpochDay - (oneLess ? 1 : 0);
}

}  // namespace

SYSTEMTIME TimeValue::ToSystemTime() const {
  const TimeFields fields = GetFields();
  return {
      .wYear = static_cast<WORD>(fields.year),
      .wMonth = static_cast<WORD>(fields.month),
      .wDayOfWeek = 0,
      .wDay = static_cast<WORD>(fields.day),
      .wHour = static_cast<WORD>(fields.hour),
      .wMinute = static_cast<WORD>(fields.minute),
      .wSecond = static_cast<WORD>(fields.second),
      .wMilliseconds = static_cast<WORD>(fields.millisecond),
  };
}

void TimeValue::SetSystemTime(const SYSTEMTIME& time) {
  SetFields(TimeFields::Narrowed(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                                 time.wSecond, time.wMilliseconds));
}

std::tm TimeValue::ToTm() const {
  const TimeFields fields = GetFields();
  std::tm time{};
  time.tm_year = static_cast<int>(fields.year - kTmFirstYear);
  time.tm_mon = fields.month - 1;
  time.tm_mday = fields.day;
  time.tm_hour = fields.hour;
  time.tm_min = fields.minute;
  time.tm_sec = fields.second;
  return time;
}

void TimeValue::SetTm(const std::tm& time) {
  SetFields(TimeFields::Narrowed(time.tm_year + kTmFirstYear, time.tm_mon + int64_t{1},
                                 time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec));
}

std::time_t TimeValue::ToTimeT() const {
  std::tm local = ToTm();
  local.tm_isdst = -1;  // the runtime knows whether daylight saving applied
  return std::mktime(&local);
}

void TimeValue::SetTimeT(std::time_t time) {
  if (std::tm local{}; localtime_s(&local, &time) == 0) SetTm(local);
}

FILETIME TimeValue::ToFileTime() const {
  const Int128 seconds = Int128(Seconds()) + (kEpoch - kFileTimeEpoch);
  StatusWord status = StatusWord::Ok;
  const int64_t wholeTicks =
      seconds.ToIntegerInUnit(TimeUnit::HundredNanoseconds, RoundingMode::TowardsZero, &status);
  const int64_t extraTicks = RoundHalfUp(value_.RawFractionToDouble() * kTicksPerSecond);
  const bool fits = !IsFailure(status) && wholeTicks <= INT64_MAX - extraTicks;
  return std::bit_cast<FILETIME>(fits ? wholeTicks + extraTicks : INT64_MIN);
}

FILETIME TimeValue::ToFileTimeUtc() const {
  const FILETIME local = ToFileTime();
  FILETIME utc{};
  return LocalFileTimeToFileTime(&local, &utc) ? utc : local;
}

void TimeValue::SetFileTime(const FILETIME& time) {
  const auto ticks = std::bit_cast<int64_t>(time);
  const int64_t seconds = kFileTimeEpoch + ticks / kTicksPerSecond;
  SetFromDoubleSum(static_cast<double>(seconds),
                   static_cast<double>(ticks % kTicksPerSecond) / kTicksPerSecond);
}

double TimeValue::ToOleDate() const {
  const auto [day, second] = DivideDownwards(CalendarSeconds(), kSecondsPerDay);
  const int32_t millisecond = Nanoseconds() / 1'000'000;
  const double timeOfDay = (static_cast<double>(second) + millisecond / 1000.0) / kSecondsPerDay;
  if (day == 0) return timeOfDay;

  const auto oleDay = static_cast<double>(OleDay(day));
  return oleDay < 0 ? oleDay - timeOfDay : oleDay + timeOfDay;
}

void TimeValue::SetOleDate(double date) {
  // A bare time of day is taken as it comes. Its seconds and the way back to 1904 are added as
  // fixed point: a double of that sum would keep only some microseconds.
  if (std::abs(date) < 1) {
    value_ = Int128::FromDoubleSum(-static_cast<double>(kEpoch), std::abs(date) * kSecondsPerDay);
    // The product may land a hair below the second that was meant, and the fields, rounded to
    // nanoseconds but never into the next second, would show a millisecond less.
    if (FractionWord() >= kNextSecondInFields && Seconds() + 1 < kSecondsPerDay - kEpoch) {
      value_ = Seconds() + 1;
    }
    return;
  }
  if (!(date > kOleDayBeforeFirst && date < kOleDayAfterLast)) {
    *this = Unset();
    return;
  }
  const auto day = static_cast<int32_t>(date);
  const int32_t milliseconds = RoundHalfUp(std::abs(date - day) * kMillisecondsPerDay);
  const int64_t midnight = (kOleEpochDay + day) * kSecondsPerDay;
  value_ = Int128::FromBits(static_cast<uint64_t>(midnight + milliseconds / 1000 - kEpoch),
                            kMillisecondWords[static_cast<size_t>(milliseconds % 1000)]);
}

}  // namespace DataCache
