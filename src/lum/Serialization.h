// Reading and writing plain items in a byte buffer that runs from `cursor` to `end`. Each call
// moves the cursor past its item, or throws and leaves it where it was.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "lum/Exception.h"

namespace ky::lum {

inline bool HasRoom(const uint8_t* cursor, const uint8_t* end, size_t size) noexcept {
  return cursor <= end && static_cast<size_t>(end - cursor) >= size;
}

inline void ReadBytes(const uint8_t*& cursor, const uint8_t* end, void* dest, size_t size) {
  if (!HasRoom(cursor, end, size)) throw exception::DeserializationError();
  std::copy_n(cursor, size, static_cast<uint8_t*>(dest));
  cursor += size;
}

inline uint32_t ReadUInt32(const uint8_t*& cursor, const uint8_t* end) {
  uint32_t value = 0;
  ReadBytes(cursor, end, &value, sizeof value);
  return value;
}

inline void WriteBytes(uint8_t*& cursor, const uint8_t* end, const void* src, size_t size) {
  if (!HasRoom(cursor, end, size)) throw exception::BufferOverflow();
  cursor = std::copy_n(static_cast<const uint8_t*>(src), size, cursor);
}

inline void WriteByte(uint8_t*& cursor, const uint8_t* end, uint8_t value) {
  WriteBytes(cursor, end, &value, sizeof value);
}

inline void WriteUInt32(uint8_t*& cursor, const uint8_t* end, uint32_t value) {
  WriteBytes(cursor, end, &value, sizeof value);
}

}  // namespace ky::lum
