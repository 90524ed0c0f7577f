// The host's own array of values. Every new content gets a new buffer of the exact size.

#pragma once

#include <cstdint>

#include "datacache/ValueStore.h"

namespace DataCache {

class ValueVector;

class ValueArray : public TypedValueStore<ValueArray> {
 public:
  ValueArray() = default;
  ValueArray(const ValueArray& other) : TypedValueStore() { CopyFrom(other); }
  ValueArray(DataType type, int32_t count, const void* data) { Assign(type, data, count); }
  // With `adopt`, `data` must come from VyNew and is ours to free, unless `count` is below 1.
  ValueArray(DataType type, int32_t count, void* data, bool adopt);

  using TypedValueStore::operator=;
  ValueArray& operator=(const ValueArray& other) { return AssignFrom(other); }

  // Unknown releases the array, and the other types without a size change nothing.
  using TypedValueStore::Assign;
  void Assign(DataType type, const void* src, int32_t count);

  // Shows someone else's buffer, which must outlive its use here. Given the buffer that the array
  // owns, it changes nothing, and the array still frees it. False, and nothing changes, while
  // locked or for a pointer into that buffer past its start.
  bool Borrow(DataType type, int32_t count, void* data);

  // A new buffer for the caller to fill before Unlock. Null, and nothing changes, while locked, for
  // an `n` below 1, or when the host has no buffer.
  void* LockForWrite(DataType type, int32_t n) { return LockNew(type, n); }

  // Null for an index that is not there.
  void* ElementAt(int32_t i) const { return i >= 0 && i < Count() ? ElementPtr(i) : nullptr; }

  // `dest` becomes a copy of at most `n` elements from `start` on. Throws OutOfRange for a start
  // beyond the end, NoBuffer for elements without a buffer, and OutOfMemory.
  void CopyRange(int32_t start, int32_t n, ValueArray& dest) const {
    CopyRangeInto(start, n, dest);
  }
  void CopyRangeTo(int32_t start, int32_t n, ValueVector& dest) const;

  // Writes `src` over the elements from `pos` on, and past the end as far as it reaches; nothing
  // is shifted. An empty array takes the type of `src`. Throws OutOfRange, TypeMismatch, NoBuffer
  // or OutOfMemory, and then changes nothing.
  void Insert(int32_t pos, const ValueArray& src) { InsertWithin(count_, pos, src); }

  void CopyElements(DataType type, void* dest, const void* src, int32_t n) const {
    DataCache::CopyElements(type, dest, src, n);
  }

  void Swap(ValueArray& other) noexcept { SwapFields(other); }
};

static_assert(sizeof(ValueArray) == 24 && std::is_standard_layout_v<ValueArray>);

}  // namespace DataCache
