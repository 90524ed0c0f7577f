// The attribute values of an instance that has not been committed yet, in memory.

#pragma once

#include <cstdint>
#include <map>

#include "plugins/util/vxr_1_0_64_plugin/model/HostTypes.h"

namespace vxr_1_0_64 {

class ExternalCache;

// Holds one reference on every handle in it. A call that throws changes no value and no reference.
class AttributeCache {
  using Entries = std::map<IZelAttributeDef*, ValueArray>;

 public:
  class Iterator {
   public:
    explicit Iterator(Entries::const_iterator entry) : entry_(entry) {}
    bool operator==(const Iterator&) const = default;
    void Next() { ++entry_; }

    IZelAttributeDef* Key() const { return entry_->first; }
    uint64_t ValueCount() const { return static_cast<uint64_t>(entry_->second.Count()); }
    void GetValues(int64_t skip, uint32_t count, ValueVector& out) const;

    // Lends `record` all the values, for as long as the cache does not change. Always true here.
    bool CopyValues(RangedValueArray& record) const;

   private:
    Entries::const_iterator entry_;
  };

  AttributeCache() = default;
  AttributeCache(const AttributeCache&) = delete;
  AttributeCache& operator=(const AttributeCache&) = delete;
  ~AttributeCache() { Clear(); }

  // Writes as ValueArray::Insert does: over what is there and beyond, but leaving no gap.
  void SetValues(const RangedValueArray& record, ExternalCache&);
  // For an attribute that was never written, `out` stays as it came.
  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count, ValueVector& out) const;
  uint64_t ValueCount(IZelAttributeDef& attribute) const;
  // Never lengthens. A negative `n` throws OutOfRange.
  void Truncate(IZelAttributeDef& attribute, int32_t n);
  void Clear();

  Iterator Begin() const { return Iterator(entries_.begin()); }
  Iterator End() const { return Iterator(entries_.end()); }

 private:
  Iterator Find(IZelAttributeDef& attribute) const { return Iterator(entries_.find(&attribute)); }

  Entries entries_;
};

}  // namespace vxr_1_0_64
