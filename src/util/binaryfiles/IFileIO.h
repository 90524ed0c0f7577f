// A file as plain bytes at offsets: the library's only way to its data.

#pragma once

#include <cstdint>
#include <functional>

#include "lum/osdep/Com.h"
#include "util/binaryfiles/Exception.h"

namespace ky::util::file {

using lum::osdep::ComPtr;

// An object starts closed. A call that needs the file opens it, and creates it if it is missing.
// Failures are thrown as Exception. For one thread at a time.
class IFileIO {
 public:
  // Without `openExisting` a writable file is created or emptied. Does nothing when already open.
  virtual void Open(bool openExisting) = 0;
  virtual void Delete() = 0;
  // The object is closed afterwards even if this throws.
  virtual void Close() = 0;
  virtual void Flush() = 0;
  virtual void Seek(uint64_t position) = 0;
  virtual void WriteByteAt(uint64_t position, uint8_t value) = 0;
  virtual uint8_t ReadByteAt(uint64_t position) = 0;
  virtual void Fill(uint64_t position, uint64_t count, uint8_t value) = 0;

  // Only ReadSome may succeed with fewer than `size` bytes.
  virtual void Write(uint64_t size, const void* data) = 0;
  virtual void WriteAt(uint64_t position, uint64_t size, const void* data) = 0;
  virtual void ReadAt(uint64_t position, uint64_t size, void* buffer) = 0;
  virtual void ReadSome(uint64_t size, void* buffer, uint64_t& read) = 0;
  virtual void Read(uint64_t size, void* buffer) = 0;

  virtual uint64_t GetSize() = 0;
  virtual const WideString& GetName() const = 0;
  virtual ULONG Release() = 0;
  virtual ULONG AddRef() = 0;
  // The largest chunk of a copy or a fill; above 0.
  virtual uint64_t MaxBufferSize() const = 0;
  virtual void Resize(uint64_t size) = 0;

 protected:
  ~IFileIO() = default;
};

// Makes the closed object for a file name, or null when there is no memory for it.
using FileIOFactory = std::function<ComPtr<IFileIO>(const WideString& name, bool readOnly)>;

// What a file that has no memory for its IFileIO object says.
inline constexpr wchar_t kNoFileIOObject[] = L"Unable to create IFileIO interrface!";

// The object that `factory` makes, opened.
inline ComPtr<IFileIO> OpenFileIO(const FileIOFactory& factory, const WideString& name,
                                  bool openExisting, bool readOnly) {
  ComPtr<IFileIO> io = factory(name, readOnly);
  if (!io) throw Exception(ErrorCode::OutOfMemory, kNoFileIOObject);
  io->Open(openExisting);
  return io;
}

}  // namespace ky::util::file
