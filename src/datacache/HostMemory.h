// The host's allocator, from which every value buffer comes. The module that links this library
// defines both functions.

#pragma once

#include <cstdint>

#include "datacache/DataType.h"

namespace DataCache {

// Room for `count` elements, or null. Strings come constructed, as empty ones.
void* VyNew(DataType type, int32_t count);

// `type` is the one that `block` was allocated with. Destroys the strings in it.
void VyDelete(DataType type, void* block);

}  // namespace DataCache
