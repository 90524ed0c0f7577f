#include "plugins/util/vxr_1_0_64_plugin/host/NamedValueArray.h"

#include <utility>

#include "datacache/Store.h"

namespace DataCache {

NamedValueArray::NamedValueArray(const NamedValueArray& other)
    : NamedValueArray(other.name_, other.field1_, other.field2_) {
  StoreCopy(Values(), other.Values());
}

NamedValueArray& NamedValueArray::operator=(const NamedValueArray& other) {
  if (&other != this) NamedValueArray(other).swap(*this);
  return *this;
}

void NamedValueArray::swap(NamedValueArray& other) noexcept {
  Swap(other);
  std::swap(field1_, other.field1_);
  std::swap(field2_, other.field2_);
  name_.swap(other.name_);
}

NamedValueArray* FindRecord(AttributeRecordList& list, const WideString& name) {
  for (NamedValueArray& record : list) {
    if (record.Name() == name) return &record;
  }
  return nullptr;
}

void PutRecord(AttributeRecordList& list, const NamedValueArray& record) {
  if (NamedValueArray* former = FindRecord(list, record.Name())) {
    *former = record;
  } else {
    list.PushBack(record);
  }
}

}  // namespace DataCache
