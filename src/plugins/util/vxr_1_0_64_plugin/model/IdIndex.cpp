/*
 * Looks ids up in two places, a hash table with linear probing for plain ids and a list for the
 * rest. Find and Assign both rely on Held, and Assign adds an id only when Held finds none. No id
 * is ever removed, so probing may stop at the first free slot.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/IdIndex.h"

#include <algorithm>
#include <functional>

namespace vxr_1_0_64 {
namespace {

// A power of two, which doubling keeps, so that the size less one serves as a mask.
constexpr size_t kFirstSlots = 16;

bool IsSame(std::wstring_view a, std::wstring_view b) { return ky::lum::CollateNoCase(a, b) == 0; }

}  // namespace

bool IdIndex::IsPlain(std::wstring_view id) {
  return std::all_of(id.begin(), id.end(), [](wchar_t unit) {
    return (unit >= L'0' && unit <= L'9') || unit == L' ' || unit == L'#';
  });
}

size_t IdIndex::Hash(std::wstring_view id) { return std::hash<std::wstring_view>()(id); }

template <typename Self>
auto IdIndex::Held(Self& self, std::wstring_view id) -> decltype(&self.slots_.front().instance) {
  const bool plain = IsPlain(id);
  if (plain && !self.slots_.empty()) {
    auto& slot = self.slots_[self.PlaceOf(id, Hash(id))];
    if (slot.instance) return &slot.instance;
  }
  // Plain ids are looked for here too, since one of the others can be the same in the locale.
  for (auto& [other, instance] : self.others_) {
    if (IsSame(other.view(), id)) return &instance;
  }
  if (!plain) {
    for (auto& slot : self.slots_) {
      if (slot.instance && IsSame(self.TextOf(slot), id)) return &slot.instance;
    }
  }
  return nullptr;
}

InstElem* IdIndex::Find(const WideString& id) const {
  InstElem* const* held = Held(*this, id.view());
  return held ? *held : nullptr;
}

void IdIndex::Assign(const WideString& id, InstElem* instance) {
  if (InstElem** held = Held(*this, id.view())) {
    *held = instance;
  } else if (IsPlain(id.view())) {
    AddPlain(id.view(), instance);
  } else {
    others_.emplace_back(id, instance);
  }
}

size_t IdIndex::PlaceOf(std::wstring_view id, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t place = hash & mask;
  // Ends because at least half of the slots are free. With 16 slots, a hash of 31 starts at place
  // 15 and goes on at 0.
  for (; slots_[place].instance; place = (place + 1) & mask) {
    if (slots_[place].hash == hash && TextOf(slots_[place]) == id) break;
  }
  return place;
}

void IdIndex::AddPlain(std::wstring_view id, InstElem* instance) {
  // Eight ids fit in 16 slots; the ninth gives 18 > 16 and doubles them. This precedes PlaceOf,
  // since growing moves the slots.
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const size_t hash = Hash(id), first = texts_.size();
  texts_.insert(texts_.end(), id.begin(), id.end());
  slots_[PlaceOf(id, hash)] = {hash, instance, first, id.size()};
  ++used_;
}

void IdIndex::Grow() {
  std::vector<Slot> larger(std::max(kFirstSlots, 2 * slots_.size()));
  const size_t mask = larger.size() - 1;
  for (const Slot& slot : slots_) {
    if (!slot.instance) continue;
    // The ids held all differ, so any free slot will do and no text is compared.
    size_t place = slot.hash & mask;
    while (larger[place].instance) place = (place + 1) & mask;
    larger[place] = slot;
  }
  slots_.swap(larger);
}

}  // namespace vxr_1_0_64
