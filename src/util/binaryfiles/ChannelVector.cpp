/*
 * Manages a list of counted channel references: it looks entries up by identity, reserves room
 * ahead of time, and sorts by place in the file. Growing, erasing and sorting move entries, so a
 * pointer from Find does not outlast them.
 */
#include "util/binaryfiles/ChannelVector.h"

#include <algorithm>
#include <memory>

#include "lum/SafeInteger.h"

namespace ky::util::file::bin {

// ComPtr has an operator& of its own, hence std::addressof.

ChannelVector::Entry* ChannelVector::Find(const ChannelImp& channel) {
  for (Entry& entry : entries_) {
    // Compares addresses, so another channel with the same layout does not match.
    if (entry.Get() == &channel) return std::addressof(entry);
  }
  return nullptr;
}

void ChannelVector::MakeRoomFor(uint32_t extra) {
  const size_t needed = (lum::SafeInteger(Count()) + extra).Value();
  const size_t capacity = entries_.capacity();
  if (needed <= capacity) return;
  // A capacity of 7 grows to 15, so that repeated appends seldom reallocate; the + 1 gets an empty
  // list started.
  const size_t roomy = 2 * capacity + 1;
  entries_.reserve(roomy <= UINT32_MAX ? std::max(roomy, needed) : needed);
}

void ChannelVector::Append(const Entry& channel) {
  MakeRoomFor(1);
  entries_.push_back(channel);
}

void ChannelVector::Erase(Entry& entry) {
  // `entry` must be an element of this very list, since its index comes from its address.
  entries_.erase(entries_.begin() + (std::addressof(entry) - entries_.data()));
}

void ChannelVector::SortByOffset() {
  // Entries must not be null. Channels with equal offsets end up in no particular order.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    return a->GetInfo().offset < b->GetInfo().offset;
  });
}

}  // namespace ky::util::file::bin
