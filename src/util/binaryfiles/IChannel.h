// A run of values of one type in a channel file.

#pragma once

#include <windows.h>

#include <cstdint>

#include "util/binaryfiles/ChannelInfo.h"

namespace ky::util::file::bin {

class IFile;

// A channel belongs to its file. One that is kept longer with AddRef throws ForeignChannel wherever
// it needs the file.
//
// Any layout can be read. To be changed, a channel needs a fixed size, no stride and a writable
// file, or it throws WriteProtected. A Write or Resize that throws leaves the count as it was, and
// every value outside the range that was to be written; the values in that range are undefined.
class IChannel {
 public:
  // The content of added values is arbitrary.
  virtual void Resize(uint64_t newCount) = 0;
  virtual uint64_t GetCount() const = 0;
  virtual bool IsDeleted() const = 0;
  // Frees the values. The object lives on, empty: Fill and a Resize to 0 do nothing there, Swap
  // works as with any channel, and any other change throws ChannelDeleted.
  virtual void Delete() = 0;

  // `type` must be the channel's own: nothing is converted. Reading stops at the last value, and
  // only a `start` above the count throws BadRange.
  virtual void Read(ValueType type, uint64_t start, uint64_t count, uint64_t& read,
                    void* buffer) = 0;
  // Grows the channel as needed. For an empty channel `start` must be 0.
  virtual void Write(ValueType type, uint64_t start, uint64_t count, const void* data) = 0;

  // Adds no reference. Null once the file is gone.
  virtual IFile* GetFile() const = 0;
  virtual const ChannelInfo& GetInfo() const = 0;
  // Sets every byte of the channel, its reserve included.
  virtual void Fill(uint8_t value) = 0;
  // The two objects trade all but their reference counts, even their files.
  virtual void Swap(IChannel& other) = 0;
  virtual ULONG Release() = 0;
  virtual ULONG AddRef() = 0;

 protected:
  ~IChannel() = default;
};

}  // namespace ky::util::file::bin
