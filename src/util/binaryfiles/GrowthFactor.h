// How much room a growing channel reserves.

#pragma once

#include <cstdint>

namespace ky::util::file::bin {

// An adaptive factor cycles through 0.8 to 1.45 times the one that was set, a step for each use.
class GrowthFactor {
 public:
  void Set(double factor, bool adaptive);

  // At least 1.
  double Next();

  // `count` times the next factor, rounded down; the largest count there is if that is too much.
  uint64_t Scale(uint64_t count);

 private:
  static constexpr double kFirstMultiplier = 0.8;
  static constexpr double kMultiplierStep = 0.05;
  static constexpr double kMultiplierLimit = 1.5;

  double factor_ = 1.0;
  double adaptiveMultiplier_ = kFirstMultiplier;
  bool adaptive_ = false;
};

}  // namespace ky::util::file::bin
