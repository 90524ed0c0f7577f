/*
 * Copies the values of one interleaved channel into a packed array. FileBlockRead checks the
 * layout, then BlocksPerRead decides between one direct read per block and reads that span many
 * blocks through a buffer. ForEachBlock walks the pieces in both cases, in file order, which the
 * advancing output pointer relies on.
 */
#include "util/binaryfiles/FileBlockRead.h"

#include <algorithm>
#include <cstring>

#include "util/binaryfiles/Advance.h"
#include "util/binaryfiles/ByteBuffer.h"

namespace ky::util::file::bin {
namespace {

constexpr uint64_t kStridedBufferBytes = 1024;
constexpr uint64_t kBlockedBufferBlocks = 1024;
constexpr uint64_t kBlockedBufferLimit = 1024 * 1024;

// How many blocks to fetch with one read. Where that is one, a buffer would gain nothing.
uint64_t BlocksPerRead(const ChannelInfo& info, uint64_t count) {
  // A stride of 100 gives 1024 / 100 + 1 = 11 blocks per read; a stride above 1024 gives one.
  if (info.valuesPerBlock == 1) return std::min(count, kStridedBufferBytes / info.stride + 1);
  const uint64_t blocks = std::min(count, kBlockedBufferBlocks);
  // Dividing the limit avoids an overflow in blocks * stride. With 1024 blocks, strides up to 1023
  // are buffered.
  return info.stride <= (kBlockedBufferLimit - 1) / blocks ? blocks : 1;
}

// Calls `take(position, bytes)` for each block's share of the values.
template <typename Take>
void ForEachBlock(const ChannelInfo& info, uint64_t start, uint64_t count, Take take) {
  const uint64_t width = info.Width();
  uint64_t position = info.PositionOf(start);
  for (uint64_t skipped = start % info.valuesPerBlock; count != 0; skipped = 0) {
    const uint64_t share = std::min(count, info.valuesPerBlock - skipped);
    take(position, share * width);
    // Only the first block can start midway: with stride 20, width 2 and one value skipped, 18
    // bytes lead to the next block.
    position += info.stride - skipped * width;
    count -= share;
  }
}

}  // namespace

void FileBlockRead(IFileIO& io, const ChannelInfo& info, uint64_t start, uint64_t count,
                   void* values) {
  if (info.valuesPerBlock == 0) {
    throw Exception(ErrorCode::BadRange, L"A block must include at least one value!");
  }
  // Must come before start + count - 1, which would wrap for an empty read at 0.
  if (count == 0) return;
  if (info.valuesPerBlock > info.stride / info.Width()) {
    throw Exception(ErrorCode::BadRange, L"The values of a block must fit its stride!");
  }
  const uint64_t end = Advance(info.PositionOf(start + count - 1), info.Width());
  auto* out = static_cast<uint8_t*>(values);

  const uint64_t blocks = BlocksPerRead(info, count);
  if (blocks == 1) {
    ForEachBlock(info, start, count, [&](uint64_t position, uint64_t bytes) {
      io.ReadAt(position, bytes, out);
      out += bytes;
    });
    return;
  }

  const ByteBuffer buffer(/*retry=*/false, blocks * info.stride);
  // One seek is enough, because each read ends where the next one begins.
  io.Seek(info.PositionOf(start));
  while (count != 0) {
    const uint64_t room = blocks * info.valuesPerBlock - start % info.valuesPerBlock;
    const uint64_t share = std::min(count, room);
    const uint64_t from = info.PositionOf(start);
    const uint64_t to = share == count ? end : info.PositionOf(start + share);
    io.Read(to - from, buffer.Data());
    ForEachBlock(info, start, share, [&](uint64_t position, uint64_t bytes) {
      std::memcpy(out, buffer.Data() + (position - from), bytes);
      out += bytes;
    });
    start += share;
    count -= share;
  }
}

}  // namespace ky::util::file::bin
