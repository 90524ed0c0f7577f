#include "util/binaryfiles/GrowthFactor.h"

#include <algorithm>
#include <limits>

namespace ky::util::file::bin {

void GrowthFactor::Set(double factor, bool adaptive) {
  factor_ = factor >= 1.0 ? factor : 1.0;  // this way round for NaN
  adaptive_ = adaptive;
}

double GrowthFactor::Next() {
  if (!adaptive_) return factor_;
  if (adaptiveMultiplier_ > kMultiplierLimit) adaptiveMultiplier_ = kFirstMultiplier;
  const double factor = adaptiveMultiplier_ * factor_;
  adaptiveMultiplier_ += kMultiplierStep;
  return std::max(factor, 1.0);
}

uint64_t GrowthFactor::Scale(uint64_t count) {
  const double scaled = Next() * static_cast<double>(count);
  if (count == 0) return 0;  // even for an infinite factor
  return scaled < 0x1p64 ? static_cast<uint64_t>(scaled) : std::numeric_limits<uint64_t>::max();
}

}  // namespace ky::util::file::bin
