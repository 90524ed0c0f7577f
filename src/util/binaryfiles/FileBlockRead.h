// Reading the values of a channel that is interleaved with others.

#pragma once

#include "util/binaryfiles/ChannelInfo.h"
#include "util/binaryfiles/IFileIO.h"

namespace ky::util::file::bin {

// Requires a layout with a stride, and that start + count does not wrap. Touches no byte of the
// file behind the last value. Throws BadRange when a block has no values or more than fit in it.
void FileBlockRead(IFileIO& io, const ChannelInfo& info, uint64_t start, uint64_t count,
                   void* values);

}  // namespace ky::util::file::bin
