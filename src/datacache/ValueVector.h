// An array of values that reuses its buffer as long as the type stays and the values fit. The model
// fills one and then swaps its buffer into the host's ValueArray.

#pragma once

#include <cstdint>

#include "datacache/ValueArray.h"

namespace DataCache {

// Members without a comment behave like their namesakes in ValueArray.
class ValueVector : public TypedValueStore<ValueVector> {
 public:
  ValueVector() = default;
  ValueVector(const ValueVector& other) : TypedValueStore() { CopyFrom(other); }
  ValueVector(DataType type, int32_t count, const void* data) { Assign(type, data, count); }
  ValueVector(DataType type, int32_t count, int32_t capacity, void* data, bool borrowed) {
    Adopt(type, count, capacity, data, borrowed);
  }

  using TypedValueStore::operator=;
  ValueVector& operator=(const ValueVector& other) { return AssignFrom(other); }

  // Elements of a type without a size throw UnsupportedType and leave the vector empty.
  using TypedValueStore::Assign;
  void Assign(DataType type, const void* src, int32_t count);

  // Takes `data` itself, which must come from VyNew unless it is `borrowed`. Given the buffer that
  // the vector holds, it frees nothing and takes the rest as given: a buffer that it lent is its
  // own again. False, and nothing changes, while locked or for a pointer past the start of a buffer
  // that the vector owns.
  bool Adopt(DataType type, int32_t count, int32_t capacity, void* data, bool borrowed);

  void* LockForWrite(DataType type, int32_t n);

  void CopyRangeTo(int32_t start, int32_t n, ValueVector& dest) const {
    CopyRangeInto(start, n, dest);
  }
  void Insert(int32_t pos, const ValueVector& src) { InsertWithin(capacity_, pos, src); }

  // Overwrites `n` elements that are there already. Throws OutOfRange, TypeMismatch or NoBuffer.
  void SetRange(int32_t start, DataType type, int32_t n, const void* src);

  void Swap(ValueVector& other) noexcept { SwapFields(other); }
  void Swap(ValueArray& other) noexcept;

 private:
  bool CanReuse(DataType type, int32_t n) const { return type == type_ && data_ && n <= capacity_; }
};

static_assert(sizeof(ValueVector) == 24 && std::is_standard_layout_v<ValueVector>);

}  // namespace DataCache
