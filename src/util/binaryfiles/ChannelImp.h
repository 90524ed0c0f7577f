// A channel: its layout, and the rules for using it. Finding room for the values is the file's job.

#pragma once

#include "lum/osdep/Com.h"
#include "util/binaryfiles/IChannel.h"

namespace ky::util::file::bin {

class FileImp;

class ChannelImp final : public lum::osdep::RefCounted<ChannelImp, IChannel> {
 public:
  // Over values that are in the file already.
  ChannelImp(FileImp& file, const ChannelInfo& info);
  // Without values.
  ChannelImp(FileImp& file, ValueType type, ByteOrder byteOrder);

  void Resize(uint64_t newCount) override;
  uint64_t GetCount() const override;
  bool IsDeleted() const override { return deleted_; }
  void Delete() override;
  void Read(ValueType type, uint64_t start, uint64_t count, uint64_t& read, void* buffer) override;
  void Write(ValueType type, uint64_t start, uint64_t count, const void* data) override;
  IFile* GetFile() const override;
  const ChannelInfo& GetInfo() const override { return info_; }
  void Fill(uint8_t value) override;
  void Swap(IChannel& other) override;

  // The rest is for the file. The setters throw what CheckWritable throws, and nothing else.
  void CheckWritable() const;
  void SetCounts(uint64_t count, uint64_t capacity);
  void SetOffset(uint64_t offset);
  void EmptyLayout() noexcept;
  void ForgetFile() noexcept { file_ = nullptr; }

 private:
  FileImp& File() const;
  void CheckAlive() const;
  void CheckWritableAndAlive() const;
  void WriteFirstValues(uint64_t start, uint64_t count, const void* data);

  ChannelInfo info_;
  FileImp* file_;  // null once the file is gone
  bool deleted_ = false;
};

}  // namespace ky::util::file::bin
