// An attribute cache that keeps bulk values in columns of the model's temporary file.

#pragma once

#include <cstdint>
#include <map>

#include "plugins/util/vxr_1_0_64_plugin/cache/AttributeCache.h"
#include "plugins/util/vxr_1_0_64_plugin/cache/ExternalCache.h"

namespace vxr_1_0_64 {

// An attribute gets a column when the host marks it as bulk data and the file can store its
// declared type. All others stay in memory. Members without a comment do what AttributeCache's do.
class AttributeCacheExternal : private AttributeCache {
  using Columns = std::map<IZelAttributeDef*, bin::IChannel*>;

 public:
  // The columns first, then the entries in memory.
  class Iterator {
   public:
    Iterator(Columns::const_iterator column, Columns::const_iterator columnsEnd,
             AttributeCache::Iterator entry)
        : column_(column), columnsEnd_(columnsEnd), entry_(entry) {}
    bool operator==(const Iterator&) const = default;
    void Next();

    IZelAttributeDef* Key() const { return AtColumn() ? column_->first : entry_.Key(); }
    uint64_t ValueCount() const;
    void GetValues(int64_t skip, uint32_t count, ValueVector& out) const;

    // False for a column, which is to be read in blocks.
    bool CopyValues(RangedValueArray& record) const {
      return !AtColumn() && entry_.CopyValues(record);
    }

   private:
    bool AtColumn() const { return column_ != columnsEnd_; }

    Columns::const_iterator column_;
    Columns::const_iterator columnsEnd_;
    AttributeCache::Iterator entry_;
  };

  // A column takes the type of its first record.
  void SetValues(const RangedValueArray& record, ExternalCache& file);
  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count, ValueVector& out) const;
  uint64_t ValueCount(IZelAttributeDef& attribute) const;
  void Truncate(IZelAttributeDef& attribute, int32_t n);
  // The columns stay in the file until it is closed.
  void Clear();

  Iterator Begin() const { return {columns_.begin(), columns_.end(), AttributeCache::Begin()}; }
  Iterator End() const { return {columns_.end(), columns_.end(), AttributeCache::End()}; }

 private:
  static DataType ToValueType(bin::ValueType type) { return ExternalCache::FromFileType(type); }
  static void ReadColumn(bin::IChannel& column, int64_t skip, uint32_t count, ValueVector& out);

  bin::IChannel* FindColumn(IZelAttributeDef& attribute) const;

  Columns columns_;
};

}  // namespace vxr_1_0_64
