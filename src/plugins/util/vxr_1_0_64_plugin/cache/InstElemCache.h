// An instance that can hold back its writes until it is committed.

#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "plugins/util/vxr_1_0_64_plugin/model/GlobalObj.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Handles.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Names.h"

namespace vxr_1_0_64 {

class RecordSource {
 public:
  // Null when there is no further record.
  virtual const RangedValueArray* Next() = 0;

 protected:
  ~RecordSource() = default;
};

// While it is caching, every read and write goes to `Cache` and to a list of custom properties;
// otherwise to `Plain`, the instance class that looks at the data source.
//
// An instance that the host creates starts out caching. A loaded one starts when the host changes
// its children, with a copy of all that it has, and Commit ends it. Of the custom properties, the
// commit writes only those that the host set meanwhile: the source keeps the others as it holds
// them, which the copy, in the host's types, may not. A commit under the empty id makes the
// instance invalid: its attributes then throw InvalidArgument.
template <typename Plain, typename Cache>
class InstElemCache final : public Plain {
 public:
  using Position = typename Plain::Position;

  InstElemCache(EntityElem& entity, bool caching, Position position = {})
      : Plain(entity, position), caching_(caching) {}

  bool IsValid() const override { return writable_ || !caching_; }

  void GetValuesFor(std::span<RangedValueArray> records) override {
    RequireValid();
    Plain::GetValuesFor(records);
  }

  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                 ValueVector& out) override {
    RequireValid();
    if (!caching_) return Plain::GetValues(attribute, skip, count, out);
    cache_.GetValues(attribute, skip, count, out);
  }

  uint64_t ValueCount(IZelAttributeDef& attribute) override {
    RequireValid();
    return caching_ ? cache_.ValueCount(attribute) : Plain::ValueCount(attribute);
  }

  void SetValues(const RangedValueArray& record) override {
    if (caching_) return CacheValues(record);
    if (!IsStructuralRelation(record.Source())) return Plain::SetValues(record);
    StartCaching(*record.Source().GetEntity(), record);
  }

  void TruncateValues(IZelAttributeDef& attribute, int32_t n) override {
    RequireValid();
    if (!caching_) return Plain::TruncateValues(attribute, n);
    cache_.Truncate(attribute, n);
  }

  void SetAttributesFromIterator(RecordSource& records) {
    RequireValid();
    while (const RangedValueArray* record = records.Next()) SetValues(*record);
  }

  void CacheValues(const RangedValueArray& record) {
    if (!writable_) throw cErrCodeVy::InvalidArgument;
    cache_.SetValues(record, this->Model().GetExternalCache());
  }

  // What the source holds that the host did not set, then the host's own records as it gave them:
  // the records that the next commit writes are shown as they will be written.
  void GetAllAttributes(AttributeRecordList& out) override {
    if (!caching_) return Plain::GetAllAttributes(out);
    AttributeRecordList all;
    all.Reserve(sourceProperties_.Size() + customProperties_.Size());
    for (const NamedValueArray& property : sourceProperties_) {
      if (!FindRecord(customProperties_, property.Name())) all.PushBack(property);
    }
    for (const NamedValueArray& property : customProperties_) all.PushBack(property);
    out.swap(all);
  }

  void SetCustomProperties(const AttributeRecordList& properties) override {
    if (!caching_) return Plain::SetCustomProperties(properties);
    if (properties.Size() != 0) customProperties_ = properties;
  }

  void SetCustomProperty(const NamedValueArray& property) override {
    if (!caching_) return Plain::SetCustomProperty(property);
    PutRecord(customProperties_, property);
  }

  void DeleteCustomProperty(const WideString& name) override {
    if (!caching_) return Plain::DeleteCustomProperty(name);
    // The data source cannot delete, so what it holds would be back after the commit.
    if (FindRecord(sourceProperties_, name)) throw cErrCodeVy::NotSupported;
    if (!EraseRecords(customProperties_, name)) {
      Raise(kDeleteSite, cErrCodeVy::AttributeNotFound, L"Custom property with name '", name,
            L"' does not exist and cannot be deleted!");
    }
  }

