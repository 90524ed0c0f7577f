// A list of channels in task memory that holds a reference to each.

#pragma once

#include <cstdint>
#include <vector>

#include "lum/Memory.h"
#include "util/binaryfiles/ChannelImp.h"

namespace ky::util::file::bin {

class ChannelVector {
 public:
  using Entry = lum::osdep::ComPtr<ChannelImp>;

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }

  // Null when `channel` is not in the list.
  Entry* Find(const ChannelImp& channel);

  // After this, that many calls of Append cannot fail.
  void MakeRoomFor(uint32_t extra);
  void Append(const Entry& channel);
  // `entry` is one that Find gave. The others keep their order.
  void Erase(Entry& entry);
  void Clear() noexcept { entries_.clear(); }
  void SortByOffset();

 private:
  template <typename T>
  struct TaskAllocator {
    using value_type = T;

    TaskAllocator() = default;
    template <typename U>
    TaskAllocator(const TaskAllocator<U>&) {}

    T* allocate(size_t n) { return static_cast<T*>(lum::MemAlloc(n * sizeof(T))); }
    void deallocate(T* block, size_t) noexcept { lum::MemFree(block); }
    bool operator==(const TaskAllocator&) const = default;
  };

  std::vector<Entry, TaskAllocator<Entry>> entries_;
};

}  // namespace ky::util::file::bin
