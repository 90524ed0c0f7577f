/*
 * Enforces the rules for using a channel and turns requests for values into byte ranges, which the
 * file then reads or writes. A write past the end goes through Resize first, which looks for room
 * in place, then in a free block, then at the end of the file. The first values of an empty
 * channel take a path of their own, because the channel gets its region only then. Changing a
 * channel requires a fixed size and no stride, so writing can treat the values as one run from the
 * offset.
 */
#include "util/binaryfiles/ChannelImp.h"

#include <algorithm>
#include <utility>

#include "util/binaryfiles/Advance.h"
#include "util/binaryfiles/FileImp.h"

namespace ky::util::file::bin {

ChannelImp::ChannelImp(FileImp& file, const ChannelInfo& info) : info_(info), file_(&file) {
  // Any capacity that comes in is dropped: a channel starts without a reserve.
  info_.capacity = info_.count;
  // Read only tests for Swapped, so the default has to be resolved before then.
  if (info_.byteOrder == ByteOrder::FileDefault) info_.byteOrder = file.DefaultByteOrder();

  // Such a stride leaves no gaps, and without it the channel can be written.
  if (info_.count != 0 && info_.stride == info_.Width()) {
    // With 8-byte values, offset 100, inner offset 16 and stride 8 become offset 116 and stride 0.
    info_.offset = Advance(info_.offset, info_.innerOffset);
    info_.innerOffset = info_.stride = 0;
  }
}

ChannelImp::ChannelImp(FileImp& file, ValueType type, ByteOrder byteOrder)
    : ChannelImp(file, {.fileName = file.GetName(), .type = type, .byteOrder = byteOrder}) {
  // With a count of 0 the other constructor never asks for the width, so the type would go
  // untested.
  utils::ValueTypeSize(type);  // refuses an unknown type
}

void ChannelImp::Resize(uint64_t newCount) {
  CheckWritable();
  // An unchanged count is accepted even for a deleted channel.
  if (newCount == info_.count) return;
  CheckAlive();

  FileImp& file = File();
  // Worked out before anything changes, so a size out of range throws and leaves the channel as it
  // was.
  const uint64_t newEnd = info_.EndOf(newCount);
  if (newCount < info_.count) {
    // The reserve is given up along with the values. With 8-byte values at offset 100 and a
    // capacity of 10, shrinking to 4 frees bytes 132 up to 180.
    file.Free(newEnd, info_.EndOf(info_.capacity) - newEnd);
    SetCounts(newCount, newCount);
  } else if (!file.GrowInPlace(*this, newCount) && !file.GrowIntoFreeBlock(*this, newCount)) {
    // Reached only when both other ways have answered false.
    file.GrowAtEnd(*this, newCount);
  }
}

uint64_t ChannelImp::GetCount() const {
  if (info_.fixedSize) return info_.count;
  // CountWithin divides by the stride, so a stride of 0 must be caught here. Otherwise the count
  // is worked out anew on each call and follows the file's logical size.
  return info_.stride == 0 ? 0 : info_.CountWithin(File().GetSize());
}

void ChannelImp::Delete() {
  CheckWritableAndAlive();
  File().RemoveChannel(*this);
  // Set last, so that a channel whose removal throws does not pass for deleted.
  deleted_ = true;
}

void ChannelImp::Read(ValueType type, uint64_t start, uint64_t count, uint64_t& read,
                      void* buffer) {
  // Set before the checks, so the caller sees 0 when one of them throws.
  read = 0;
  if (type != info_.type) {
    throw Exception(ErrorCode::TypeMismatch,
                    L"Invalid datatype! No automatical conversion is done!");
  }
  const uint64_t total = GetCount();
  // A start right at the end is allowed and reads nothing.
  if (start > total) throw Exception(ErrorCode::BadRange, L"Invalid range to read data!");

  // Of 10 values, a request for 5 from index 8 on yields 2.
  count = std::min(count, total - start);
  File().ReadValues(info_, start, count, buffer);
  read = count;
  if (info_.byteOrder == ByteOrder::Swapped) utils::SwapValueBytes(buffer, count, info_.Width());
}

void ChannelImp::Write(ValueType type, uint64_t start, uint64_t count, const void* data) {
  CheckWritableAndAlive();
  if (type != info_.type) throw Exception(ErrorCode::TypeMismatch, L"Value type differs");
  const uint64_t oldCount = info_.count;
  if (oldCount == 0) return WriteFirstValues(start, count, data);

  const uint64_t end = Advance(start, count);
  // Overwriting values inside the channel never shortens it.
  if (end > oldCount) Resize(end);
  try {
    // The position must be taken after Resize, since growing may give the channel another offset.
    File().WriteAt(info_.PositionOf(start), info_.BytesOf(count), data);
  } catch (...) {
    info_.count = oldCount;  // the room that was gained stays as a reserve
    throw;
  }
}

void ChannelImp::WriteFirstValues(uint64_t start, uint64_t count, const void* data) {
  if (start != 0) {
    throw Exception(ErrorCode::BadRange, L"Unable to create new channel with value offset != 0");
  }
  // Place comes first: if it throws, the channel is still empty and has no region.
  SetOffset(File().Place(info_.BytesOf(count), data));
  SetCounts(count, count);
}

IFile* ChannelImp::GetFile() const { return file_; }

// A deleted channel has no region, so there is nothing to fill.
void ChannelImp::Fill(uint8_t value) {
  CheckWritable();
  // Covers the whole capacity, so the reserve behind the last value is filled too.
  File().Fill(info_.offset, info_.BytesOf(info_.capacity), value);
}

void ChannelImp::Swap(IChannel& other) {
  CheckWritable();
  auto* partner = dynamic_cast<ChannelImp*>(&other);
  if (!partner) {
    throw Exception(ErrorCode::ForeignChannel,
                    L"Unable to swap this channels because of different types!");
  }
  // A file's entry stands for a layout, so it must follow that layout to the other object.
  File().EntryOf(*this).Swap(partner->File().EntryOf(*partner));
  // Nothing from here on throws, so the two objects cannot end up half exchanged.
  info_.swap(partner->info_);
  std::swap(file_, partner->file_);
  std::swap(deleted_, partner->deleted_);
}

void ChannelImp::CheckWritable() const {
  const auto require = [](bool condition, const wchar_t* complaint) {
    if (!condition) throw Exception(ErrorCode::WriteProtected, complaint);
  };
  require(info_.fixedSize,
          L"Write access is not implemented for channels that do not have a fixed size!");
  require(info_.stride == 0, L"Write access is not implemented for block mode channels!");
  // File() itself throws once ForgetFile has been called, so a channel without a file does not get
  // past this either.
  require(!File().IsReadOnly(), L"Try to write to protected file!");
}

void ChannelImp::CheckAlive() const {
  if (deleted_) throw Exception(ErrorCode::ChannelDeleted, L"Has been deleted before");
}

void ChannelImp::CheckWritableAndAlive() const {
  CheckWritable();
  CheckAlive();
}

void ChannelImp::SetCounts(uint64_t count, uint64_t capacity) {
  CheckWritable();
  info_.count = count;
  info_.capacity = capacity;
}

void ChannelImp::SetOffset(uint64_t offset) {
  CheckWritable();
  info_.offset = offset;
}

// Type and byte order stay. The inner offset may stay too, since PositionOf ignores it when the
// stride is 0.
void ChannelImp::EmptyLayout() noexcept {
  constexpr int32_t kKeepBuffer = 0;  // a smaller one would have to be allocated
  info_.fileName.erase(0, WideString::npos, kKeepBuffer);
  info_.count = info_.capacity = info_.offset = info_.stride = 0;
  info_.valuesPerBlock = 1;
  info_.fixedSize = true;
}

FileImp& ChannelImp::File() const {
  if (!file_) ThrowForeignChannel();
  return *file_;
}

}  // namespace ky::util::file::bin
