// Where the values of a channel lie. The file itself records none of this: whoever opens it again
// must bring the layouts along.

#pragma once

#include <cstdint>

#include "util/binaryfiles/Exception.h"
#include "util/binaryfiles/ValueType.h"

namespace ky::util::file::bin {

struct ChannelInfo {
  uint64_t count = 0;
  uint64_t capacity = 0;        // values that the channel's region has room for
  uint64_t innerOffset = 0;     // from `offset` to the first value; only with a stride
  uint64_t offset = 0;          // where the region starts
  uint64_t stride = 0;          // bytes from block to block; 0 for values back to back
  uint64_t valuesPerBlock = 1;  // only with a stride
  WideString fileName{};
  ValueType type{};
  ByteOrder byteOrder = ByteOrder::FileDefault;
  bool fixedSize = true;  // otherwise the file's size tells the count

  // All these throw UnknownType, and BadRange for a result that no file could reach.
  uint64_t Width() const { return utils::ValueTypeSize(type); }
  bool IsBlockMode() const { return stride != 0 && stride != Width(); }
  uint64_t BytesOf(uint64_t values) const;
  // The end of a run of `values` that lie back to back from `offset` on.
  uint64_t EndOf(uint64_t values) const;
  // With a stride, `valuesPerBlock` must not be 0.
  uint64_t PositionOf(uint64_t index) const;
  // Requires a stride. A block with a value cut off does not count.
  uint64_t CountWithin(uint64_t fileSize) const;

  void swap(ChannelInfo& other) noexcept;
};

}  // namespace ky::util::file::bin
