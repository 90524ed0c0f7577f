// The host's allocator of value buffers. A program that links it has its VyNew and VyDelete.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "datacache/DataType.h"
#include "standins/Guards.h"

namespace standins {

// Ends the process when a buffer is overrun, freed twice, or freed under another type than it was
// made with. Any thread may use it.
class HostAllocator {
 public:
  static HostAllocator& Get();

  void* Allocate(DataCache::DataType type, int32_t count);
  void Free(DataCache::DataType type, void* block);

  size_t LiveBuffers() const;
  size_t LiveBytes() const;

  // The most bytes that were live at once since the last call.
  size_t TakePeakBytes();

  // Refuses the `n`th request from now on, counted from 1. An `n` of 0 refuses none.
  void FailNth(size_t n);
  bool HasFailed() const;

  // From now on the last freed buffer is not poisoned but kept for the next request of its size.
  // Wine's heap hands large blocks back to the system, and faulting them in again takes ten times
  // as long as the library's work on them.
  void TuneForTiming() { timing_ = true; }

 private:
  struct Buffer {
    DataCache::DataType type;
    size_t count;
    size_t Bytes() const { return count * static_cast<size_t>(DataCache::DataTypeSize(type)); }
  };

  HostAllocator() = default;

  mutable std::mutex mutex_;
  std::unordered_map<void*, Buffer> live_;
  size_t liveBytes_ = 0;
  size_t peakBytes_ = 0;
  FailurePlan failures_;
  bool timing_ = false;
  std::unique_ptr<std::byte[]> spare_;
  size_t spareBytes_ = 0;
};

}  // namespace standins
