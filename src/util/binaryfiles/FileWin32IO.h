// IFileIO over a Win32 file handle.

#pragma once

#include "lum/osdep/Owners.h"
#include "util/binaryfiles/IFileIO.h"

namespace ky::util::file {

// A writable file is shared with nobody, a read-only one with other readers. A transfer is one
// system call, so it fails from 4 GiB on. The last Release closes the file and ignores a failure.
class FileWin32IO final : public lum::osdep::RefCounted<FileWin32IO, IFileIO> {
 public:
  static ComPtr<IFileIO> Create(const WideString& name, bool readOnly);
  // Null when there is no memory for the object. A FileIOFactory.
  static ComPtr<IFileIO> TryCreate(const WideString& name, bool readOnly);
  // Makes the file and opens it for reading and writing, but only where no file has this name; a
  // name that is taken fails as an open does.
  static ComPtr<IFileIO> CreateNew(const WideString& name);

  FileWin32IO(const WideString& name, bool readOnly) : name_(name), readOnly_(readOnly) {}

  void Open(bool openExisting) override;
  void Delete() override;
  void Close() override;
  void Flush() override;
  void Seek(uint64_t position) override;
  void WriteByteAt(uint64_t position, uint8_t value) override { WriteAt(position, 1, &value); }
  uint8_t ReadByteAt(uint64_t position) override;
  void Fill(uint64_t position, uint64_t count, uint8_t value) override;
  void Write(uint64_t size, const void* data) override;
  void WriteAt(uint64_t position, uint64_t size, const void* data) override;
  void ReadAt(uint64_t position, uint64_t size, void* buffer) override;
  void ReadSome(uint64_t size, void* buffer, uint64_t& read) override;
  void Read(uint64_t size, void* buffer) override;
  uint64_t GetSize() override;
  const WideString& GetName() const override { return name_; }
  uint64_t MaxBufferSize() const override { return 50 * 1024 * 1024; }
  void Resize(uint64_t size) override;

 private:
  // The file's handle; `disposition` is how to open it if it is closed.
  HANDLE Handle(DWORD disposition = OPEN_ALWAYS);

  const WideString name_;
  const bool readOnly_;
  lum::osdep::UniqueHandle<HANDLE, CloseHandle> handle_;  // null while closed
};

}  // namespace ky::util::file
