// The channel file: owns the channels and decides which bytes each of them gets.

#pragma once

#include "util/binaryfiles/ChannelVector.h"
#include "util/binaryfiles/FileBase.h"
#include "util/binaryfiles/FileTemp.h"
#include "util/binaryfiles/GrowthFactor.h"
#include "util/binaryfiles/IFile.h"
#include "util/binaryfiles/UnusedBlockManager.h"

namespace ky::util::file::bin {

[[noreturn]] void ThrowForeignChannel();

// A channel's layout changes only after its values are safe in their new place. Room that was taken
// for a step that then failed stays unused until a compaction or RebuildUnusedBlocks finds it.
class FileImp final : public lum::osdep::RefCounted<FileImp, IFile> {
 public:
  // `tempFactory` makes the file that Compact writes.
  FileImp(const FileBase& base, ByteOrder defaultByteOrder, FileIOFactory tempFactory);
  ~FileImp();

  IChannel* CreateChannel(const ChannelInfo& info) override;
  IChannel* CreateChannelWithData(ValueType type, uint64_t count, const void* data,
                                  ByteOrder byteOrder) override;
  IChannel* NewChannel(ValueType type, ByteOrder byteOrder) override;
  IChannel* CopyChannelToEnd(const IChannel& channel, uint64_t newCount) override;
  IChannel* CopyChannelToEnd(const IChannel& channel) override;
  void Compact(uint16_t maxUnusedPercent) override;
  const WideString& GetName() const override { return base_.GetName(); }
  void Flush() override;
  uint16_t GetUnusedPercent() const override;
  bool IsSupportedType(ValueType type) const override { return utils::IsKnownType(type); }
  bool IsReadOnly() const override { return base_.IsReadOnly(); }
  uint64_t GetSize() const override { return base_.GetSize(); }
  double GetGrowthFactor() override { return growthFactor_.Next(); }
  void SetGrowthFactor(double factor, bool adaptive) override;
  void ResetStatistics() override { counters_ = {}; }
  void GetStatistics(FileStatistics& out) const override;
  void RebuildUnusedBlocks() override;

  // Closes the gaps without a second file; the one on disk keeps its length. Whatever is thrown,
  // every channel keeps its values.
  void CompactInPlace();

  // The rest is for the file's own channels.
  ByteOrder DefaultByteOrder() const { return defaultByteOrder_; }
  ChannelVector::Entry& EntryOf(const ChannelImp& channel);
  // A block-mode channel shares its region with others, so its bytes are not freed.
  void RemoveChannel(ChannelImp& channel);

  void ReadValues(const ChannelInfo& info, uint64_t start, uint64_t count, void* buffer);
  // A write that fails may have changed any of the bytes it was to replace.
  void WriteAt(uint64_t position, uint64_t size, const void* data);
  void Fill(uint64_t position, uint64_t count, uint8_t value);
  // Writes wherever there is room, and tells where that was.
  uint64_t Place(uint64_t size, const void* data);
  void Free(uint64_t offset, uint64_t size);

  // The ways to grow, cheapest first. False means that there is no room that way.
  bool GrowInPlace(ChannelImp& channel, uint64_t newCount);
  bool GrowIntoFreeBlock(ChannelImp& channel, uint64_t newCount);
  void GrowAtEnd(ChannelImp& channel, uint64_t newCount);

 private:
  static void CheckNoBlockMode(const ChannelInfo& info);
  [[noreturn]] static void ThrowChannelsOverlap();
  void CheckWritable() const;
  ChannelImp& Add(const ChannelVector::Entry& channel);
  ChannelImp& AddExisting(const ChannelInfo& info);

  uint64_t TargetCapacity(const ChannelInfo& info, uint64_t newCount);
  void CopyRegion(const IChannel& channel, uint64_t destination);
  uint64_t CopyRegionToEnd(const IChannel& channel, uint64_t capacity);
  void Resettle(ChannelImp& channel, uint64_t offset, uint64_t count, uint64_t capacity);

  void PrepareCompaction();
  void WriteValuesTo(FileTemp& temp);
  void ReplaceWith(FileTemp& temp);
  void MoveDown(ChannelImp& channel, uint64_t destination);
  void ForgetUnusedSpace();

  FileStatistics counters_;  // only the events are kept up to date
  ChannelVector channels_;
  ChannelVector deletedBlockChannels_;  // their bytes are still reserved
  ChannelVector deletedChannels_;
  UnusedBlockManager freeBlocks_;
  const ByteOrder defaultByteOrder_;
  FileBase base_;
  GrowthFactor growthFactor_;
  const FileIOFactory tempFactory_;
};

}  // namespace ky::util::file::bin
