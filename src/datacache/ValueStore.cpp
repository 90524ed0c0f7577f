#include "datacache/ValueStore.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "datacache/HostMemory.h"

namespace DataCache {

ValueStore::~ValueStore() {
  try {
    Free();
  } catch (...) {
    // There is no allocator to take the buffer, or it refuses. Better to lose it than the process.
  }
}

void* ValueStore::ElementPtr(int32_t i) const {
  const int32_t size = DataTypeSize(type_);
  if (size == 0) throw cErrCodeVy::UnsupportedType;
  if (!data_) return nullptr;
  return static_cast<std::byte*>(data_) + ptrdiff_t{i} * size;
}

void ValueStore::Free() { Take(DataType::Unknown, 0, 0, nullptr, false); }

void ValueStore::Release() {
  if (!IsLocked()) Free();
}

void ValueStore::ReleaseAll() {
  for (IUnknown* handle : Span<IUnknown*>()) {
    if (handle) handle->Release();
  }
  Release();
}

bool ValueStore::Detach() {
  if (flags_ & (kLocked | kBorrowed)) return false;
  flags_ |= kBorrowed;
  return true;
}

void ValueStore::Unlock(int32_t n) {
  if (!IsLocked()) return;
  flags_ &= ~kLocked;
  Truncate(n);
}

void ValueStore::UnlockAndRelease() {
  if (!IsLocked()) return;
  flags_ &= ~kLocked;
  Free();
}

void ValueStore::Truncate(int32_t n) {
  RequireUnlocked();
  count_ = std::min(std::max(n, 0), count_);
}

bool ValueStore::operator==(const ValueStore& other) const {
  return this == &other || (Count() == other.Count() && Type() == other.Type() &&
                            ElementsEqual(Type(), Data(), other.Data(), Count()));
}

bool ValueStore::PointsInto(const void* data, int32_t room) const {
  if (!data_ || flags_ & kBorrowed) return false;
  const auto* start = static_cast<const std::byte*>(data_);
  const auto* end = start + ptrdiff_t{std::max(room, 0)} * DataTypeSize(type_);
  const auto* at = static_cast<const std::byte*>(data);
  const std::less<const std::byte*> before;
  return before(start, at) && before(at, end);
}

void ValueStore::RequireUnlocked() const {
  if (IsLocked()) throw cErrCodeVy::Failed;
}

void ValueStore::Take(DataType type, int32_t count, int32_t capacity, void* data, bool borrowed) {
  void* const owned = flags_ & kBorrowed ? nullptr : data_;
  const DataType ownedType = std::exchange(type_, type);
  data_ = data;
  flags_ = borrowed ? flags_ | kBorrowed : flags_ & ~kBorrowed;
  count_ = std::max(count, 0);
  capacity_ = std::max(capacity, count_);
  if (owned && owned != data) VyDelete(ownedType, owned);
}

void ValueStore::SwapFields(ValueStore& other) noexcept {
  std::swap(data_, other.data_);
  std::swap(flags_, other.flags_);
  std::swap(type_, other.type_);
  std::swap(count_, other.count_);
  std::swap(capacity_, other.capacity_);
}

bool ValueStore::Allocate(DataType type, int32_t count) {
  void* buffer = VyNew(type, count);
  if (buffer) Take(type, count, count, buffer, false);
  return buffer != nullptr;
}

void ValueStore::AssignNew(DataType type, const void* src, int32_t count) {
  ValueStore fresh;
  if (count <= 0) {
    fresh.type_ = type;
  } else if (src && fresh.Allocate(type, count)) {
    CopyElements(type, fresh.data_, src, count);
  }
  SwapFields(fresh);
}

void* ValueStore::LockNew(DataType type, int32_t n) {
  if (IsLocked() || n < 1 || !Allocate(type, n)) return nullptr;
  flags_ |= kLocked;
  return data_;
}

void ValueStore::CopyRangeInto(int32_t start, int32_t n, ValueStore& dest) const {
  if (IsLocked() || &dest == this) throw cErrCodeVy::Failed;
  if (start < 0 || start > count_) throw cErrCodeVy::OutOfRange;
  const int32_t count = std::min(count_ - start, n);
  if (count <= 0) return dest.Release();
  // Swapping a range in would leave the writer of a locked buffer without its buffer.
  if (dest.IsLocked()) throw cErrCodeVy::Failed;

  const void* first = ElementPtr(start);
  ValueStore range;
  if (!range.Allocate(type_, count)) throw cErrCodeVy::OutOfMemory;
  CopyElements(type_, range.data_, first, count);
  dest.SwapFields(range);
}

void ValueStore::InsertWithin(int32_t room, int32_t pos, const ValueStore& src) {
  if (IsLocked() || &src == this) throw cErrCodeVy::Failed;
  if (pos < 0 || pos > count_) throw cErrCodeVy::OutOfRange;
  const int32_t n = src.Count();
  if (n == 0) return;
  if (count_ > 0 && src.type_ != type_) throw cErrCodeVy::TypeMismatch;
  if (n > INT32_MAX - pos) throw cErrCodeVy::OutOfRange;

  const int32_t end = pos + n;
  if (src.type_ == type_ && data_ && end <= room) {
    CopyElements(type_, ElementPtr(pos), src.data_, n);
    count_ = std::max(count_, end);
    return;
  }
  ValueStore grown;
  if (!grown.Allocate(src.type_, end)) throw cErrCodeVy::OutOfMemory;
  CopyElements(src.type_, grown.data_, data_, pos);
  CopyElements(src.type_, grown.ElementPtr(pos), src.data_, n);
  SwapFields(grown);
}

}  // namespace DataCache
