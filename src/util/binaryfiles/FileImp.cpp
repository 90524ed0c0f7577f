// The file's channels and the plain access to their bytes.

#include "util/binaryfiles/FileImp.h"

#include <utility>

#include "util/binaryfiles/FileBlockRead.h"
#include "util/binaryfiles/FileWin32IO.h"
#include "util/binaryfiles/Make.h"

namespace ky::util::file::bin {
namespace {

// Compaction gets its temporary file from FileWin32IO, even when the file itself runs on an
// IFileIO handed in by the caller.
ComPtr<IFile> MakeFile(const FileBase& base, ByteOrder defaultByteOrder) {
  return Make<FileImp>(L"Unable to create instance of ky::util::bin::File!", base, defaultByteOrder,
                       FileWin32IO::TryCreate);
}

}  // namespace

ComPtr<IFile> CreateFileInstance(const WideString& name, ByteOrder defaultByteOrder,
                                 bool openExisting, bool readOnly) {
  return MakeFile(FileBase(name, openExisting, readOnly), defaultByteOrder);
}

ComPtr<IFile> CreateNewFileInstance(const WideString& name, ByteOrder defaultByteOrder) {
  // Stays outside the try block: if the name is taken, this throws before the cleanup below could
  // delete a file that somebody else made.
  const ComPtr<IFileIO> io = FileWin32IO::CreateNew(name);
  try {
    return MakeFile(FileBase(io.Get(), /*readOnly=*/false), defaultByteOrder);
  } catch (...) {
    try {
      io->Delete();
    } catch (const Exception&) {
      // The first failure is the one to report.
    }
    // The inner handler has ended by now, so this rethrows the failure of MakeFile and not the one
    // from Delete.
    throw;
  }
}

ComPtr<IFile> CreateFileInstanceFromIO(IFileIO* io, ByteOrder defaultByteOrder, bool readOnly) {
  return MakeFile(FileBase(io, readOnly), defaultByteOrder);
}

void ThrowForeignChannel() {
  throw Exception(ErrorCode::ForeignChannel, L"Channel does not belong to this file!");
}

FileImp::FileImp(const FileBase& base, ByteOrder defaultByteOrder, FileIOFactory tempFactory)
    : defaultByteOrder_(defaultByteOrder), base_(base), tempFactory_(std::move(tempFactory)) {}

FileImp::~FileImp() {
  // Callers may still hold references to channels, removed ones included, so each is told that its
  // file is gone before the lists are destroyed.
  for (const ChannelVector* list : {&channels_, &deletedBlockChannels_, &deletedChannels_}) {
    for (const auto& channel : *list) channel->ForgetFile();
  }
}

IChannel* FileImp::CreateChannel(const ChannelInfo& info) { return &AddExisting(info); }

// The channel is registered first and then filled through its own Write, from index 0.
IChannel* FileImp::CreateChannelWithData(ValueType type, uint64_t count, const void* data,
                                         ByteOrder byteOrder) {
  IChannel* channel = NewChannel(type, byteOrder);
  channel->Write(type, 0, count, data);
  return channel;
}

IChannel* FileImp::NewChannel(ValueType type, ByteOrder byteOrder) {
  CheckWritable();
  return &Add(Make<ChannelImp>(L"Insufficent memory", *this, type, byteOrder));
}

ChannelImp& FileImp::AddExisting(const ChannelInfo& info) {
  // Names are compared as text without regard to case, so another spelling of the same path counts
  // as foreign.
  if (info.fileName.CompareNoCase(GetName()) != 0) ThrowForeignChannel();
  return Add(Make<ChannelImp>(L"Insufficient memory!", *this, info));
}

// The list keeps a reference to the channel, which is why callers can be given a plain reference
// or pointer.
ChannelImp& FileImp::Add(const ChannelVector::Entry& channel) {
  channels_.PushBack(channel);
  return *channel.Get();
}

// Searches the removed channels too, unlike RemoveChannel, which accepts only those still in
// channels_.
ChannelVector::Entry& FileImp::EntryOf(const ChannelImp& channel) {
  for (ChannelVector* list : {&channels_, &deletedBlockChannels_, &deletedChannels_}) {
    if (ChannelVector::Entry* entry = list->Find(channel)) return *entry;
  }
  ThrowForeignChannel();
}

void FileImp::RemoveChannel(ChannelImp& channel) {
  CheckWritable();
  // A channel that was removed before is no longer in this list, so a second removal throws
  // instead of freeing its region twice.
  ChannelVector::Entry* entry = channels_.Find(channel);
  if (!entry) ThrowForeignChannel();

  const ChannelInfo& info = channel.GetInfo();
  if (info.IsBlockMode()) {
    deletedBlockChannels_.PushBack(*entry);
  } else {
    // Memory for the list entry is obtained before the region is freed, so that a lack of it
    // leaves the channel as it was.
    deletedChannels_.MakeRoomFor(1);
    // Must run before EmptyLayout, which discards the offset and capacity needed here. The whole
    // capacity is freed, reserve included, not just the values in use.
    Free(info.offset, info.BytesOf(info.capacity));
    channel.EmptyLayout();
    deletedChannels_.PushBack(*entry);
  }
  // Comes last because entry points into channels_ and is still read by the PushBack calls above.
  channels_.EraseAt(entry);
}

void FileImp::ReadValues(const ChannelInfo& info, uint64_t start, uint64_t count, void* buffer) {
  // Without a stride the values lie side by side, so one read fetches them all.
  if (info.stride == 0) {
    base_.ReadAt(info.PositionOf(start), info.BytesOf(count), buffer);
  } else {
    FileBlockRead(base_.IO(), info, start, count, buffer);
  }
}

void FileImp::WriteAt(uint64_t position, uint64_t size, const void* data) {
  CheckWritable();
  base_.WriteAt(position, size, data);
}

void FileImp::Fill(uint64_t position, uint64_t count, uint8_t value) {
  CheckWritable();
  if (count == 0) return;  // an empty region may lie anywhere, even beyond the end
  base_.Fill(position, count, value);
}

void FileImp::Flush() {
  CheckWritable();
  base_.Flush();
}

void FileImp::SetGrowthFactor(double factor, bool adaptive) { growthFactor_.Set(factor, adaptive); }

void FileImp::GetStatistics(FileStatistics& out) const {
  // This assignment replaces the whole structure, so the figures computed from the lists have to
  // follow it.
  out = counters_;
  out.freeBlockCount = freeBlocks_.Count();
  out.deletedBlockChannelCount = deletedBlockChannels_.Size();
  freeBlocks_.GetSizeStats(out.averageFreeBlock, out.maxFreeBlock, out.minFreeBlock);
}

void FileImp::CheckWritable() const {
  if (IsReadOnly()) {
    throw Exception(ErrorCode::WriteProtected, L"Tried to write to write protected file!");
  }
}

}  // namespace ky::util::file::bin
