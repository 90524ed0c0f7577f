/*
 * Passes file access on to an IFileIO and keeps the logical size beside it. The writing methods do
 * the I/O first and call GrowTo after it, so a write that throws leaves the size alone. Appending
 * starts at the logical size and thus overwrites any scrap behind it.
 */
#include "util/binaryfiles/FileBase.h"

#include <algorithm>

#include "util/binaryfiles/ByteBuffer.h"
#include "util/binaryfiles/FileWin32IO.h"

namespace ky::util::file {

// The temporary that holds the new I/O object lives until the other constructor has taken its own
// reference.
FileBase::FileBase(const WideString& name, bool openExisting, bool readOnly)
    : FileBase(OpenFileIO(FileWin32IO::TryCreate, name, openExisting, readOnly).Get(), readOnly) {}

FileBase::FileBase(IFileIO* io, bool readOnly) : readOnly_(readOnly), io_(io) {
  if (!io) throw Exception(ErrorCode::InvalidArgument, L"FileIO invalid!");
  size_ = io->GetSize();
}

uint8_t FileBase::ReadByte() {
  uint8_t value = 0;
  Read(1, &value);
  return value;
}

void FileBase::WriteAt(uint64_t position, uint64_t size, const void* data) {
  io_->WriteAt(position, size, data);
  GrowTo(position + size);
}

void FileBase::Fill(uint64_t position, uint64_t count, uint8_t value) {
  io_->Fill(position, count, value);
  GrowTo(position + count);
}

uint64_t FileBase::Append(uint64_t length, const void* data) {
  // Saved first, because WriteAt moves the size: appending 20 bytes at size 100 returns 100 and
  // leaves 120.
  const uint64_t position = size_;
  WriteAt(position, length, data);
  return position;
}

uint64_t FileBase::AppendZeros(uint64_t length) {
  const uint64_t position = size_;
  Fill(position, length, 0);
  return position;
}

void FileBase::Copy(uint64_t source, uint64_t length, uint64_t destination) {
  // May turn out smaller than asked for; ForEachChunk then just takes more rounds.
  const ByteBuffer buffer(/*retry=*/true, std::min(length, io_->MaxBufferSize()));
  // Each piece is written before the next is read. Copying 10 bytes from 0 to 4 in pieces of 4
  // would overwrite bytes 4 to 7 before their turn.
  buffer.ForEachChunk(length, [&](uint64_t done, uint64_t bytes) {
    io_->ReadAt(source + done, bytes, buffer.Data());
    io_->WriteAt(destination + done, bytes, buffer.Data());
  });
  GrowTo(destination + length);
}

void FileBase::Flush() {
  if (!readOnly_) io_->Flush();
}

void FileBase::Close() {
  // Comes before the call that may throw, so the size is reset in either case.
  size_ = 0;
  io_->Close();
}

void FileBase::CloseAndDelete() {
  Close();
  io_->Delete();
}

void FileBase::Reopen() {
  io_->Close();
  io_->Open(/*openExisting=*/true);
  // Undoes an earlier SetSize: a file of 100 bytes that was cut to 60 logically counts as 100
  // again.
  size_ = io_->GetSize();
}

// Writes inside the file leave the size as it is; only SetSize and closing or reopening can lower
// it.
void FileBase::GrowTo(uint64_t end) { size_ = std::max(size_, end); }

}  // namespace ky::util::file
