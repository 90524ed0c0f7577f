// A list of channels that holds a reference to each.

#pragma once

#include <algorithm>
#include <cstdint>

#include "lum/TaskVector.h"
#include "util/binaryfiles/ChannelImp.h"

namespace ky::util::file::bin {

class ChannelVector : public lum::TaskVector<lum::osdep::ComPtr<ChannelImp>> {
 public:
  using Entry = lum::osdep::ComPtr<ChannelImp>;

  // Null when `channel` is not in the list.
  Entry* Find(const ChannelImp& channel) {
    Entry* found =
        std::find_if(Begin(), End(), [&](const Entry& e) { return e.Get() == &channel; });
    return found != End() ? found : nullptr;
  }

  // After this, that many calls of PushBack cannot fail.
  void MakeRoomFor(uint32_t extra) {
    const uint32_t needed = (lum::SafeInteger(Size()) + extra).Value();
    if (needed > Capacity()) Reserve(std::max(needed, Grow()));
  }

  void SortByOffset() {
    std::sort(Begin(), End(), [](const Entry& a, const Entry& b) {
      return a->GetInfo().offset < b->GetInfo().offset;
    });
  }
};

}  // namespace ky::util::file::bin
