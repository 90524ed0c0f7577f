// All that ValueArray and ValueVector have in common: a run of values of one type, in a buffer
// from the host's allocator.

#pragma once

#include <cstdint>
#include <span>

#include "datacache/Elements.h"

namespace DataCache {

// While locked for writing, a store looks empty and refuses every change: by doing nothing where
// its result can say so or nothing is lost, else by throwing Failed. A borrowed buffer is written
// to like any other but never freed. A negative count counts as 0.
//
// Handles in a store are plain pointers. Only ReleaseAll touches their references.
class ValueStore {
 public:
  int32_t Count() const { return IsLocked() ? 0 : count_; }
  DataType Type() const { return IsLocked() ? DataType::Unknown : type_; }
  void* Data() const { return IsLocked() ? nullptr : data_; }

  // The elements when they are of type T, else none.
  template <Element T>
  std::span<const T> Span() const {
    if (Type() != kDataTypeOf<T> || !data_) return {};
    return {static_cast<const T*>(data_), static_cast<size_t>(count_)};
  }

  // Checks no bounds, and is null without a buffer. Throws UnsupportedType for a type without a
  // size.
  void* ElementPtr(int32_t i) const;

  // Any number converts to any other; see ConvertElement. The getters ignore the lock.
  int8_t Int8At(int32_t i) const { return NumberAt<int8_t>(i); }
  uint8_t UInt8At(int32_t i) const { return NumberAt<uint8_t>(i); }
  int16_t Int16At(int32_t i) const { return NumberAt<int16_t>(i); }
  uint16_t UInt16At(int32_t i) const { return NumberAt<uint16_t>(i); }
  int32_t Int32At(int32_t i) const { return NumberAt<int32_t>(i); }
  uint32_t UInt32At(int32_t i) const { return NumberAt<uint32_t>(i); }
  int64_t Int64At(int32_t i) const { return NumberAt<int64_t>(i); }
  uint64_t UInt64At(int32_t i) const { return NumberAt<uint64_t>(i); }
  float FloatAt(int32_t i) const { return NumberAt<float>(i); }
  double DoubleAt(int32_t i) const { return NumberAt<double>(i); }

  // These need the exact type; see CheckElementAccess.
  WideString StringAt(int32_t i) const { return ExactAt<WideString>(i); }
  TimeValue DateAt(int32_t i) const { return ExactAt<TimeValue>(i); }
  IUnknown* IdAt(int32_t i) const { return ExactAt<IUnknown*>(i); }

  int8_t Int8Value() const { return Int8At(0); }
  uint8_t UInt8Value() const { return UInt8At(0); }
  int16_t Int16Value() const { return Int16At(0); }
  uint16_t UInt16Value() const { return UInt16At(0); }
  int32_t Int32Value() const { return Int32At(0); }
  uint32_t UInt32Value() const { return UInt32At(0); }
  int64_t Int64Value() const { return Int64At(0); }
  uint64_t UInt64Value() const { return UInt64At(0); }
  float FloatValue() const { return FloatAt(0); }
  double DoubleValue() const { return DoubleAt(0); }
  WideString StringValue() const { return StringAt(0); }
  TimeValue DateValue() const { return DateAt(0); }
  IUnknown* IdValue() const { return IdAt(0); }

  // Gives up the buffer, locked or not, and leaves no type.
  void Free();
  // Free, unless locked.
  void Release();
  // Release, after giving up one reference on each handle.
  void ReleaseAll();

  // Keeps the buffer but leaves freeing it to the caller. False when it is not ours to give.
  bool Detach();

  // Both end a LockForWrite. Unlock keeps the first `n` of the elements that were locked.
  void Unlock(int32_t n);
  void UnlockAndRelease();

  // Keeps at most `n` elements, and the buffer.
  void Truncate(int32_t n);

  // By count, type and ElementsEqual.
  bool operator==(const ValueStore& other) const;

 protected:
  ValueStore() = default;
  ValueStore(const ValueStore&) = delete;
  ValueStore& operator=(const ValueStore&) = delete;
  ~ValueStore();

  bool IsLocked() const { return (flags_ & kLocked) != 0; }
  bool Owns(const void* data) const { return data && data == data_ && !(flags_ & kBorrowed); }
  // Whether `data` lies in the buffer of `room` elements that the store owns, past its start.
  // Adopt and Borrow refuse such a pointer: taking it would free the buffer and then show it. A
  // borrowed buffer is not freed, so a window may move along it.
  bool PointsInto(const void* data, int32_t room) const;
  void RequireUnlocked() const;

  // Frees the present buffer for the given one, unless that is the same buffer.
  void Take(DataType type, int32_t count, int32_t capacity, void* data, bool borrowed);
  void SwapFields(ValueStore& other) noexcept;

  // These take a new buffer of the exact size, and free the old one only after they are done with
  // their source.
  void AssignNew(DataType type, const void* src, int32_t count);
  void* LockNew(DataType type, int32_t n);
  void CopyRangeInto(int32_t start, int32_t n, ValueStore& dest) const;
  // Stays in the present buffer when the result needs no more than `room` elements.
  void InsertWithin(int32_t room, int32_t pos, const ValueStore& src);

  static constexpr uint32_t kLocked = 1;
  static constexpr uint32_t kBorrowed = 2;

  void* data_ = nullptr;
  uint32_t flags_ = 0;
  DataType type_ = DataType::Unknown;
  int32_t count_ = 0;
  // To the host, these bytes of a ValueArray are padding; only a ValueVector may rely on them.
  // Having them here also keeps every compiler from placing a derived record's field in them.
  int32_t capacity_ = 0;

 private:
  template <typename T>
  T NumberAt(int32_t i) const {
    return ConvertElement<T>(type_, count_, data_, i);
  }

  template <typename T>
  const T& ExactAt(int32_t i) const {
    CheckElementAccess(type_, count_, data_, i, kDataTypeOf<T>);
    return static_cast<const T*>(data_)[i];
  }

  // False, and nothing changes, when the host has no buffer.
  bool Allocate(DataType type, int32_t count);
};

// The assignments of typed values, on top of the untyped Assign of `Array`.
//
// An assignment for which the host has no buffer leaves the array empty and throws nothing. Where
// that would pass for "no values", use the functions of Store.h.
template <typename Array>
class TypedValueStore : public ValueStore {
 public:
  template <Element T>
  void Assign(int32_t count, const T* values) {
    Self().Assign(kDataTypeOf<T>, values, count);
  }

  template <Element T>
  Array& operator=(const T& value) {
    Assign(1, &value);
    return Self();
  }

  // One string; null gives an empty one.
  Array& operator=(const wchar_t* text) { return *this = WideString(text); }
  Array& operator=(const char* text) { return *this = WideString(text); }

 protected:
  TypedValueStore() = default;

  // The body of the copy constructor.
  void CopyFrom(const Array& other) {
    if (other.Count() < 1) {
      type_ = other.Type();
    } else {
      AssignFrom(other);
    }
  }

  Array& AssignFrom(const Array& other) {
    if (&other != this) Self().Assign(other.Type(), other.Data(), other.Count());
    return Self();
  }

 private:
  Array& Self() { return static_cast<Array&>(*this); }
};

}  // namespace DataCache
