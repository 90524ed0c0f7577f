// The arrays in which the conversions hand out their results.

#pragma once

#include <cstddef>
#include <memory>

#include "lum/SafeInteger.h"

namespace ky::lum {

// Room for `count` units and a terminator, all zero.
template <typename Unit>
std::unique_ptr<Unit[]> NewTextBuffer(size_t count) {
  const size_t bytes = ((SafeInteger(count) + 1) * sizeof(Unit)).Value();
  return std::make_unique<Unit[]>(bytes / sizeof(Unit));
}

}  // namespace ky::lum
