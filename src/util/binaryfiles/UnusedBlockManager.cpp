#include "util/binaryfiles/UnusedBlockManager.h"

#include <algorithm>

#include "util/binaryfiles/Exception.h"

namespace ky::util::file {

void UnusedBlockManager::Insert(uint64_t offset, uint64_t size) {
  if (size == 0) return;
  const UnusedBlock added{offset, size};
  const Iterator next = FirstFrom(offset);
  const bool hasNext = next != blocks_.end();
  const bool hasPrevious = next != blocks_.begin();
  if ((hasPrevious && next[-1].End() > offset) || (hasNext && added.End() > next->offset)) {
    throw Exception(ErrorCode::BadPosition, L"Bloocks are overlapping!");
  }

  const bool joinsPrevious = hasPrevious && next[-1].End() == offset;
  const bool joinsNext = hasNext && added.End() == next->offset;
  if (joinsPrevious && joinsNext) {
    next[-1].size += size + next->size;
    blocks_.erase(next);
  } else if (joinsPrevious) {
    next[-1].size += size;
  } else if (joinsNext) {
    *next = {offset, size + next->size};
  } else {
    blocks_.insert(next, added);
  }
}

bool UnusedBlockManager::TakeFirstFit(uint64_t size, UnusedBlock& taken) {
  taken = {};
  const Iterator block = std::find_if(blocks_.begin(), blocks_.end(),
                                      [size](const UnusedBlock& b) { return b.size >= size; });
  if (block == blocks_.end()) return false;
  taken = {block->offset, size};
  TakeFront(block, size);
  return true;
}

bool UnusedBlockManager::ExtendFrom(uint64_t position, uint64_t minValues, uint64_t maxValues,
                                    uint64_t width, uint64_t& taken) {
  if (minValues > maxValues || width == 0) {
    throw Exception(ErrorCode::InvalidArgument, L"Parameter Range!");
  }
  const Iterator block = FirstFrom(position);
  if (block == blocks_.end() || block->offset != position) return false;
  const uint64_t available = block->size / width;
  if (available < minValues) return false;
  taken = std::min(available, maxValues);
  TakeFront(block, taken * width);
  return true;
}

void UnusedBlockManager::GetSizeStats(uint64_t& average, uint64_t& maximum,
                                      uint64_t& minimum) const {
  average = maximum = minimum = 0;
  if (blocks_.empty()) return;

  uint64_t total = 0;
  minimum = blocks_.front().size;
  for (const UnusedBlock& block : blocks_) {
    total += block.size;
    maximum = std::max(maximum, block.size);
    minimum = std::min(minimum, block.size);
  }
  average = total / blocks_.size();
}

void UnusedBlockManager::Check(std::span<const UnusedBlock> blocks) {
  const auto require = [](bool condition, const wchar_t* complaint) {
    if (!condition) throw Exception(ErrorCode::InvalidArgument, complaint);
  };
  for (size_t i = 1; i < blocks.size(); ++i) {
    const UnusedBlock& previous = blocks[i - 1];
    require(blocks[i].offset > previous.offset, L"Wrong sorting order!");
    require(blocks[i].offset > previous.LastByte(), L"Overlapping blocks!");
    require(blocks[i].offset != previous.LastByte() + 1, L"Continous blocks found!");
  }
}

UnusedBlockManager::Iterator UnusedBlockManager::FirstFrom(uint64_t offset) {
  return std::partition_point(blocks_.begin(), blocks_.end(),
                              [offset](const UnusedBlock& b) { return b.offset < offset; });
}

void UnusedBlockManager::TakeFront(Iterator block, uint64_t size) {
  block->offset += size;
  block->size -= size;
  if (block->size == 0) blocks_.erase(block);
}

}  // namespace ky::util::file
