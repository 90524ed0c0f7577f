#include "util/binaryfiles/ValueType.h"

#include <algorithm>

#include "util/binaryfiles/Exception.h"

namespace ky::util::file::bin::utils {
namespace {

constexpr struct {
  ValueType type;
  uint64_t width;
} kWidths[] = {
    {ValueType::Int8, 1},   {ValueType::Int16, 2},  {ValueType::Int32, 4}, {ValueType::Int64, 8},
    {ValueType::Float, 4},  {ValueType::Double, 8}, {ValueType::Time, 16}, {ValueType::UInt16, 2},
    {ValueType::UInt32, 4}, {ValueType::UInt64, 8}, {ValueType::UInt8, 1},
};

constexpr uint64_t WidthOrZero(ValueType type) {
  for (const auto& row : kWidths) {
    if (row.type == type) return row.width;
  }
  return 0;
}

}  // namespace

bool IsKnownType(ValueType type) { return WidthOrZero(type) != 0; }

uint64_t ValueTypeSize(ValueType type) {
  const uint64_t width = WidthOrZero(type);
  if (width == 0) throw Exception(ErrorCode::UnknownType, L"Data type unknown at this method!");
  return width;
}

void SwapValueBytes(void* buffer, uint64_t count, uint64_t width) {
  for (auto* value = static_cast<uint8_t*>(buffer); count != 0; --count, value += width) {
    std::reverse(value, value + width);
  }
}

}  // namespace ky::util::file::bin::utils
