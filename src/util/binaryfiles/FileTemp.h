// A file that is written front to back and then takes another file's place, or vanishes.

#pragma once

#include "util/binaryfiles/IFileIO.h"

namespace ky::util::file {

class FileTemp {
 public:
  // Empties a file that has this name already.
  FileTemp(const WideString& name, const FileIOFactory& factory);
  FileTemp(const FileTemp&) = delete;
  FileTemp& operator=(const FileTemp&) = delete;
  // Deletes the file unless it has replaced another.
  ~FileTemp();

  void Write(uint64_t size, const void* data) { io_->Write(size, data); }
  void WriteByte(uint8_t value) { Write(1, &value); }
  void Close() { io_->Close(); }

  // One step: `target` is either the old file or this one. Both must be closed.
  void Replace(const WideString& target);

 private:
  const WideString name_;
  ComPtr<IFileIO> io_;
  bool moved_ = false;
};

}  // namespace ky::util::file
