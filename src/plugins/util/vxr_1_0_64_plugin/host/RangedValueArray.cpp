/*
 * Copies and swaps records that tie a range of values to their attribute. The attribute is
 * borrowed, so copies share the pointer and take no reference. Assignment copies first and swaps
 * after, so a failure leaves the target unchanged.
 */
#include "plugins/util/vxr_1_0_64_plugin/host/RangedValueArray.h"

#include <utility>

#include "datacache/Store.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IZelModel.h"

namespace DataCache {

RangedValueArray::RangedValueArray(IZelAttributeDef* source, int32_t start,
                                   const ValueArray& values)
    : RangedValueArray(source, start, static_cast<uint32_t>(values.Count())) {
  StoreCopy(Values(), values);
}

// The range length is taken over separately from the values, so a request for 100 that holds none
// yet remains a request for 100.
RangedValueArray::RangedValueArray(const RangedValueArray& other)
    : RangedValueArray(&other.Source(), other.start_, other.rangeCount_) {
  StoreCopy(Values(), other.Values());
}

RangedValueArray& RangedValueArray::operator=(const RangedValueArray& other) {
  if (&other != this) RangedValueArray(other).swap(*this);
  return *this;
}

IZelAttributeDef& RangedValueArray::Source() const {
  if (!source_) throw cErrCodeVy::NoData;
  return *source_;
}

WideString& RangedValueArray::AttributeName(WideString& out) const {
  return Source().GetBaseName(out);
}

void RangedValueArray::swap(RangedValueArray& other) noexcept {
  Swap(other);
  std::swap(start_, other.start_);
  std::swap(rangeCount_, other.rangeCount_);
  std::swap(source_, other.source_);
}

}  // namespace DataCache
