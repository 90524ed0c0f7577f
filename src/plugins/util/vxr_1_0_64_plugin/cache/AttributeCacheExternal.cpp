#include "plugins/util/vxr_1_0_64_plugin/cache/AttributeCacheExternal.h"

#include <algorithm>

#include "plugins/util/vxr_1_0_64_plugin/host/WriteGuard.h"

namespace vxr_1_0_64 {
namespace {

constexpr ErrorSite kReadSkipSite{"VyAttributeCacheExternal", 44};
constexpr ErrorSite kFirstRecordSite{"VyAttributeCacheExternal", 131};

uint64_t CountOf(bin::IChannel& column) {
  return ExternalCache::WithHostErrors([&] { return column.GetCount(); });
}

}  // namespace

void AttributeCacheExternal::Iterator::Next() {
  if (AtColumn()) {
    ++column_;
  } else {
    entry_.Next();
  }
}

uint64_t AttributeCacheExternal::Iterator::ValueCount() const {
  return AtColumn() ? CountOf(*column_->second) : entry_.ValueCount();
}

void AttributeCacheExternal::Iterator::GetValues(int64_t skip, uint32_t count,
                                                 ValueVector& out) const {
  if (AtColumn()) return ReadColumn(*column_->second, skip, count, out);
  entry_.GetValues(skip, count, out);
}

void AttributeCacheExternal::SetValues(const RangedValueArray& record, ExternalCache& file) {
  IZelAttributeDef& attribute = record.Source();
  if (bin::IChannel* column = FindColumn(attribute)) return file.Write(record, *column);
  if (!attribute.IsBulkData() || !file.CanStore(attribute.GetDataType())) {
    return AttributeCache::SetValues(record, file);
  }
  if (record.Skip() != 0) {
    Raise(kFirstRecordSite, cErrCodeVy::OutOfRange, L"Illegal number of values to skip!");
  }
  if (record.Values().Count() > 0) columns_.emplace(&attribute, &file.Append(record.Values()));
}

void AttributeCacheExternal::GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                                       ValueVector& out) const {
  if (bin::IChannel* column = FindColumn(attribute)) return ReadColumn(*column, skip, count, out);
  AttributeCache::GetValues(attribute, skip, count, out);
}

uint64_t AttributeCacheExternal::ValueCount(IZelAttributeDef& attribute) const {
  bin::IChannel* column = FindColumn(attribute);
  return column ? CountOf(*column) : AttributeCache::ValueCount(attribute);
}

void AttributeCacheExternal::Truncate(IZelAttributeDef& attribute, int32_t n) {
  bin::IChannel* column = FindColumn(attribute);
  if (!column) return AttributeCache::Truncate(attribute, n);
  if (n < 0) throw cErrCodeVy::OutOfRange;
  const auto count = static_cast<uint64_t>(n);
  if (count >= CountOf(*column)) return;
  ExternalCache::WithHostErrors([&] { column->Resize(count); });
}

void AttributeCacheExternal::Clear() {
  columns_.clear();
  AttributeCache::Clear();
}

void AttributeCacheExternal::ReadColumn(bin::IChannel& column, int64_t skip, uint32_t count,
                                        ValueVector& out) {
  const uint64_t total = CountOf(column);
  const auto first = static_cast<uint64_t>(skip);
  if (first > total) {
    Raise(kReadSkipSite, cErrCodeVy::OutOfRange, L"Should skip more values than available!");
  }
  const auto n = std::min<uint64_t>({total - first, count, INT32_MAX});
  if (n == 0) return;

  const bin::ValueType type = column.GetInfo().type;
  DataCache::WriteGuard guard(out, ToValueType(type), static_cast<int32_t>(n));
  uint64_t read = 0;
  ExternalCache::WithHostErrors([&] { column.Read(type, first, n, read, guard.Buffer()); });
  guard.Done(static_cast<int32_t>(read));
}

bin::IChannel* AttributeCacheExternal::FindColumn(IZelAttributeDef& attribute) const {
  const auto found = columns_.find(&attribute);
  return found != columns_.end() ? found->second : nullptr;
}

}  // namespace vxr_1_0_64
