// Integer results that round otherwise than the language does.

#pragma once

#include <cstdint>

namespace DataCache {

struct Division {
  int64_t quotient;
  int64_t rest;  // never negative
};

// Requires a positive divisor.
constexpr Division DivideDownwards(int64_t dividend, int64_t divisor) {
  const int64_t quotient = dividend / divisor;
  const int64_t rest = dividend % divisor;
  return rest < 0 ? Division{quotient - 1, rest + divisor} : Division{quotient, rest};
}

// Requires 0 <= x < 2^30. Unlike std::lround, it costs no call into the runtime.
constexpr int32_t RoundHalfUp(double x) { return (static_cast<int32_t>(2 * x) + 1) / 2; }

}  // namespace DataCache
