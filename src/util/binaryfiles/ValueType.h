// The kinds of value that a channel can hold. The numbers are not the host's data-type codes.

#pragma once

#include <cstdint>

namespace ky::util::file::bin {

enum class ValueType : uint32_t {
  Int8 = 1,
  Int16 = 2,
  Int32 = 3,
  Int64 = 4,
  Float = 5,
  Double = 6,
  Time = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  UInt8 = 17,
};

enum class ByteOrder : uint32_t {
  FileDefault = 0,
  AsStored = 1,
  Swapped = 2,  // on reading only: what is written goes to the file as it is
};

namespace utils {

bool IsKnownType(ValueType type);

// The bytes of one value. Throws UnknownType.
uint64_t ValueTypeSize(ValueType type);

// Mirrors the bytes within each of `count` values.
void SwapValueBytes(void* buffer, uint64_t count, uint64_t width);

}  // namespace utils
}  // namespace ky::util::file::bin
