/*
 * Builds the calls for many records on those for a single one, and refuses by default what a
 * derived class may support. An instance does not hold its id: GetId and Commit turn to the entity
 * for it.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/InstElem.h"

#include "plugins/util/vxr_1_0_64_plugin/model/EntityElem.h"

namespace vxr_1_0_64 {

WideString& InstElem::GetId(WideString& out) const { return entity_.IdOf(out, *this); }

void InstElem::GetRange(RangedValueArray& record) {
  ValueVector values;
  GetValues(record.Source(), record.Skip(), record.Count(), values);
  // Swapped only after the read, so a failing GetValues leaves the record's values as they were.
  values.Swap(record.Values());
}

void InstElem::GetValuesFor(std::span<RangedValueArray> records) {
  size_t done = 0;
  try {
    for (; done < records.size(); ++done) GetRange(records[done]);
  } catch (...) {
    // If the third record fails, the first two are released; the third never got its values.
    for (RangedValueArray& record : records.first(done)) record.ReleaseAll();
    throw;
  }
}

void InstElem::SetValues(const RangedValueArray&) { throw cErrCodeVy::NotSupported; }

void InstElem::TruncateValues(IZelAttributeDef&, int32_t) { throw cErrCodeVy::NotSupported; }

void InstElem::SetAttributes(IZelAttributeIterator& values) {
  // When a record throws, those before it stay set and the custom properties are not reached.
  for (RangedValueArray record; values.Next(record);) SetValues(record);

  AttributeRecordList properties;
  values.GetCustomProperties(properties);
  if (properties.Size() != 0) SetCustomProperties(properties);
}

void InstElem::DeleteCustomProperty(const WideString&) { throw cErrCodeVy::NotSupported; }

void InstElem::Commit(const WideString& id) { entity_.SetId(id, this); }

}  // namespace vxr_1_0_64
