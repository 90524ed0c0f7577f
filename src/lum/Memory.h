// The COM task allocator, which holds every buffer that the host and the library free for each
// other.

#pragma once

#include <cstddef>
#include <memory>

namespace ky::lum {

// Throws std::bad_alloc when there is no memory.
[[nodiscard]] void* MemAlloc(size_t bytes);

// Throws std::bad_alloc when there is no memory, and `block` stays valid. Asking for 0 bytes frees
// the block and gives null.
[[nodiscard]] void* MemRealloc(void* block, size_t bytes);

// Gives null where MemRealloc would throw.
[[nodiscard]] void* MemTryRealloc(void* block, size_t bytes) noexcept;

// `block` may be null.
void MemFree(void* block) noexcept;

struct MemDeleter {
  void operator()(void* block) const noexcept { MemFree(block); }
};

// Owns a block of task memory, not the objects in it.
template <typename T>
using UniqueMem = std::unique_ptr<T, MemDeleter>;

}  // namespace ky::lum
