// The host's time type, and its conversions to and from the other forms that time comes in.

#pragma once

#include <windows.h>

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <ctime>
#include <type_traits>

#include "datacache/Calendar.h"
#include "datacache/Int128.h"

namespace DataCache {

// A calendar reading. The last three fields each run from 0 to 999.
struct TimeFields {
  // Takes the low 16 bits of each number.
  template <typename... Integers>
  static constexpr TimeFields Narrowed(Integers... fields) {
    return {static_cast<int16_t>(fields)...};
  }

  int16_t year = 0;
  int16_t month = 1;
  int16_t day = 1;
  int16_t hour = 0;
  int16_t minute = 0;
  int16_t second = 0;
  int16_t millisecond = 0;
  int16_t microsecond = 0;
  int16_t nanosecond = 0;

  friend bool operator==(const TimeFields&, const TimeFields&) = default;
};

// What a wall clock shows, in no particular time zone. It is stored as fixed-point seconds since
// 1904, while doubles and bases count seconds since year 0 (see Calendar.h).
//
// Nothing throws and nothing is validated. The unset value converts like any other, into a result
// that is defined but means nothing.
class TimeValue {
 public:
  // The start of 1904, in seconds since year 0.
  static constexpr int64_t kEpoch = ComposeSeconds({.year = 1904});

  static constexpr TimeValue Unset() { return {}; }

  static constexpr TimeValue Max() {
    TimeValue time;
    time.value_ = Int128::Max();
    return time;
  }

  constexpr TimeValue() = default;
  explicit TimeValue(double secondsSinceYear0) : TimeValue(secondsSinceYear0, 0.0) {}
  TimeValue(double secondsSinceYear0, double extra) { SetFromDoubleSum(secondsSinceYear0, extra); }
  TimeValue(uint64_t secondsSince1904, double fraction) { SetParts(secondsSince1904, fraction); }
  explicit TimeValue(const TimeFields& fields) { SetFields(fields); }
  explicit TimeValue(const FILETIME& time) { SetFileTime(time); }
  explicit TimeValue(const SYSTEMTIME& time) { SetSystemTime(time); }
  explicit TimeValue(const std::tm& time) { SetTm(time); }
  explicit TimeValue(std::time_t time) { SetTimeT(time); }
  explicit TimeValue(const char* text) { FromText(text); }

  // The stored words: whole seconds since 1904, rounded down, and the rest in units of 2^-64 s.
  constexpr int64_t Seconds() const { return value_.High(); }
  constexpr uint64_t FractionWord() const { return value_.Low(); }
  void SetSecondsWord(uint64_t word);
  void SetFractionWord(uint64_t word);

  // Of `fraction`, only its distance above the whole number below counts: -0.25 gives 0.75.
  void SetParts(uint64_t secondsSince1904, double fraction);

  // Today's seconds since year 0 fill a double down to some microseconds; `extra` can be finer.
  void SetFromDoubleSum(double secondsSinceYear0, double extra);

  // Replaces the whole seconds. The present fraction is added to what is given.
  void SetSeconds(double secondsSinceYear0);

  // Replaces the fraction. What lies outside [0, 1) carries into the seconds.
  void SetFraction(double fraction);

  // `seconds` after `base`. Gives the unset value if `seconds` is a NaN or beyond 64 bits.
  void SetFromBase(double seconds, int64_t base);

  // SetFromBase with a calendar reading as the base. With year and month both 0, the other fields
  // are a duration, in which day 1 is one whole day.
  void Set(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
           double extraSeconds);

  // Whole seconds only.
  double SecondsSinceYear0() const;

  // In [0, 1): within a rounding error of 1 it gives 0. For the sum with the whole seconds use
  // ToDouble, which does not lose that second.
  double Fraction() const { return value_.FractionToDouble(); }

  // The inverse of TimeValue(double).
  double ToDouble() const;

  // The inverse of SetFromBase.
  double SecondsSince(uint64_t base) const;

  // Rounded to nanoseconds, but never up into the next second. The year wraps at 16 bits.
  TimeFields GetFields() const;
  void SetFields(const TimeFields& fields);

  // Cut to milliseconds, and without the day of the week.
  SYSTEMTIME ToSystemTime() const;
  void SetSystemTime(const SYSTEMTIME& time);

  // Cut to seconds. The day of the week, the day of the year and the daylight-saving flag are 0.
  std::tm ToTm() const;
  void SetTm(const std::tm& time);

  // These two take the value for local time. Where the runtime cannot convert, ToTimeT gives -1
  // and SetTimeT changes nothing.
  std::time_t ToTimeT() const;
  void SetTimeT(std::time_t time);

  // Rounded to ticks, whose count is signed. A time that it cannot hold gives the lowest count.
  FILETIME ToFileTime() const;
  void ToFileTime(FILETIME& time) const { time = ToFileTime(); }
  void SetFileTime(const FILETIME& time);

  // Takes the value for local time.
  FILETIME ToFileTimeUtc() const;

  // An OLE date between -1 and 1 is a bare time of day, which we keep on the first day of year 0
  // as finely as its double holds it; only what lies within half a nanosecond below a whole second
  // is taken as that second. ToOleDate cuts to milliseconds. SetOleDate rounds the other dates to
  // them, and gives the unset value for a NaN or a date outside the years 100 to 9999.
  double ToOleDate() const;
  void SetOleDate(double date);

  // Writes the 23 digits YYYYMMDDhhmmssmmmuuunnn, cut or filled with NULs to `length` characters,
  // and one more NUL. The year is clamped to four digits. A negative length writes nothing.
  void ToText(int32_t length, char* text) const;

  // The text may end anywhere. A negative year gives the start of year 0; null changes nothing.
  void FromText(const char* text);

  friend constexpr std::strong_ordering operator<=>(const TimeValue&, const TimeValue&) = default;

 private:
  // Since year 0, or since 1904 for the last values, where that count would overflow.
  constexpr int64_t CalendarSeconds() const {
    return Seconds() > INT64_MAX - kEpoch ? Seconds() : Seconds() + kEpoch;
  }

  // The fraction, rounded to 999'999'999 at most.
  int32_t Nanoseconds() const;

  Int128 value_ = Int128::Min();
};

// The host reads and writes these in place: the fraction first, then the seconds.
static_assert(sizeof(TimeValue) == 16 && alignof(TimeValue) == 8);
static_assert(std::is_trivially_copyable_v<TimeValue> && std::is_standard_layout_v<TimeValue>);
static_assert(std::bit_cast<std::array<int64_t, 2>>(TimeValue()) ==
              std::array<int64_t, 2>{0, INT64_MIN});

}  // namespace DataCache
