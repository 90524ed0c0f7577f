/*
 * Allocates the buffer and fills it; after a retry it may be smaller than requested, so callers
 * must go by Size().
 */
#include "util/binaryfiles/ByteBuffer.h"

#include <new>

#include "util/binaryfiles/Exception.h"

namespace ky::util::file {

ByteBuffer::ByteBuffer(bool retry, uint64_t size, uint8_t fill) : size_(size) {
  if (size_ == 0) return;
  // With `retry`, 4096 goes to 512, 64, 8 and 1. The max keeps sizes below 8 from becoming 0.
  for (;; size_ = std::max<uint64_t>(size_ / 8, 1)) {
    data_.reset(new (std::nothrow) uint8_t[size_]);
    if (data_) break;
    if (!retry || size_ == 1) {
      throw Exception(ErrorCode::OutOfMemory,
                      L"Unable to allocate memory for block mode operation!");
    }
  }
  std::fill_n(data_.get(), size_, fill);
}

}  // namespace ky::util::file
