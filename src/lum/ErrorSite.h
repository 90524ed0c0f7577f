// Where a failure says it comes from.

#pragma once

#include <cstdint>

namespace ky::lum {

// Hosts see these and match on them, so a site is a named constant that does not move when the
// code does.
struct ErrorSite {
  const char* source;
  uint32_t line;
};

}  // namespace ky::lum
