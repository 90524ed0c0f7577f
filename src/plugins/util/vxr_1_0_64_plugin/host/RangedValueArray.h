// A range of one attribute's values, as the host asks for it or writes it.

#pragma once

#include <cstdint>

#include "datacache/ValueArray.h"
#include "lum/TaskVector.h"

namespace DataCache {

struct IZelAttributeDef;

class RangedValueArray : public ValueArray {
 public:
  RangedValueArray() = default;
  // `source` is borrowed, and `start` counts from 1.
  RangedValueArray(IZelAttributeDef* source, int32_t start, uint32_t count)
      : start_(start), rangeCount_(count), source_(source) {}

  // All copies throw OutOfMemory rather than lose the values, and those of a record NoData when it
  // has no source.
  RangedValueArray(IZelAttributeDef* source, int32_t start, const ValueArray& values);
  RangedValueArray(const RangedValueArray& other);
  RangedValueArray& operator=(const RangedValueArray& other);

  // Throws NoData when there is none.
  IZelAttributeDef& Source() const;
  // The base name of the source.
  WideString& AttributeName(WideString& out) const;

  int32_t Start() const { return start_; }
  int32_t Skip() const { return start_ > 0 ? start_ - 1 : 0; }
  // The length of the range. For the number of values held, ask Values().
  uint32_t Count() const { return rangeCount_; }

  ValueArray& Values() { return *this; }
  const ValueArray& Values() const { return *this; }

  void swap(RangedValueArray& other) noexcept;
  friend void swap(RangedValueArray& a, RangedValueArray& b) noexcept { a.swap(b); }

 private:
  alignas(8) int32_t start_ = 1;
  uint32_t rangeCount_ = 0;
  IZelAttributeDef* source_ = nullptr;
};

using RangedValueArrayList = ky::lum::TaskVector<RangedValueArray>;

static_assert(sizeof(RangedValueArray) == 40 && sizeof(RangedValueArrayList) == 24);

}  // namespace DataCache
