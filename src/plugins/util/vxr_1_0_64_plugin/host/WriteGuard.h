// Filling a ValueArray or ValueVector in place.

#pragma once

#include <cstdint>

#include "datacache/ValueStore.h"

namespace DataCache {

// Holds the write lock of an array. Unless Done is called, the array ends up unlocked and empty.
class WriteGuard {
 public:
  // Throws OutOfMemory when the array gives no buffer, which it does not for an `n` below 1.
  template <typename Array>
  WriteGuard(Array& target, DataType type, int32_t n)
      : buffer_(target.LockForWrite(type, n)), target_(target) {
    if (!buffer_) throw cErrCodeVy::OutOfMemory;
  }
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;
  ~WriteGuard() {
    if (buffer_) target_.UnlockAndRelease();
  }

  void* Buffer() const { return buffer_; }

  void Done(int32_t written) {
    buffer_ = nullptr;
    target_.Unlock(written);
  }

 private:
  void* buffer_;  // null once done
  ValueStore& target_;
};

// Makes `out` hold `n` values of type T, and has `fill(element, index)` write each.
template <Element T, typename Array, typename Fill>
void FillValues(Array& out, int32_t n, Fill fill) {
  WriteGuard guard(out, kDataTypeOf<T>, n);
  T* const elements = static_cast<T*>(guard.Buffer());
  for (int32_t i = 0; i < n; ++i) fill(elements[i], i);
  guard.Done(n);
}

}  // namespace DataCache
