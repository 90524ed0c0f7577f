#include "datacache/ValueArray.h"

#include "datacache/ValueVector.h"

namespace DataCache {

ValueArray::ValueArray(DataType type, int32_t count, void* data, bool adopt) {
  if (adopt) {
    Take(type, count, count, count > 0 ? data : nullptr, false);
  } else {
    Assign(type, data, count);
  }
}

void ValueArray::Assign(DataType type, const void* src, int32_t count) {
  if (type == DataType::Unknown) return Release();
  if (!IsLocked() && DataTypeSize(type) != 0) AssignNew(type, src, count);
}

bool ValueArray::Borrow(DataType type, int32_t count, void* data) {
  if (IsLocked() || PointsInto(data, count_)) return false;
  if (!Owns(data)) Take(type, count, count, data, true);
  return true;
}

void ValueArray::CopyRangeTo(int32_t start, int32_t n, ValueVector& dest) const {
  CopyRangeInto(start, n, dest);
}

}  // namespace DataCache