  // The values are written through a second instance at the new position. This one changes only
  // when that has worked, so a commit that throws can be tried again.
  void Commit(const WideString& id) override {
    if (id.empty()) return Invalidate();
    if (!caching_) return Plain::Commit(id);

    Plain target(this->GetEntity(), Position::Parse(id));
    for (auto entry = cache_.Begin(); entry != cache_.End(); entry.Next()) Write(entry, target);
    // Each property written is the source's from then on, even should a later one fail.
    for (const NamedValueArray& property : customProperties_) {
      target.SetCustomProperty(property);
      PutRecord(sourceProperties_, property);
    }
    Plain::Commit(id);

    cache_.Clear();
    customProperties_.Clear();
    sourceProperties_.Clear();
    caching_ = false;
  }

 private:
  static constexpr ErrorSite kDeleteSite{"VyInstElemCache", 256};

  // The relations along which a save finds new instances. The data source cannot hold them.
  static bool IsStructuralRelation(IZelAttributeDef& attribute) {
    if (attribute.GetDataType() != DataType::Id || !attribute.GetEntity()) return false;
    const WideString entity = NameOf(*attribute.GetEntity());
    const WideString name = NameOf(attribute);
    return (entity.view() == entities::kRoot && name.view() == attributes::kChannelGroups) ||
           (entity.view() == entities::kChannelGroup && name.view() == attributes::kChannels);
  }

  void RequireValid() const {
    if (!IsValid()) throw cErrCodeVy::InvalidArgument;
  }

  void Invalidate() {
    writable_ = false;
    caching_ = true;
    cache_.Clear();
  }

  // Copies every attribute and every custom property, or nothing: half a copy would hide the other
  // half. `record` then goes over the copy, and should it fail, the instance stays caching. An
  // instance that was made invalid, and then committed, becomes invalid again instead, and refuses
  // the record.
  void StartCaching(IZelEntityDef& definition, const RangedValueArray& record) {
    if (!writable_) {
      Invalidate();
      return CacheValues(record);
    }
    AttributeRecordList properties;
    try {
      for (int32_t i = 0; i < definition.GetAttributeCount(); ++i) {
        IZelAttributeDef* attribute = definition.GetAttributeAt(static_cast<uint32_t>(i));
        if (attribute) CopyIntoCache(*attribute);
      }
      Plain::GetAllAttributes(properties);
    } catch (...) {
      cache_.Clear();
      throw;
    }
    sourceProperties_.swap(properties);
    caching_ = true;
    CacheValues(record);
  }

  void CopyIntoCache(IZelAttributeDef& attribute) {
    ValueVector read;
    Plain::GetValues(attribute, 0, kAllValues, read);
    OwnedValues values;
    read.Swap(values);
    if (values.Count() > 0) CacheValues(RangedValueArray(&attribute, 1, values));
  }

  void Write(const typename Cache::Iterator& entry, Plain& target) {
    const uint64_t total = entry.ValueCount();
    if (total > INT32_MAX) throw cErrCodeVy::OutOfRange;  // no record could say where it starts
    RangedValueArray whole(entry.Key(), 1, static_cast<uint32_t>(total));
    if (entry.CopyValues(whole)) return target.SetValues(whole);

    const auto blockSize = static_cast<uint64_t>(std::max(this->Model().GetValueBlockSize(), 1));
    for (uint64_t done = 0; done < total; done += blockSize) {
      RangedValueArray block(entry.Key(), static_cast<int32_t>(done + 1),
                             static_cast<uint32_t>(std::min(blockSize, total - done)));
      ValueVector values;
      entry.GetValues(block.Skip(), block.Count(), values);
      values.Swap(block);
      target.SetValues(block);
    }
  }

  bool writable_ = true;
  bool caching_;
  Cache cache_;
  AttributeRecordList customProperties_;  // set by the host while caching
  // Copied when a loaded instance starts caching, with what a commit that failed had written.
  AttributeRecordList sourceProperties_;
};

}  // namespace vxr_1_0_64
