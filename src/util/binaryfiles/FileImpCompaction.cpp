// Measuring and winning back the bytes that hold no values.
//
// An empty channel keeps an offset that others may have grown over since, so it is never taken for
// an overlap.

#include <algorithm>

#include "lum/TextUtilities.h"
#include "util/binaryfiles/Advance.h"
#include "util/binaryfiles/ByteBuffer.h"
#include "util/binaryfiles/FileImp.h"

namespace ky::util::file::bin {
namespace {

WideString TempNameFor(const WideString& path) {
  WideString drive, directory, name, extension;
  lum::SplitPath(path, drive, directory, name, extension);
  return drive + directory + L'~' + name + extension;
}

// Does not ask an empty channel for its width: it may be of any type.
uint64_t UsedBytes(const ChannelInfo& info) {
  return info.count == 0 ? 0 : info.BytesOf(info.count);
}

}  // namespace

uint16_t FileImp::GetUnusedPercent() const {
  ChannelVector sorted = channels_;
  sorted.SortByOffset();
  uint64_t used = 0;
  uint64_t lastEnd = 0;
  for (const auto& channel : sorted) {
    const ChannelInfo& info = channel->GetInfo();
    if (info.count == 0) continue;
    const uint64_t end = info.EndOf(info.count);
    if (end < lastEnd) throw Exception(ErrorCode::BadRange, L"Some Channels have overlapping data");
    lastEnd = end;
    used = Advance(used, UsedBytes(info));
  }

  if (used >= GetSize()) return 0;
  if (used == 0) return 100;
  const double percent = 100 - static_cast<double>(used) / static_cast<double>(GetSize()) * 100;
  return static_cast<uint16_t>(std::clamp(percent, 1.0, 99.0));
}

void FileImp::RebuildUnusedBlocks() {
  CheckWritable();
  freeBlocks_.Clear();
  channels_.SortByOffset();

  uint64_t position = 0;
  const auto freeUpTo = [&](uint64_t end) {
    if (end <= position) return;
    freeBlocks_.Insert(position, end - position);
    ++counters_.rebuiltGaps;
  };
  for (const auto& channel : channels_) {
    const ChannelInfo& info = channel->GetInfo();
    CheckNoBlockMode(info);
    channel->SetCounts(info.count, info.count);
    if (info.count == 0) continue;
    if (info.offset < position) throw Exception(ErrorCode::BadPosition, L"Blocks are overlapping!");
    freeUpTo(info.offset);
    position = info.EndOf(info.count);
  }
  freeUpTo(GetSize());
}

void FileImp::Compact(uint16_t maxUnusedPercent) {
  CheckWritable();
  // Signed, so a limit from 0x8000 on compacts even a file without gaps.
  if (GetUnusedPercent() <= static_cast<int16_t>(maxUnusedPercent)) return;
  PrepareCompaction();

  FileTemp temp(TempNameFor(GetName()), tempFactory_);
  WriteValuesTo(temp);
  temp.Close();
  ReplaceWith(temp);

  // The layouts must now follow the file; nothing before Reopen can fail.
  uint64_t position = 0;
  for (const auto& channel : channels_) {
    const ChannelInfo& info = channel->GetInfo();
    channel->SetOffset(position);
    channel->SetCounts(info.count, info.count);
    position += UsedBytes(info);
  }
  ForgetUnusedSpace();
  base_.SetSize(position);
  base_.Reopen();
}

void FileImp::CompactInPlace() {
  CheckWritable();
  PrepareCompaction();
  uint64_t lastEnd = 0;
  for (const auto& channel : channels_) {
    const ChannelInfo& info = channel->GetInfo();
    if (info.count == 0) continue;
    if (info.offset < lastEnd) ThrowChannelsOverlap();
    lastEnd = info.EndOf(info.count);
  }

  // Values are about to move into that space, so it must not count as unused if a move fails.
  ForgetUnusedSpace();
  const uint64_t sizeOnDisk = base_.IO().GetSize();
  uint64_t position = 0;
  for (const auto& channel : channels_) {
    const ChannelInfo& info = channel->GetInfo();
    channel->SetCounts(info.count, info.count);
    if (info.offset != position) MoveDown(*channel.Get(), position);
    position += UsedBytes(info);
  }
  base_.SetSize(position);
  base_.IO().Resize(sizeOnDisk);
}

// Refuses channels that cannot move, and gets the memory that must not be lacking later.
void FileImp::PrepareCompaction() {
  channels_.SortByOffset();
  for (const auto& channel : channels_) channel->CheckWritable();
  deletedChannels_.MakeRoomFor(deletedBlockChannels_.Size());
}

void FileImp::WriteValuesTo(FileTemp& temp) {
  for (const auto& channel : channels_) {
    const uint64_t total = UsedBytes(channel->GetInfo());
    if (total == 0) continue;
    const ByteBuffer buffer(/*retry=*/true, std::min(total, base_.IO().MaxBufferSize()));
    base_.Seek(channel->GetInfo().offset);
    buffer.ForEachChunk(total, [&](uint64_t, uint64_t bytes) {
      base_.Read(bytes, buffer.Data());
      temp.Write(bytes, buffer.Data());
    });
  }
}

// Leaves the file closed. If it throws, the old file is open again.
void FileImp::ReplaceWith(FileTemp& temp) {
  const uint64_t size = GetSize();
  try {
    base_.Close();
    temp.Replace(GetName());
  } catch (...) {
    base_.SetSize(size);
    base_.IO().Open(/*openExisting=*/true);
    throw;
  }
}

// A channel that would land on its own values goes by way of the file's end, so that one whole
// copy exists at every moment.
void FileImp::MoveDown(ChannelImp& channel, uint64_t destination) {
  const auto moveTo = [&](uint64_t offset) {
    CopyRegion(channel, offset);
    channel.SetOffset(offset);
  };
  const ChannelInfo& info = channel.GetInfo();
  const uint64_t size = GetSize();
  if (destination + UsedBytes(info) > info.offset) moveTo(size);
  moveTo(destination);
  base_.SetSize(size);
}

void FileImp::ForgetUnusedSpace() {
  for (const auto& channel : deletedBlockChannels_) {
    channel->EmptyLayout();
    deletedChannels_.PushBack(channel);
  }
  deletedBlockChannels_.Clear();
  freeBlocks_.Clear();
}

}  // namespace ky::util::file::bin
