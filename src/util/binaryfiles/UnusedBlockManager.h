// The free byte ranges of a channel file: sorted, disjoint, never touching.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ky::util::file {

struct UnusedBlock {
  uint64_t offset = 0;
  uint64_t size = 0;

  uint64_t End() const { return offset + size; }
  uint64_t LastByte() const { return size == 0 ? offset : End() - 1; }
  bool operator==(const UnusedBlock&) const = default;
};

// Whatever is thrown, the blocks stay as they were.
class UnusedBlockManager {
 public:
  // Ignores an empty range. Throws BadPosition when a byte of the range is free already.
  void Insert(uint64_t offset, uint64_t size);

  // Takes `size` bytes from the front of the first block that holds them.
  bool TakeFirstFit(uint64_t size, UnusedBlock& taken);

  // Takes as many values as it may from the block that starts right at `position`, or none if that
  // would be too few. Throws InvalidArgument for limits in the wrong order or a `width` of 0.
  bool ExtendFrom(uint64_t position, uint64_t minValues, uint64_t maxValues, uint64_t width,
                  uint64_t& taken);

  // In bytes; all 0 without blocks.
  void GetSizeStats(uint64_t& average, uint64_t& maximum, uint64_t& minimum) const;
  uint32_t Count() const { return static_cast<uint32_t>(blocks_.size()); }
  void Clear() noexcept { blocks_.clear(); }

  // Throws InvalidArgument unless the blocks are sorted and apart.
  void Check() const { Check(blocks_); }
  static void Check(std::span<const UnusedBlock> blocks);

 private:
  using Iterator = std::vector<UnusedBlock>::iterator;

  Iterator FirstFrom(uint64_t offset);
  void TakeFront(Iterator block, uint64_t size);

  std::vector<UnusedBlock> blocks_;
};

}  // namespace ky::util::file
