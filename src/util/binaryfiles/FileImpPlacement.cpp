// Finding room for new, growing and copied channels.

#include <algorithm>

#include "util/binaryfiles/Advance.h"
#include "util/binaryfiles/FileImp.h"

namespace ky::util::file::bin {
namespace {

// Fills the room behind a copied region, up to the capacity chosen for it.
constexpr uint8_t kReserveByte = 0xFF;

// An equal count passes, which the one-argument CopyChannelToEnd depends on.
void CheckNotShrinking(const IChannel& channel, uint64_t newCount) {
  if (newCount < channel.GetCount()) {
    throw Exception(ErrorCode::BadRange, L"Size must be greater or equal to append a channel!");
  }
}

}  // namespace

// Prefers a free block and appends to the file only when none is large enough. No reserve is
// added: the block is requested for exactly `size` bytes.
uint64_t FileImp::Place(uint64_t size, const void* data) {
  CheckWritable();
  UnusedBlock block;
  if (!freeBlocks_.TakeFirstFit(size, block)) return base_.Append(size, data);
  ++counters_.freeBlockPlacements;
  base_.WriteAt(block.offset, size, data);
  return block.offset;
}

void FileImp::Free(uint64_t offset, uint64_t size) {
  CheckWritable();
  freeBlocks_.Insert(offset, size);
}

// Tries the reserve first, then a free block directly behind the region, then the end of the file.
// The values never move; on false the layout is unchanged and the caller has to try another way.
bool FileImp::GrowInPlace(ChannelImp& channel, uint64_t newCount) {
  CheckWritable();
  const ChannelInfo& info = channel.GetInfo();
  if (newCount == info.count) return true;
  // The reserve covers this without touching the file: with capacity 15, going from 10 to 12
  // values changes only the count.
  if (newCount <= info.capacity) {
    channel.SetCounts(newCount, info.capacity);
    return true;
  }
  if (newCount < info.count) {
    throw Exception(ErrorCode::BadRange, L"method is only used to increase channel size!");
  }

  const uint64_t end = info.EndOf(info.capacity);
  const uint64_t missing = newCount - info.capacity;
  // The free block must supply `missing` values and may supply up to `wanted`. Growing from 10 to
  // 12 values with a target of 15 needs 2 and would like 5; taking 4 makes the capacity 14.
  const uint64_t wanted = TargetCapacity(info, newCount) - info.capacity;
  if (uint64_t taken = 0; freeBlocks_.ExtendFrom(end, missing, wanted, info.Width(), taken)) {
    channel.SetCounts(newCount, info.capacity + taken);
    ++counters_.growthsFromFreeBlock;
    return true;
  }
  // Appending helps only a region that touches the end of the file; elsewhere the new bytes would
  // not adjoin it.
  if (end != GetSize()) return false;

  // The last channel needs no reserve: it can grow this way again.
  base_.AppendZeros(info.BytesOf(missing));
  // Set only after the append, so that a failed write leaves the old layout in force.
  channel.SetCounts(newCount, newCount);
  ++counters_.growthsAtEnd;
  return true;
}

bool FileImp::GrowIntoFreeBlock(ChannelImp& channel, uint64_t newCount) {
  CheckWritable();
  const ChannelInfo& info = channel.GetInfo();
  // Block mode is answered with false here, whereas GrowAtEnd throws for it.
  if (info.IsBlockMode()) return false;
  CheckNotShrinking(channel, newCount);

  const uint64_t capacity = TargetCapacity(info, newCount);
  UnusedBlock block;
  // The block must hold the full target: for 15 values of 4 bytes, one of 48 bytes is passed over
  // even if 12 values would do.
  if (!freeBlocks_.TakeFirstFit(info.BytesOf(capacity), block)) return false;
  ++counters_.freeBlockPlacements;
  CopyRegion(channel, block.offset);
  Resettle(channel, block.offset, newCount, capacity);
  return true;
}

void FileImp::GrowAtEnd(ChannelImp& channel, uint64_t newCount) {
  CheckWritable();
  CheckNoBlockMode(channel.GetInfo());
  CheckNotShrinking(channel, newCount);

  ++counters_.movesToEnd;
  const uint64_t capacity = TargetCapacity(channel.GetInfo(), newCount);
  // The copy is finished before Resettle frees the old region, so the values exist in one place or
  // the other throughout.
  Resettle(channel, CopyRegionToEnd(channel, capacity), newCount, capacity);
}

IChannel* FileImp::CopyChannelToEnd(const IChannel& channel, uint64_t newCount) {
  CheckWritable();
  CheckNotShrinking(channel, newCount);

  const ChannelInfo& info = channel.GetInfo();
  const uint64_t capacity = TargetCapacity(info, newCount);
  // The bytes are copied while this argument is built, so no channel is added if the copy fails.
  // The source keeps its own region.
  ChannelImp& copy = AddExisting({.count = newCount,
                                  .offset = CopyRegionToEnd(channel, capacity),
                                  .fileName = GetName(),
                                  .type = info.type,
                                  .byteOrder = info.byteOrder});
  // The layout above carries no capacity, so the reserve is recorded here.
  copy.SetCounts(newCount, capacity);
  return &copy;
}

IChannel* FileImp::CopyChannelToEnd(const IChannel& channel) {
  return CopyChannelToEnd(channel, channel.GetCount());
}

// Never less than the present region, which is always copied whole.
uint64_t FileImp::TargetCapacity(const ChannelInfo& info, uint64_t newCount) {
  // The growth factor applies to the present count, not the new one. If it scales 10 to 15, a
  // request for 12 gets 15, but a request for 40 gets exactly 40.
  return std::max({newCount, growthFactor_.Scale(info.count), info.capacity});
}

void FileImp::CopyRegion(const IChannel& channel, uint64_t destination) {
  const ChannelInfo& info = channel.GetInfo();
  // A count that follows from a stride and the file's size is not that of the region.
  if (info.IsBlockMode() || channel.GetCount() > info.capacity) {
    throw Exception(ErrorCode::NotImplemented, L"Writing on block mode is not implemented!");
  }
  if (channel.GetFile() != this) throw Exception(ErrorCode::NotImplemented, L"Not implemented!");
  if (info.capacity == 0) return;

  const uint64_t bytes = info.BytesOf(info.capacity);
  // Both ranges exclude their end: a region of 40 bytes at 100 may be copied to 140, but not to
  // 139.
  if (destination < info.EndOf(info.capacity) && info.offset < destination + bytes) {
    ThrowChannelsOverlap();
  }
  base_.Copy(info.offset, bytes, destination);
}

// Gives the offset of the copy, which has room for `capacity` values.
uint64_t FileImp::CopyRegionToEnd(const IChannel& channel, uint64_t capacity) {
  // Read before the copy, which moves the end of the file. At size 1000 with 4-byte values,
  // growing a region of 10 to 15 copies to 1000 and then fills 1040 to 1060.
  const uint64_t offset = GetSize();
  const uint64_t end = Advance(offset, capacity, channel.GetInfo().Width());
  CopyRegion(channel, offset);
  base_.Fill(GetSize(), end - GetSize(), kReserveByte);
  return offset;
}

void FileImp::Resettle(ChannelImp& channel, uint64_t offset, uint64_t count, uint64_t capacity) {
  const ChannelInfo& info = channel.GetInfo();
  // Needs the old offset and capacity, so it precedes the setters. If it throws, the channel still
  // points at its old, intact region.
  Free(info.offset, info.BytesOf(info.capacity));
  channel.SetOffset(offset);
  channel.SetCounts(count, capacity);
}

void FileImp::CheckNoBlockMode(const ChannelInfo& info) {
  if (info.IsBlockMode()) {
    throw Exception(ErrorCode::InvalidArgument, L"This method is not implemented for block mode!");
  }
}

void FileImp::ThrowChannelsOverlap() {
  throw Exception(ErrorCode::BadPosition, L"Channels are overlapping!");
}

}  // namespace ky::util::file::bin
