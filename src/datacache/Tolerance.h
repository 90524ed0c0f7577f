// Comparisons of doubles that allow for rounding error.

#pragma once

#include <limits>

namespace DataCache {

inline constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// std::fabs and std::fmax are not constexpr in C++20.
constexpr double Absolute(double x) { return x <= 0 ? 0 - x : x; }
constexpr double Larger(double a, double b) { return a < b ? b : a; }

constexpr bool WithinTolerance(double a, double b, double tolerance) {
  return Absolute(a - b) <= tolerance;
}

// Allows one rounding error of the larger operand on top of `tolerance`.
constexpr bool NearlyEqual(double a, double b, double tolerance = 0) {
  return WithinTolerance(a, b, Larger(Absolute(a), Absolute(b)) * kEpsilon + tolerance);
}

// Whether `fraction` falls short of 1 by more than a rounding error.
constexpr bool IsBelowOne(double fraction) { return fraction < 1 && !NearlyEqual(fraction, 1); }

}  // namespace DataCache
