// A custom property: values under a name that the model does not define.

#pragma once

#include <cstdint>

#include "datacache/ValueArray.h"
#include "lum/TaskVector.h"

namespace DataCache {

class NamedValueArray : public ValueArray {
 public:
  NamedValueArray() = default;
  // No values yet. The two fields mean something only to the host.
  NamedValueArray(const WideString& name, uint32_t field1, uint32_t field2,
                  DataType type = DataType::Unknown)
      : ValueArray(type, 0, nullptr, true), field1_(field1), field2_(field2), name_(name) {}

  // Both throw OutOfMemory rather than lose the values.
  NamedValueArray(const NamedValueArray& other);
  NamedValueArray& operator=(const NamedValueArray& other);

  WideString Name() const { return name_; }
  // Ignoring case.
  bool HasName(const WideString& name) const { return name_ == name; }
  uint32_t Field1() const { return field1_; }
  uint32_t Field2() const { return field2_; }

  ValueArray& Values() { return *this; }
  const ValueArray& Values() const { return *this; }

  void swap(NamedValueArray& other) noexcept;
  friend void swap(NamedValueArray& a, NamedValueArray& b) noexcept { a.swap(b); }

 private:
  alignas(8) uint32_t field1_ = 0;
  uint32_t field2_ = 0;
  WideString name_;
};

using AttributeRecordList = ky::lum::TaskVector<NamedValueArray>;

static_assert(sizeof(NamedValueArray) == 56 && sizeof(AttributeRecordList) == 24);

// The first record of that name, ignoring case, or null.
NamedValueArray* FindRecord(AttributeRecordList& list, const WideString& name);

// Assigns `record` over the first record of its name and removes the later ones of that name, or
// appends a copy of it.
void PutRecord(AttributeRecordList& list, const NamedValueArray& record);

// Removes every record of that name, ignoring case. False when there was none.
bool EraseRecords(AttributeRecordList& list, const WideString& name);

}  // namespace DataCache
