// One flat file that holds any number of channels, and nothing else: no header and no index.

#pragma once

#include <cstdint>

#include "util/binaryfiles/IChannel.h"
#include "util/binaryfiles/IFileIO.h"

namespace ky::util::file::bin {

struct FileStatistics {
  uint32_t freeBlockCount = 0;
  uint32_t deletedBlockChannelCount = 0;
  uint64_t minFreeBlock = 0;
  uint64_t maxFreeBlock = 0;
  uint64_t averageFreeBlock = 0;

  // Events since the last ResetStatistics.
  uint64_t freeBlockPlacements = 0;   // new or moved values went into a free block
  uint64_t growthsFromFreeBlock = 0;  // a channel grew into the free block behind it
  uint64_t growthsAtEnd = 0;          // the last channel grew where it was
  uint64_t movesToEnd = 0;            // a channel had to move to the end to grow
  uint64_t rebuiltGaps = 0;           // RebuildUnusedBlocks found a free block
};

// The channels that a file hands out are never null, carry no reference and live as long as the
// file. On a read-only file every call that would change it throws WriteProtected. A file and its
// channels are for one thread at a time.
class IFile {
 public:
  // A channel over values that are in the file already; works on a read-only file too. `info` must
  // name this file. That it keeps clear of other channels and of free space is up to the caller.
  virtual IChannel* CreateChannel(const ChannelInfo& info) = 0;
  virtual IChannel* CreateChannelWithData(ValueType type, uint64_t count, const void* data,
                                          ByteOrder byteOrder) = 0;
  virtual IChannel* NewChannel(ValueType type, ByteOrder byteOrder) = 0;
  // A new channel with the values of `channel`, which must be of this file and without gaps.
  virtual IChannel* CopyChannelToEnd(const IChannel& channel, uint64_t newCount) = 0;
  virtual IChannel* CopyChannelToEnd(const IChannel& channel) = 0;

  // Rewrites the file without gaps and reserves if more than that share of it is unused. The work
  // is done in a sibling whose name starts with "~". Every channel must be one that can be
  // changed. Whatever is thrown, all of them keep their values and the sibling is gone.
  virtual void Compact(uint16_t maxUnusedPercent) = 0;

  virtual const WideString& GetName() const = 0;
  virtual void Flush() = 0;
  // 0 only when every byte holds a value, 100 only when none does.
  virtual uint16_t GetUnusedPercent() const = 0;
  virtual bool IsSupportedType(ValueType type) const = 0;
  virtual bool IsReadOnly() const = 0;
  // The logical size; the file on disk may be longer.
  virtual uint64_t GetSize() const = 0;
  virtual ULONG Release() = 0;
  virtual ULONG AddRef() = 0;

  // A growing channel reserves room for its count times this factor, which is at least 1. An
  // adaptive factor changes each time it is asked for.
  virtual double GetGrowthFactor() = 0;
  virtual void SetGrowthFactor(double factor, bool adaptive) = 0;

  virtual void ResetStatistics() = 0;
  virtual void GetStatistics(FileStatistics& out) const = 0;
  // Makes free space of every byte that holds no value, the channels' reserves included.
  virtual void RebuildUnusedBlocks() = 0;

 protected:
  ~IFile() = default;
};

// Without `openExisting` a writable file is created or emptied; a read-only one must exist.
ComPtr<IFile> CreateFileInstance(const WideString& name, ByteOrder defaultByteOrder,
                                 bool openExisting, bool readOnly);

// A new writable file, made only where no file has this name; a name that is taken fails as an
// open does. The file is deleted again if no object can be made for it.
ComPtr<IFile> CreateNewFileInstance(const WideString& name, ByteOrder defaultByteOrder);

// Takes a reference of its own. Compact requires that `io` stands for the disk file it names.
ComPtr<IFile> CreateFileInstanceFromIO(IFileIO* io, ByteOrder defaultByteOrder, bool readOnly);

}  // namespace ky::util::file::bin
