// The instances of an entity by id, where two ids are the same when they are equal ignoring case
// in the order of the user's locale.

#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "plugins/util/vxr_1_0_64_plugin/model/HostTypes.h"

namespace vxr_1_0_64 {

class InstElem;

// Finding needs no order, and one comparison in the locale costs more than hashing an id. So the
// ids that the model makes, of digits, blanks and '#', are hashed: the locale neither folds, joins
// nor ignores those units, and two such ids are the same only when they are identical. They sit in
// one table and their texts in one block, so that what an id costs hardly grows with their number.
//
// Any other id can be told from those only by the locale, which ignores a soft hyphen and takes a
// circled digit for a digit. Such an id is compared with each id held, which is slow but rare:
// the model never makes one, and a host asks for one only by mistake.
class IdIndex {
 public:
  // Null when no id held is the same as `id`.
  InstElem* Find(const WideString& id) const;

  // `instance`, which is not null, replaces the one under the same id; the spelling held stays.
  // When this throws, nothing has changed.
  void Assign(const WideString& id, InstElem* instance);

 private:
  // A hashed id, its text at `first` in `texts_`. A slot without an instance is free.
  struct Slot {
    size_t hash = 0;
    InstElem* instance = nullptr;
    size_t first = 0;
    size_t length = 0;
  };

  static bool IsPlain(std::wstring_view id);
  static size_t Hash(std::wstring_view id);

  // Where the instance under `id` is held; null when it is not.
  template <typename Self>
  static auto Held(Self& self, std::wstring_view id) -> decltype(&self.slots_.front().instance);

  std::wstring_view TextOf(const Slot& slot) const {
    return {texts_.data() + slot.first, slot.length};
  }
  // The slot that holds `id`, else the free one where it belongs. There must be slots.
  size_t PlaceOf(std::wstring_view id, size_t hash) const;
  void AddPlain(std::wstring_view id, InstElem* instance);
  void Grow();

  std::vector<Slot> slots_;  // a power of two of them, at most half of them used
  size_t used_ = 0;
  std::vector<wchar_t> texts_;
  std::vector<std::pair<WideString, InstElem*>> others_;
};

}  // namespace vxr_1_0_64
