#include "datacache/ValueVector.h"

#include <algorithm>

namespace DataCache {

void ValueVector::Assign(DataType type, const void* src, int32_t count) {
  if (IsLocked()) return;
  const bool hasElements = src && count > 0;
  if (hasElements && DataTypeSize(type) == 0) {
    Free();
    throw cErrCodeVy::UnsupportedType;
  }
  if (!CanReuse(type, count)) return AssignNew(type, src, count);
  if (hasElements) CopyElements(type, data_, src, count);
  count_ = hasElements ? count : 0;
}

bool ValueVector::Adopt(DataType type, int32_t count, int32_t capacity, void* data, bool borrowed) {
  if (IsLocked() || PointsInto(data, capacity_)) return false;
  Take(type, count, capacity, data, borrowed);
  return true;
}

void* ValueVector::LockForWrite(DataType type, int32_t n) {
  if (IsLocked() || !CanReuse(type, n)) return LockNew(type, n);
  count_ = std::max(n, 0);
  flags_ |= kLocked;
  return data_;
}

void ValueVector::SetRange(int32_t start, DataType type, int32_t n, const void* src) {
  RequireUnlocked();
  if (start < 0 || start > count_ || n > count_ - start) throw cErrCodeVy::OutOfRange;
  if (n <= 0 || !src) return;
  if (type != type_) throw cErrCodeVy::TypeMismatch;
  CopyElements(type, ElementPtr(start), src, n);
}

void ValueVector::Swap(ValueArray& other) noexcept {
  SwapFields(other);
  capacity_ = count_;
}

}  // namespace DataCache
