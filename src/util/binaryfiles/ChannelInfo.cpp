/*
 * Turns counts and indexes of values into byte sizes and file positions, both for values back to
 * back and for values in blocks. The multiplications and additions go through Advance, so a result
 * out of range throws instead of wrapping.
 */
#include "util/binaryfiles/ChannelInfo.h"

#include <utility>

#include "util/binaryfiles/Advance.h"

namespace ky::util::file::bin {

uint64_t ChannelInfo::BytesOf(uint64_t values) const { return Advance(0, values, Width()); }

uint64_t ChannelInfo::EndOf(uint64_t values) const { return Advance(offset, values, Width()); }

uint64_t ChannelInfo::PositionOf(uint64_t index) const {
  if (stride == 0) return EndOf(index);
  // With offset 100, inner offset 4, stride 32 and three 8-byte values per block, index 7 is value
  // 1 of block 2: 104 + 64 + 8 = 176.
  const uint64_t block = Advance(Advance(offset, innerOffset), index / valuesPerBlock, stride);
  return Advance(block, index % valuesPerBlock, Width());
}

uint64_t ChannelInfo::CountWithin(uint64_t fileSize) const {
  uint64_t left = fileSize;
  // Taking the parts off one at a time avoids a sum that could wrap, and the test before each
  // keeps `left` from going below 0.
  for (const uint64_t firstBlockPart : {offset, innerOffset, BytesOf(valuesPerBlock)}) {
    if (firstBlockPart > left) return 0;
    left -= firstBlockPart;
  }
  // The first block is already paid for, and each further stride that fits brings another. In the
  // layout above, a file of 200 bytes leaves 72, which is 2 strides, so 3 + 2 * 3 = 9 values.
  return Advance(valuesPerBlock, left / stride, valuesPerBlock);
}

// A field added to the struct must be added here as well, or ChannelImp::Swap leaves it behind.
void ChannelInfo::swap(ChannelInfo& other) noexcept {
  std::swap(count, other.count);
  std::swap(capacity, other.capacity);
  std::swap(innerOffset, other.innerOffset);
  std::swap(offset, other.offset);
  std::swap(stride, other.stride);
  std::swap(valuesPerBlock, other.valuesPerBlock);
  fileName.swap(other.fileName);
  std::swap(type, other.type);
  std::swap(byteOrder, other.byteOrder);
  std::swap(fixedSize, other.fixedSize);
}

}  // namespace ky::util::file::bin
