// Scratch memory for moving bytes to and from a file.

#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

namespace ky::util::file {

class ByteBuffer {
 public:
  // With `retry`, a buffer that cannot be had shrinks to an eighth, again and again. Throws
  // OutOfMemory when there is none in the end.
  ByteBuffer(bool retry, uint64_t size, uint8_t fill = 0);

  uint8_t* Data() const { return data_.get(); }
  uint64_t Size() const { return size_; }

  // Cuts `total` bytes into pieces that fit the buffer and calls `step(bytesBefore, bytes)` for
  // each, front to back. An empty buffer serves only a `total` of 0.
  template <typename Step>
  void ForEachChunk(uint64_t total, Step step) const {
    for (uint64_t done = 0; done < total;) {
      const uint64_t chunk = std::min(size_, total - done);
      step(done, chunk);
      done += chunk;
    }
  }

 private:
  uint64_t size_;
  std::unique_ptr<uint8_t[]> data_;
};

}  // namespace ky::util::file
