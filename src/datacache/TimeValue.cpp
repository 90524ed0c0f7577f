// TimeValue as numbers and as calendar fields.

#include "datacache/TimeValue.h"

#include <algorithm>
#include <cmath>

#include "datacache/Rounding.h"
#include "datacache/Tolerance.h"

namespace DataCache {
namespace {

int64_t ComposeSigned(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      int32_t second) {
  // The casts are unsigned, so a negative day or time of day arrives as a large number: -1 becomes
  // 4,294,967,295.
  return ComposeSeconds({year, month, static_cast<uint32_t>(day), static_cast<uint32_t>(hour),
                         static_cast<uint32_t>(minute), static_cast<uint32_t>(second)});
}

}  // namespace

void TimeValue::SetSecondsWord(uint64_t word) { value_ = Int128::FromBits(word, FractionWord()); }

// The whole seconds have a zero low word, so adding the new one cannot carry into them.
void TimeValue::SetFractionWord(uint64_t word) { value_ = Seconds() + Int128::FromBits(0, word); }

void TimeValue::SetParts(uint64_t secondsSince1904, double fraction) {
  // The whole number goes first: from 2^63 on, FromDouble would stop at the end of its range.
  const double rest = std::isfinite(fraction) ? std::fmod(fraction, 1.0) : fraction;
  // Only the low word is taken, so a negative fraction does not lower the seconds: -0.25 is held
  // as -1 + 0.75 and leaves 0.75. Infinity skips fmod, which would turn it into a NaN.
  value_ = Int128::FromBits(secondsSince1904, Int128::FromDouble(rest).Low());
}

void TimeValue::SetFromDoubleSum(double secondsSinceYear0, double extra) {
  // The epoch comes off before `extra` is added, so the digits of `extra` meet the seconds only in
  // fixed point.
  value_ = Int128::FromDoubleSum(secondsSinceYear0 - kEpoch, extra);
}

void TimeValue::SetSeconds(double secondsSinceYear0) {
  // The old fraction is read before the value is replaced. With 0.75 stored, 10.5 gives 11.25
  // seconds since year 0.
  SetFromDoubleSum(secondsSinceYear0, Fraction());
}

void TimeValue::SetFraction(double fraction) {
  value_ = Int128::FromDoubleSum(static_cast<double>(Seconds()), fraction);
}

void TimeValue::SetFromBase(double seconds, int64_t base) {
  // Written as a negation so that a NaN, which fails every comparison, lands here too. Past this
  // test the cast to int64_t is defined.
  if (!(std::abs(seconds) < 0x1p63)) {
    *this = Unset();
    return;
  }
  auto whole = static_cast<int64_t>(seconds);
  double fraction = seconds - static_cast<double>(whole);
  // The cast cut towards zero, so a negative number leaves a negative fraction: -2.25 splits into
  // -2 and -0.25, and becomes -3 and 0.75. A fraction no further below zero than kEpsilon counts
  // as zero instead.
  if (fraction < -kEpsilon) {
    fraction += 1;
    --whole;
  }
  // Starting with an Int128 keeps each sum in wrapping arithmetic, where `whole + base` in int64_t
  // could overflow.
  value_ = Int128::FromDouble(std::max(fraction, 0.0)) + whole + base - kEpoch;
}

void TimeValue::Set(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                    int32_t second, double extraSeconds) {
  if (year != 0 || month != 0) {
    return SetFromBase(extraSeconds, ComposeSigned(year, month, day, hour, minute, second));
  }
  // For example, day 1, 02:03:04 gives a base of 86,400 + 7,200 + 180 + 4 = 93,784 seconds.
  SetFromBase(extraSeconds,
              day * kSecondsPerDay + hour * kSecondsPerHour + minute * kSecondsPerMinute + second);
}

// Converted before the addition, since the sum could overflow int64_t for the last values.
double TimeValue::SecondsSinceYear0() const { return static_cast<double>(Seconds()) + kEpoch; }

double TimeValue::ToDouble() const { return SecondsSinceYear0() + value_.RawFractionToDouble(); }

double TimeValue::SecondsSince(uint64_t base) const {
  // Subtracted in fixed point, so that two large, close times keep the fine digits of their
  // distance.
  const Int128 difference = value_ + kEpoch - base;
  return static_cast<double>(difference.High()) + difference.RawFractionToDouble();
}

TimeFields TimeValue::GetFields() const {
  const CalendarTime time = SplitSeconds(CalendarSeconds());
  const int32_t nanoseconds = Nanoseconds();
  return TimeFields::Narrowed(time.year, time.month, time.day, time.hour, time.minute, time.second,
                              nanoseconds / 1'000'000, nanoseconds / 1000 % 1000,
                              nanoseconds % 1000);
}

void TimeValue::SetFields(const TimeFields& fields) {
  const int64_t seconds = ComposeSigned(fields.year, fields.month, fields.day, fields.hour,
                                        fields.minute, fields.second);
  // SetParts drops whole seconds from this sum, so 1500 milliseconds count as 0.5 s and carry
  // nothing.
  SetParts(static_cast<uint64_t>(seconds - kEpoch),
           ((fields.nanosecond * 0.001 + fields.microsecond) * 0.001 + fields.millisecond) * 0.001);
}

int32_t TimeValue::Nanoseconds() const {
  // Peeled off three digits at a time: one product would round some halves the other way.
  const double milliseconds = value_.RawFractionToDouble() * 1000;
  const auto wholeMilliseconds = static_cast<int32_t>(milliseconds);
  const double microseconds = (milliseconds - wholeMilliseconds) * 1000;
  const auto wholeMicroseconds = static_cast<int32_t>(microseconds);
  // This may give 1000, which the sum below carries: 1999.6 ns splits into 1 µs and 999.6 ns, and
  // ends as 2000. Only a carry into the next second is capped.
  const int32_t nanoseconds = RoundHalfUp((microseconds - wholeMicroseconds) * 1000);
  return std::min((wholeMilliseconds * 1000 + wholeMicroseconds) * 1000 + nanoseconds, 999'999'999);
}

}  // namespace DataCache
