// The host's allocator, as it is handed to the library.

#pragma once

#include <unknwn.h>

#include <cstdint>

#include "datacache/DataType.h"

namespace DataCache {

// VyNew and VyDelete, in HostMemory.h, say what the two calls must do.
struct IZelHostContext : IUnknown {
  virtual void Reserved3() {}
  virtual void* Allocate(const DataType& type, const int32_t& count) = 0;
  virtual void Free(const DataType& type, void* block) = 0;  // slot 5
};

}  // namespace DataCache
