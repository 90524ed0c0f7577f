// The part of a list that a skip and a count ask for.

#pragma once

#include <algorithm>
#include <cstdint>

#include "datacache/cErrCodeVy.h"

namespace vxr_1_0_64 {

struct Page {
  // Throws OutOfRange unless `skip` lies in the list or at its end. `count` is cut to what is left.
  static Page Of(int32_t size, int64_t skip, uint32_t count) {
    if (skip < 0 || skip > size) throw DataCache::cErrCodeVy::OutOfRange;
    return {static_cast<int32_t>(skip),
            static_cast<int32_t>(std::min<int64_t>(count, size - skip))};
  }

  int32_t first;
  int32_t count;
};

}  // namespace vxr_1_0_64
