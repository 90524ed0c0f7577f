// One instance of an entity of the model.

#pragma once

#include <cstdint>
#include <span>

#include "plugins/util/vxr_1_0_64_plugin/model/HostTypes.h"

namespace vxr_1_0_64 {

class EntityElem;

// The count with which the model asks for every value there is.
inline constexpr uint32_t kAllValues = INT32_MAX;

// The bodies here are those of an instance that takes no writes and has no custom properties.
class InstElem {
 public:
  explicit InstElem(EntityElem& entity) : entity_(entity) {}
  InstElem(const InstElem&) = delete;
  InstElem& operator=(const InstElem&) = delete;
  virtual ~InstElem() = default;

  EntityElem& GetEntity() const { return entity_; }
  WideString& GetId(WideString& out) const;
  virtual bool IsValid() const { return true; }

  // Where there is no value, `out` stays as it came. Handles in it carry a reference for the
  // caller.
  virtual void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                         ValueVector& out) = 0;
  virtual uint64_t ValueCount(IZelAttributeDef& attribute) = 0;

  // Replaces the values of a record, or of each of several, with those of its range. When one read
  // fails, the handles of the others are released.
  void GetRange(RangedValueArray& record);
  virtual void GetValuesFor(std::span<RangedValueArray> records);

  virtual void SetValues(const RangedValueArray& record);
  virtual void TruncateValues(IZelAttributeDef& attribute, int32_t n);
  void SetAttributes(IZelAttributeIterator& values);

  // The custom properties.
  virtual void GetAllAttributes(AttributeRecordList& out) { out.Clear(); }
  virtual void SetCustomProperties(const AttributeRecordList&) {}
  virtual void SetCustomProperty(const NamedValueArray&) {}
  virtual void DeleteCustomProperty(const WideString& name);

  // Makes this the instance of the data source that `id` names.
  virtual void Commit(const WideString& id);

 private:
  EntityElem& entity_;
};

}  // namespace vxr_1_0_64
