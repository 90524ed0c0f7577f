#include "plugins/util/vxr_1_0_64_plugin/cache/AttributeCache.h"

#include <algorithm>
#include <vector>

#include "plugins/util/vxr_1_0_64_plugin/model/Handles.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Page.h"

namespace vxr_1_0_64 {
namespace {

// Those of `count` handles from `first` on that are there.
std::span<IUnknown* const> HandlesIn(const ValueArray& values, int32_t first, int32_t count) {
  auto handles = values.Span<IUnknown*>();
  handles = handles.subspan(std::min(static_cast<size_t>(first), handles.size()));
  return handles.first(std::min(static_cast<size_t>(count), handles.size()));
}

}  // namespace

void AttributeCache::Iterator::GetValues(int64_t skip, uint32_t count, ValueVector& out) const {
  const ValueArray& cached = entry_->second;
  const Page page = Page::Of(cached.Count(), skip, count);
  cached.CopyRangeTo(page.first, page.count, out);
  AddRefHandles(out.Span<IUnknown*>());
}

bool AttributeCache::Iterator::CopyValues(RangedValueArray& record) const {
  const ValueArray& cached = entry_->second;
  return record.Borrow(cached.Type(), cached.Count(), cached.Data());
}

void AttributeCache::SetValues(const RangedValueArray& record, ExternalCache&) {
  ValueArray& cached = entries_[&record.Source()];
  const auto inTheWay = HandlesIn(cached, record.Skip(), record.Values().Count());
  const std::vector overwritten(inTheWay.begin(), inTheWay.end());
  cached.Insert(record.Skip(), record.Values());
  AddRefHandles(record.Span<IUnknown*>());
  ReleaseHandles(overwritten);
}

void AttributeCache::GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                               ValueVector& out) const {
  if (const Iterator entry = Find(attribute); entry != End()) entry.GetValues(skip, count, out);
}

uint64_t AttributeCache::ValueCount(IZelAttributeDef& attribute) const {
  const Iterator entry = Find(attribute);
  return entry != End() ? entry.ValueCount() : 0;
}

void AttributeCache::Truncate(IZelAttributeDef& attribute, int32_t n) {
  if (n < 0) throw cErrCodeVy::OutOfRange;
  const auto entry = entries_.find(&attribute);
  if (entry == entries_.end()) return;
  ValueArray& cached = entry->second;
  ReleaseHandles(HandlesIn(cached, n, cached.Count()));
  cached.Truncate(n);
}

void AttributeCache::Clear() {
  for (const auto& [attribute, values] : entries_) ReleaseHandleArray(values);
  entries_.clear();
}

}  // namespace vxr_1_0_64
