// Arithmetic on file positions and value counts that never wraps.

#pragma once

#include <cstdint>
#include <limits>

#include "util/binaryfiles/Exception.h"

namespace ky::util::file {

// from + count * step. Throws BadRange beyond what a file position, a signed number, can hold.
inline uint64_t Advance(uint64_t from, uint64_t count, uint64_t step = 1) {
  constexpr uint64_t kLimit = std::numeric_limits<int64_t>::max();
  if (from > kLimit || (step != 0 && count > (kLimit - from) / step)) {
    throw Exception(ErrorCode::BadRange, L"Size exceeds the range of a file!");
  }
  return from + count * step;
}

}  // namespace ky::util::file
