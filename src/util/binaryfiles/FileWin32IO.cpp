/*
 * Implements file access on a Win32 handle that is opened on demand. Operations fetch the handle
 * from Handle(), which opens the file if it is closed, so an object stays usable after Close. They
 * share the file pointer: Read and Write continue from it, while the positioned calls, Fill and
 * Resize move it first. Failures of the system calls and short transfers in Read and Write are
 * thrown as Exception.
 */
#include "util/binaryfiles/FileWin32IO.h"

#include <algorithm>

#include "lum/osdep/SystemMessage.h"
#include "util/binaryfiles/ByteBuffer.h"
#include "util/binaryfiles/Make.h"

namespace ky::util::file {
namespace {

// The system calls take a 32-bit length. Casting a larger size would cut it down, so that 4 GiB +
// 5 would pass as 5.
constexpr uint64_t kMaxTransfer = MAXDWORD;

WideString Describe(const wchar_t* lead, const WideString& name, const wchar_t* tail, DWORD error) {
  const WideString reason(lum::osdep::SystemMessage(error).value_or(L""));
  return WideString(lead) + L" \"" + name + L'"' + tail + L"! (" + reason + L')';
}

// A transfer that one call cannot make moves nothing, and so counts as a short one.
DWORD AllOrNothing(uint64_t size) { return size <= kMaxTransfer ? static_cast<DWORD>(size) : 0; }

}  // namespace

// Only builds the object. A missing file or a denied access shows up at the first operation that
// needs the handle.
ComPtr<IFileIO> FileWin32IO::Create(const WideString& name, bool readOnly) {
  return Make<FileWin32IO>(L"Unable to create IFileIO interface!", name, readOnly);
}

ComPtr<IFileIO> FileWin32IO::TryCreate(const WideString& name, bool readOnly) {
  return lum::osdep::Adopt(new (std::nothrow) FileWin32IO(name, readOnly));
}

ComPtr<IFileIO> FileWin32IO::CreateNew(const WideString& name) {
  auto io = Make<FileWin32IO>(kNoFileIOObject, name, /*readOnly=*/false);
  // Opens at once, so a taken name fails here. Later calls find the handle open and ignore their
  // own disposition.
  io->Handle(CREATE_NEW);
  return io;
}

HANDLE FileWin32IO::Handle(DWORD disposition) {
  // An open handle wins over the disposition: Open(false) empties the file only if it was closed.
  if (handle_) return handle_.get();

  // Read-only access ignores the disposition and never creates or empties a file.
  const HANDLE opened = readOnly_
                            ? CreateFileW(name_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                            : CreateFileW(name_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                          disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with this value, not with null, which handle_ uses for a closed
  // file.
  if (opened == INVALID_HANDLE_VALUE) {
    // Saved before the message is built, since further system calls may overwrite it.
    const DWORD error = GetLastError();
    const wchar_t* purpose = readOnly_ ? L" to read" : L" to read & write";
    if (error == ERROR_ACCESS_DENIED) {
      throw Exception(ErrorCode::AccessDenied,
                      Describe(L"No access rights to open", name_, purpose, error));
    }
    throw Exception(ErrorCode::OpenFailed, Describe(L"Unable to open", name_, purpose, error));
  }
  handle_.reset(opened);
  return opened;
}

void FileWin32IO::Open(bool openExisting) { Handle(openExisting ? OPEN_EXISTING : CREATE_ALWAYS); }

void FileWin32IO::Delete() {
  // The object's own handle would stand in the way of the deletion. A closed file passes through
  // Close unharmed.
  Close();
  if (!DeleteFileW(name_.c_str())) {
    throw Exception(ErrorCode::FileOperationFailed, L"unable to delete file!");
  }
}

void FileWin32IO::Close() {
  // The handle is released first, so handle_ is null even if closing fails, and nothing closes it
  // a second time.
  if (handle_ && !CloseHandle(handle_.release())) {
    throw Exception(ErrorCode::FileOperationFailed, L"unable to close file handle!");
  }
}

void FileWin32IO::Flush() {
  if (!FlushFileBuffers(Handle())) {
    throw Exception(ErrorCode::FileOperationFailed, L"Unable to flush the file!");
  }
}

void FileWin32IO::Seek(uint64_t position) {
  LARGE_INTEGER distance;
  // Positions from 2^63 on turn negative here, and the call below refuses them. A position beyond
  // the end is accepted.
  distance.QuadPart = static_cast<LONGLONG>(position);
  if (!SetFilePointerEx(Handle(), distance, nullptr, FILE_BEGIN)) {
    throw Exception(ErrorCode::BadPosition, L"unable to move the file pointer!");
  }
}

uint8_t FileWin32IO::ReadByteAt(uint64_t position) {
  uint8_t value = 0;
  ReadAt(position, 1, &value);
  return value;
}

void FileWin32IO::Fill(uint64_t position, uint64_t count, uint8_t value) {
  // The buffer is capped at MaxBufferSize, so filling 120 MiB takes at least three writes, which
  // follow one another after a single seek.
  const ByteBuffer buffer(/*retry=*/true, std::min(count, MaxBufferSize()), value);
  Seek(position);
  buffer.ForEachChunk(count, [&](uint64_t, uint64_t bytes) { Write(bytes, buffer.Data()); });
}

void FileWin32IO::Write(uint64_t size, const void* data) {
  DWORD written = 0;
  if (!WriteFile(Handle(), data, AllOrNothing(size), &written, nullptr)) {
    throw Exception(ErrorCode::WriteFailed, L"Writing data to file produced error!");
  }
  // Also catches a size too large for one call: zero bytes are requested, zero are written, and
  // the comparison fails.
  if (written != size) {
    throw Exception(ErrorCode::WriteFailed, L"Not enough bytes written to file!");
  }
}

void FileWin32IO::WriteAt(uint64_t position, uint64_t size, const void* data) {
  Seek(position);
  Write(size, data);
}

void FileWin32IO::ReadAt(uint64_t position, uint64_t size, void* buffer) {
  Seek(position);
  Read(size, buffer);
}

// Clamps an oversized request instead of refusing it. Fewer bytes than asked for, or zero at the
// end of the file, is a normal result that the caller must check.
void FileWin32IO::ReadSome(uint64_t size, void* buffer, uint64_t& read) {
  DWORD got = 0;
  if (!ReadFile(Handle(), buffer, static_cast<DWORD>(std::min(size, kMaxTransfer)), &got,
                nullptr)) {
    throw Exception(ErrorCode::ReadFailed, L"Reading data from file produced error!");
  }
  read = got;
}

void FileWin32IO::Read(uint64_t size, void* buffer) {
  uint64_t read = 0;
  ReadSome(AllOrNothing(size), buffer, read);
  // Reaching the end of the file early is an error here, though the buffer may already hold the
  // bytes before it.
  if (read != size) throw Exception(ErrorCode::ReadFailed, L"Not enough bytes read from file!");
}

uint64_t FileWin32IO::GetSize() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(Handle(), &size)) {
    throw Exception(ErrorCode::FileOperationFailed, L"unable to determine file size!");
  }
  return static_cast<uint64_t>(size.QuadPart);
}

void FileWin32IO::Resize(uint64_t size) {
  // SetEndOfFile cuts or extends the file at the file pointer, which therefore stays at the new
  // end.
  Seek(size);
  if (!SetEndOfFile(Handle())) {
    const DWORD error = GetLastError();
    throw Exception(ErrorCode::ResizeFailed, Describe(L"Unable to resize", name_, L"", error));
  }
}

}  // namespace ky::util::file
