// An open file together with its logical size.

#pragma once

#include "util/binaryfiles/IFileIO.h"

namespace ky::util::file {

// The logical size starts as the size on disk and follows every write that succeeds. Whatever lies
// behind it on disk is scrap.
class FileBase {
 public:
  FileBase(const WideString& name, bool openExisting, bool readOnly);
  // Takes a reference of its own.
  FileBase(IFileIO* io, bool readOnly);

  IFileIO& IO() const { return *io_.Get(); }
  const WideString& GetName() const { return io_->GetName(); }
  bool IsReadOnly() const { return readOnly_; }
  uint64_t GetSize() const { return size_; }
  // Leaves the file on disk as long as it is.
  void SetSize(uint64_t size) { size_ = size; }

  void Seek(uint64_t position) { io_->Seek(position); }
  void Read(uint64_t size, void* buffer) { io_->Read(size, buffer); }
  void ReadAt(uint64_t position, uint64_t size, void* buffer) {
    io_->ReadAt(position, size, buffer);
  }
  uint8_t ReadByte();

  void WriteAt(uint64_t position, uint64_t size, const void* data);
  void Fill(uint64_t position, uint64_t count, uint8_t value);
  // Both give the position of the first new byte.
  uint64_t Append(uint64_t length, const void* data);
  uint64_t AppendZeros(uint64_t length);
  // The two ranges must not overlap.
  void Copy(uint64_t source, uint64_t length, uint64_t destination);
  void Flush();

  // The logical size is 0 after these two, even if they throw.
  void Close();
  void CloseAndDelete();
  // The logical size is the size on disk again.
  void Reopen();

 private:
  void GrowTo(uint64_t end);

  uint64_t size_ = 0;
  bool readOnly_;
  ComPtr<IFileIO> io_;
};

}  // namespace ky::util::file
