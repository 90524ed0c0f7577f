// 128-bit numbers read as 64.64 fixed point: the arithmetic under TimeValue.

#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

#include "datacache/StatusWord.h"
#include "datacache/TimeUnit.h"
#include "datacache/Words.h"

namespace DataCache {

enum class RoundingMode : uint32_t { HalfToEven = 1, TowardsZero = 2, Up = 3, Down = 4 };

// The number High() + Low() / 2^64, so -0.25 is held as -1 + 0.75. A "step" is 2^-64, the distance
// between neighbours.
//
// Nothing throws or allocates. Overflow wraps, and only the calls that take a `status` report it.
// A `status` may always be null.
template <std::integral Whole>
class BasicInt128 {
 public:
  constexpr BasicInt128() = default;

  // Implicit, so that whole numbers mix with fixed-point ones: `1 - x`, `x != 0`.
  template <std::integral Integer>
  constexpr BasicInt128(Integer whole) : high_(static_cast<uint64_t>(whole)) {}

  // The most significant word comes first.
  constexpr BasicInt128(uint32_t w3, uint32_t w2, uint32_t w1, uint32_t w0)
      : low_(JoinHalves(w1, w0)), high_(JoinHalves(w3, w2)) {}

  template <std::floating_point Real>
  BasicInt128(Real a, Real b) : BasicInt128(FromDoubleSum(a, b)) {}

  static constexpr BasicInt128 FromBits(uint64_t high, uint64_t low) {
    BasicInt128 value = high;
    value.low_ = low;
    return value;
  }

  static constexpr BasicInt128 Min() { return std::numeric_limits<Whole>::min(); }
  static constexpr BasicInt128 Max() { return ~Min(); }

  // Cuts towards zero. What lies beyond the range, infinities and NaNs give Min() or Max(), by
  // their sign bit.
  static BasicInt128 FromDouble(double number);

  // Adds after converting, so `b` keeps digits that the double `a + b` would lose. A sum beyond the
  // range stops at its end, as FromDouble does.
  static BasicInt128 FromDoubleSum(double a, double b);

  // `count` units, in seconds.
  static BasicInt128 FromCount(int64_t count, TimeUnit unit, StatusWord* status = nullptr);

  constexpr Whole High() const { return static_cast<Whole>(high_); }
  constexpr uint64_t Low() const { return low_; }

  // In the order of the four-word constructor.
  constexpr std::array<uint32_t, 4> Words() const {
    return {HighHalf(high_), LowHalf(high_), HighHalf(low_), LowHalf(low_)};
  }

  constexpr bool IsZero() const { return *this == 0; }
  constexpr bool IsNegative() const { return *this < 0; }
  constexpr bool IsWholePartOdd() const { return (high_ & 1) != 0; }

  double ToDouble() const;

  // Cuts towards zero.
  Whole ToInt64() const;

  // Like ToInt64, but a value that misses the next whole number by a mere rounding error of a
  // double counts as that number.
  Whole WholeSecondsRounded() const;

  // These seconds as a whole number of `unit`.
  Whole ToIntegerInUnit(TimeUnit unit, RoundingMode mode, StatusWord* status = nullptr) const;

  // The seconds left over after the whole units. For TimeUnit::Second that is Low(), which is never
  // negative; for the other units the rest has the sign of the value.
  BasicInt128 FractionPart(TimeUnit unit, StatusWord* status = nullptr) const;

  // Low() as a double in [0, 1]: the last few steps below 1 round up to it.
  double RawFractionToDouble() const;

  // Low() as a double in [0, 1): what is within a rounding error of 1 gives 0.
  double FractionToDouble() const;

  constexpr BasicInt128& Negate() { return *this = -*this; }

  // Adds one step.
  constexpr BasicInt128& Increment() { return *this += FromBits(0, 1); }

  // Shifts right by `bits`, or left when that is negative. Any count is allowed.
  BasicInt128& Shift(int32_t bits, bool signFill);

  // Rounds to the nearest step, halves away from zero.
  BasicInt128& Multiply(BasicInt128 factor);

  // Cuts towards zero. `remainder` receives dividend - quotient * divisor. A zero divisor is
  // harmless, but the quotient means nothing.
  static BasicInt128 Divide(BasicInt128 dividend, BasicInt128 divisor,
                            BasicInt128* remainder = nullptr);

  // An unknown unit leaves `value` as it is.
  static void ConvertUnit(UnitDirection direction, TimeUnit unit, BasicInt128& value,
                          StatusWord* status);

  // A result outside [min, max] is reported, not clamped. An unknown mode cuts towards zero.
  static void RoundToInteger(RoundingMode mode, BasicInt128 max, BasicInt128 min,
                             BasicInt128& value, StatusWord* status);

  constexpr BasicInt128 operator~() const { return FromBits(~high_, ~low_); }
  constexpr BasicInt128 operator-() const { return 0 - *this; }

  constexpr BasicInt128& operator+=(BasicInt128 other) { return *this = *this + other; }
  constexpr BasicInt128& operator-=(BasicInt128 other) { return *this = *this - other; }
  BasicInt128& operator/=(BasicInt128 divisor) { return *this = Divide(*this, divisor); }

  friend constexpr BasicInt128 operator+(BasicInt128 a, BasicInt128 b) {
    const uint64_t low = a.low_ + b.low_;
    return FromBits(a.high_ + b.high_ + WordFromBool(low < a.low_), low);
  }

  friend constexpr BasicInt128 operator-(BasicInt128 a, BasicInt128 b) {
    return FromBits(a.high_ - b.high_ - WordFromBool(a.low_ < b.low_), a.low_ - b.low_);
  }

  friend constexpr BasicInt128 operator&(BasicInt128 a, BasicInt128 b) {
    return FromBits(a.high_ & b.high_, a.low_ & b.low_);
  }

  friend BasicInt128 operator*(BasicInt128 a, BasicInt128 b) { return a.Multiply(b); }

  // Both count modulo 128.
  friend BasicInt128 operator>>(BasicInt128 a, int32_t bits) { return a.Shift(bits & 127, true); }
  friend BasicInt128 operator<<(BasicInt128 a, int32_t bits) {
    return a.Shift(-(bits & 127), true);
  }

  friend constexpr bool operator==(const BasicInt128&, const BasicInt128&) = default;

  friend constexpr std::strong_ordering operator<=>(const BasicInt128& a, const BasicInt128& b) {
    return a.high_ != b.high_ ? a.High() <=> b.High() : a.low_ <=> b.low_;
  }

 private:
  uint64_t low_ = 0;
  uint64_t high_ = 0;  // unsigned whatever Whole is, so that it may wrap
};

using Int128 = BasicInt128<int64_t>;
using UInt128 = BasicInt128<uint64_t>;

// The numbers from `first` to `last`, both included.
struct Int128Interval {
  constexpr bool Overlaps(const Int128Interval& other) const {
    return first <= other.last && other.first <= last;
  }

  constexpr bool Contains(const Int128Interval& other) const {
    return first <= other.first && other.last <= last;
  }

  Int128 first;
  Int128 last;
};

}  // namespace DataCache
