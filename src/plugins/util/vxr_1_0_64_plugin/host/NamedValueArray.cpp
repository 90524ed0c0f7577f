/*
 * Copies custom property records and edits lists of them by name. Assignment builds a full copy
 * first and then swaps it in, so a failed copy leaves the target as it was. PutRecord and
 * EraseRecords share EraseFrom, which compacts the list in place.
 */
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

namespace {

// Removes the records of that name from `first` on; the others keep their order. Throws nothing.
// False when there was none.
bool EraseFrom(AttributeRecordList& list, NamedValueArray* first, const WideString& name) {
  NamedValueArray* kept = first;
  for (NamedValueArray* record = first; record != list.End(); ++record) {
    // With the names A, B, A and A to be removed, B is swapped to the front, `kept` ends at index
    // 1, and the last two records are erased.
    if (!record->HasName(name)) swap(*kept++, *record);
  }
  if (kept == list.End()) return false;
  list.Erase(kept, list.End());
  return true;
}

}  // namespace

NamedValueArray* FindRecord(AttributeRecordList& list, const WideString& name) {
  for (NamedValueArray& record : list) {
    if (record.HasName(name)) return &record;
  }
  return nullptr;
}

void PutRecord(AttributeRecordList& list, const NamedValueArray& record) {
  // Held as a copy, because `record` may itself lie in `list`, where EraseFrom moves records about
  // while it still compares names.
  const WideString name = record.Name();
  NamedValueArray* former = FindRecord(list, name);
  if (!former) {
    list.PushBack(record);
    return;
  }
  *former = record;
  EraseFrom(list, former + 1, name);
}

bool EraseRecords(AttributeRecordList& list, const WideString& name) {
  return EraseFrom(list, list.Begin(), name);
}

}  // namespace DataCache
