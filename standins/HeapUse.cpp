#include "standins/HeapUse.h"

#include <cstdint>
#include <cstring>

namespace standins {
namespace {

// The pattern runs on to the end of the block, past the size that was asked for.
bool IsHeldBackAfterFree(const PROCESS_HEAP_ENTRY& entry) {
  constexpr uint32_t kFreedFill = 0xFEEEFEEE;
  unsigned char fill[sizeof kFreedFill];
  std::memcpy(fill, &kFreedFill, sizeof fill);
  const auto* data = static_cast<const unsigned char*>(entry.lpData);
  for (size_t at = 0; at < entry.cbData; ++at) {
    if (data[at] != fill[at % sizeof fill]) return false;
  }
  return entry.cbData != 0;
}

}  // namespace

HeapUse InUse(HANDLE heap) {
  HeapUse use;
  HeapLock(heap);
  for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
    if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) == 0 || IsHeldBackAfterFree(entry)) continue;
    ++use.blocks;
    use.bytes += entry.cbData;
  }
  HeapUnlock(heap);
  return use;
}

}  // namespace standins
