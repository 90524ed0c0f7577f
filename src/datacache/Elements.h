// The C++ type behind each type code, and what can be done with elements known only by their code.

#pragma once

#include <unknwn.h>

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "datacache/DataType.h"
#include "datacache/TimeValue.h"
#include "datacache/cErrCodeVy.h"

namespace DataCache {

// clang-format off
template <typename T> inline constexpr DataType kDataTypeOf = DataType::Unknown;
template <> inline constexpr DataType kDataTypeOf<int8_t> = DataType::Int8;
template <> inline constexpr DataType kDataTypeOf<uint8_t> = DataType::UInt8;
template <> inline constexpr DataType kDataTypeOf<int16_t> = DataType::Int16;
template <> inline constexpr DataType kDataTypeOf<uint16_t> = DataType::UInt16;
template <> inline constexpr DataType kDataTypeOf<int32_t> = DataType::Int32;
template <> inline constexpr DataType kDataTypeOf<uint32_t> = DataType::UInt32;
template <> inline constexpr DataType kDataTypeOf<int64_t> = DataType::Int64;
template <> inline constexpr DataType kDataTypeOf<uint64_t> = DataType::UInt64;
template <> inline constexpr DataType kDataTypeOf<float> = DataType::Float;
template <> inline constexpr DataType kDataTypeOf<double> = DataType::Double;
template <> inline constexpr DataType kDataTypeOf<TimeValue> = DataType::Time;
template <> inline constexpr DataType kDataTypeOf<WideString> = DataType::String;
template <> inline constexpr DataType kDataTypeOf<IUnknown*> = DataType::Id;
// clang-format on

template <typename T>
concept Element = (kDataTypeOf<T> != DataType::Unknown);

// Calls `visit` with a zero of the number type that `type` stands for. False when it is no number.
template <typename Visitor>
bool VisitNumberType(DataType type, Visitor visit) {
  const auto visitMatch = [&](auto... zeros) {
    return ((type == kDataTypeOf<decltype(zeros)> && (visit(zeros), true)) || ...);
  };
  return visitMatch(int8_t{}, uint8_t{}, int16_t{}, uint16_t{}, int32_t{}, uint32_t{}, int64_t{},
                    uint64_t{}, float{}, double{});
}

inline bool IsNumberType(DataType type) {
  return VisitNumberType(type, [](auto) {});
}

// The two ranges may overlap. Strings must already stand in `dest`, and either all of them change
// or none. Handles get no new reference. Throws UnsupportedType for a type without a size, and
// NoBuffer when there are elements to copy but `dest` or `src` is null.
void CopyElements(DataType type, void* dest, const void* src, int32_t n);

// Floating-point numbers may differ by a rounding error, and two handles are equal when they refer
// to the same instance. Elements of a type without a size are never equal, nor is a run without a
// buffer to one with a buffer.
bool ElementsEqual(DataType type, const void* a, const void* b, int32_t n);

// Element `index` of `count` numbers, converted to the number type T. Integers keep their low bits.
// Throws OutOfRange, NoData or TypeMismatch, checked in this order.
template <typename T>
T ConvertElement(DataType type, int32_t count, const void* data, int32_t index);

// Throws TypeMismatch, OutOfRange or NoBuffer, checked in this order.
void CheckElementAccess(DataType type, int32_t count, const void* data, int32_t index,
                        DataType requiredType);

}  // namespace DataCache
