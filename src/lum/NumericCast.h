// A conversion between integer types that refuses to change the value.

#pragma once

#include <concepts>
#include <utility>

#include "lum/Exception.h"

namespace ky::lum {

inline constexpr ErrorSite kNumericCastSite{"NumericCast", 67};

// Throws OutOfRange when `To` cannot hold `value`.
template <std::integral To, std::integral From>
constexpr To NumericCast(From value) {
  if (!std::in_range<To>(value)) exception::ThrowAt(kNumericCastSite, exception::OutOfRange());
  return static_cast<To>(value);
}

}  // namespace ky::lum
