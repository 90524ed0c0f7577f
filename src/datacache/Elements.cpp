#include "datacache/Elements.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "datacache/IPluginInstanceVy.h"

namespace DataCache {
namespace {

size_t ByteCount(DataType type, int32_t n) {
  return static_cast<size_t>(DataTypeSize(type)) * static_cast<size_t>(n);
}

// Cuts towards zero. Like the processor, gives the lowest value for whatever does not fit.
template <std::signed_integral T>
T Truncate(double number) {
  constexpr T kLowest = std::numeric_limits<T>::min();
  constexpr double kLimit = -static_cast<double>(kLowest);
  return number >= -kLimit && number < kLimit ? static_cast<T>(number) : kLowest;
}

template <typename To, typename From>
To ConvertNumber(From number) {
  if constexpr (std::floating_point<To> || std::integral<From>) {
    return static_cast<To>(number);
  } else if constexpr (std::signed_integral<To> && sizeof(To) <= sizeof(int32_t)) {
    return static_cast<To>(Truncate<int32_t>(number));
  } else {
    if constexpr (std::same_as<To, uint64_t>) {
      if (number >= 0x1p63)
        return static_cast<To>(Truncate<int64_t>(number - 0x1p63)) + (1ull << 63);
    }
    return static_cast<To>(Truncate<int64_t>(number));
  }
}

bool IsQuiet(double nan) { return (std::bit_cast<uint64_t>(nan) >> 51 & 1) != 0; }

template <std::floating_point T>
bool NumbersEqual(T a, T b) {
  const int kind = std::fpclassify(double{a});
  if (kind != std::fpclassify(double{b})) return false;
  if (kind == FP_NAN) return IsQuiet(a) == IsQuiet(b);
  if (std::signbit(a) != std::signbit(b)) return false;
  return a == b || std::abs(a - b) <= std::abs(a) * std::numeric_limits<T>::epsilon();
}

bool StringsEqual(const WideString& a, const WideString& b) { return a.view() == b.view(); }

bool HandlesEqual(IUnknown* a, IUnknown* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  auto& first = static_cast<IPluginInstanceVy&>(*a);
  auto& second = static_cast<IPluginInstanceVy&>(*b);
  if (first.GetInstance() != second.GetInstance()) return false;
  WideString firstName, secondName;
  return StringsEqual(first.GetEntityName(firstName), second.GetEntityName(secondName));
}

template <typename T, typename Predicate>
bool AllEqual(const void* a, const void* b, int32_t n, Predicate equal) {
  const auto* first = static_cast<const T*>(a);
  return std::equal(first, first + n, static_cast<const T*>(b), equal);
}

}  // namespace

void CopyElements(DataType type, void* dest, const void* src, int32_t n) {
  if (n <= 0) return;
  if (DataTypeSize(type) == 0) throw cErrCodeVy::UnsupportedType;
  if (!dest || !src) throw cErrCodeVy::NoBuffer;
  if (type != DataType::String) {
    std::memmove(dest, src, ByteCount(type, n));
    return;
  }
  const auto* first = static_cast<const WideString*>(src);
  auto* target = static_cast<WideString*>(dest);
  for (WideString& copy : std::vector(first, first + n)) copy.swap(*target++);
}

bool ElementsEqual(DataType type, const void* a, const void* b, int32_t n) {
  if (n <= 0) return true;
  if (DataTypeSize(type) == 0) return false;
  if (!a || !b) return a == b;
  switch (type) {
    case DataType::Float:
      return AllEqual<float>(a, b, n, NumbersEqual<float>);
    case DataType::Double:
      return AllEqual<double>(a, b, n, NumbersEqual<double>);
    case DataType::String:
      return AllEqual<WideString>(a, b, n, StringsEqual);
    case DataType::Id:
      return AllEqual<IUnknown*>(a, b, n, HandlesEqual);
    default:
      return std::memcmp(a, b, ByteCount(type, n)) == 0;
  }
}

template <typename T>
T ConvertElement(DataType type, int32_t count, const void* data, int32_t index) {
  if (index < 0 || index >= count) throw cErrCodeVy::OutOfRange;
  if (!data) throw cErrCodeVy::NoData;
  T result{};
  const auto convert = [&]<typename From>(From) {
    result = ConvertNumber<T>(static_cast<const From*>(data)[index]);
  };
  if (!VisitNumberType(type, convert)) throw cErrCodeVy::TypeMismatch;
  return result;
}

template int8_t ConvertElement(DataType, int32_t, const void*, int32_t);
template uint8_t ConvertElement(DataType, int32_t, const void*, int32_t);
template int16_t ConvertElement(DataType, int32_t, const void*, int32_t);
template uint16_t ConvertElement(DataType, int32_t, const void*, int32_t);
template int32_t ConvertElement(DataType, int32_t, const void*, int32_t);
template uint32_t ConvertElement(DataType, int32_t, const void*, int32_t);
template int64_t ConvertElement(DataType, int32_t, const void*, int32_t);
template uint64_t ConvertElement(DataType, int32_t, const void*, int32_t);
template float ConvertElement(DataType, int32_t, const void*, int32_t);
template double ConvertElement(DataType, int32_t, const void*, int32_t);

void CheckElementAccess(DataType type, int32_t count, const void* data, int32_t index,
                        DataType requiredType) {
  if (type != requiredType) throw cErrCodeVy::TypeMismatch;
  if (index < 0 || index >= count) throw cErrCodeVy::OutOfRange;
  if (!data) throw cErrCodeVy::NoBuffer;
}

}  // namespace DataCache
