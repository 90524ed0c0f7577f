#include "lum/Memory.h"

#include <objbase.h>

#include <new>

namespace ky::lum {
namespace {

// The text of std::bad_alloc itself differs between runtimes.
struct OutOfTaskMemory : std::bad_alloc {
  const char* what() const noexcept override { return "bad allocation"; }
};

}  // namespace

void* MemAlloc(size_t bytes) {
  void* block = CoTaskMemAlloc(bytes);
  if (!block) throw OutOfTaskMemory();
  return block;
}

void* MemRealloc(void* block, size_t bytes) {
  void* moved = MemTryRealloc(block, bytes);
  if (!moved && bytes != 0) throw OutOfTaskMemory();
  return moved;
}

void* MemTryRealloc(void* block, size_t bytes) noexcept { return CoTaskMemRealloc(block, bytes); }

void MemFree(void* block) noexcept {
  if (block) CoTaskMemFree(block);
}

}  // namespace ky::lum
