// A real file whose calls fail when a plan says so.

#pragma once

#include "standins/Guards.h"
#include "util/binaryfiles/FileWin32IO.h"

namespace ky::util::file {

// A write that fails has written half of its bytes, and a Close that fails has closed. Reads are
// counted.
class FailingIO final : public lum::osdep::RefCounted<FailingIO, IFileIO> {
 public:
  FailingIO(const WideString& name, standins::FailurePlan& plan)
      : real_(FileWin32IO::Create(name, false)), plan_(plan) {}

  void Open(bool openExisting) override { Next().Open(openExisting); }
  void Delete() override { Next().Delete(); }
  void Close() override {
    real_->Close();
    Next();
  }
  void Flush() override { Next().Flush(); }
  void Seek(uint64_t position) override { Next().Seek(position); }
  void WriteByteAt(uint64_t position, uint8_t value) override { WriteAt(position, 1, &value); }
  uint8_t ReadByteAt(uint64_t position) override { return Reading().ReadByteAt(position); }
  void Fill(uint64_t position, uint64_t count, uint8_t value) override {
    real_->Fill(position, count / 2, value);
    Next().Fill(position, count, value);
  }
  void Write(uint64_t size, const void* data) override {
    real_->Write(size / 2, data);
    Next().Write(size - size / 2, static_cast<const uint8_t*>(data) + size / 2);
  }
  void WriteAt(uint64_t position, uint64_t size, const void* data) override {
    real_->Seek(position);
    Write(size, data);
  }
  void ReadAt(uint64_t position, uint64_t size, void* buffer) override {
    Reading().ReadAt(position, size, buffer);
  }
  void ReadSome(uint64_t size, void* buffer, uint64_t& read) override {
    Reading().ReadSome(size, buffer, read);
  }
  void Read(uint64_t size, void* buffer) override { Reading().Read(size, buffer); }
  uint64_t GetSize() override { return Next().GetSize(); }
  const WideString& GetName() const override { return real_->GetName(); }
  // Small, so that a copy can fail between its chunks.
  uint64_t MaxBufferSize() const override { return 16; }
  void Resize(uint64_t size) override { Next().Resize(size); }

  size_t reads = 0;

 private:
  IFileIO& Reading() {
    ++reads;
    return Next();
  }

  IFileIO& Next() {
    if (plan_.Next()) throw Exception(ErrorCode::WriteFailed, L"planned failure");
    return *real_.Get();
  }

  ComPtr<IFileIO> real_;
  standins::FailurePlan& plan_;
};

}  // namespace ky::util::file
