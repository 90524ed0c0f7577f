// The units in which a span of time can be counted, and how each relates to the second.

#pragma once

#include <cstdint>

namespace DataCache {

enum class TimeUnit : int32_t {
  Attosecond = 0x36CAD7B7,
  Femtosecond = 0x36CAD7BA,
  Picosecond = 0x36CAD7BD,
  Nanosecond = 0x36CAD7C0,
  HundredNanoseconds = 0x36CAD7C2,
  Microsecond = 0x36CAD7C3,
  Millisecond = 0x36CAD7C6,
  Second = 0x36CAD7C9,
  Minute = 0x36CAD7CB,
  Hour = 0x36CAD7CD,
  Day = 0x36CAD7CF,
};

// Any other value acts as ToSeconds.
enum class UnitDirection : uint32_t { ToSeconds = 1, FromSeconds = 2 };

// Codes grow with the length of the unit.
constexpr bool IsShorterThanSecond(TimeUnit unit) { return unit < TimeUnit::Second; }

// Of `unit` and the second, how many of the shorter make up the longer. 0 for an unknown code.
constexpr int64_t UnitFactor(TimeUnit unit) {
  struct Row {
    TimeUnit unit;
    int64_t factor;
  };
  constexpr Row kRows[] = {
      {TimeUnit::Attosecond, 1'000'000'000'000'000'000},
      {TimeUnit::Femtosecond, 1'000'000'000'000'000},
      {TimeUnit::Picosecond, 1'000'000'000'000},
      {TimeUnit::Nanosecond, 1'000'000'000},
      {TimeUnit::HundredNanoseconds, 10'000'000},
      {TimeUnit::Microsecond, 1'000'000},
      {TimeUnit::Millisecond, 1'000},
      {TimeUnit::Second, 1},
      {TimeUnit::Minute, 60},
      {TimeUnit::Hour, 3'600},
      {TimeUnit::Day, 86'400},
  };
  for (const Row& row : kRows) {
    if (row.unit == unit) return row.factor;
  }
  return 0;
}

}  // namespace DataCache
