// Unsigned arithmetic that never wraps, for sizes and counts.

#pragma once

#include <concepts>
#include <limits>

#include "lum/Exception.h"

namespace ky::lum {

template <std::unsigned_integral T>
class SafeInteger {
 public:
  constexpr explicit SafeInteger(T value) : value_(value) {}

  constexpr T Value() const { return value_; }

  // These throw OutOfRange.
  constexpr SafeInteger operator+(T b) const { return Checked(Plus(b), kAddSite); }
  constexpr SafeInteger operator*(T b) const { return Checked(Times(b), kMultiplySite); }
  constexpr SafeInteger Doubled() const { return Checked(Times(2), kDoubleSite); }

  // These work in place and set `overflow`; when it is true the value is unchanged.
  constexpr void Add(T b, bool& overflow) noexcept { Take(Plus(b), overflow); }
  constexpr void Multiply(T b, bool& overflow) noexcept { Take(Times(b), overflow); }
  constexpr void Double(bool& overflow) noexcept { Take(Times(2), overflow); }

 private:
  static constexpr T kMax = std::numeric_limits<T>::max();
  static constexpr ErrorSite kAddSite{"SafeInteger", 125};
  static constexpr ErrorSite kMultiplySite{"SafeInteger", 163};
  static constexpr ErrorSite kDoubleSite{"SafeInteger", 194};

  struct Result {
    T value;
    bool overflow;
  };

  constexpr Result Plus(T b) const { return {value_ + b, b > kMax - value_}; }
  constexpr Result Times(T b) const { return {value_ * b, b != 0 && value_ > kMax / b}; }

  static constexpr SafeInteger Checked(Result result, const ErrorSite& site) {
    if (result.overflow) exception::ThrowAt(site, exception::OutOfRange());
    return SafeInteger(result.value);
  }

  constexpr void Take(Result result, bool& overflow) {
    overflow = result.overflow;
    if (!overflow) value_ = result.value;
  }

  T value_;
};

}  // namespace ky::lum
