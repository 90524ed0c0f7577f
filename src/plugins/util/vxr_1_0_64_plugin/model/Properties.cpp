#include "plugins/util/vxr_1_0_64_plugin/model/Properties.h"

#include <algorithm>

#include "plugins/util/vxr_1_0_64_plugin/model/Page.h"

namespace vxr_1_0_64 {
namespace {

// The count that a plug-in announces only sizes the list, so a wild one must not make the reading
// fail or take gigabytes before the first property.
constexpr uint32_t kMostRecordsReserved = 1024;

// Brings the values into a form that the host has an attribute for. False when there is none.
bool FitToHost(ValueArray& values) {
  const DataType type = values.Type();
  if (type == DataType::Unknown) return false;
  if (values.Count() == 0 || !DataTypeAttributeName(type).empty()) return true;
  if (!IsNumberType(type)) return false;
  Store(values, values.DoubleValue());
  return true;
}

}  // namespace

uint64_t CountPropertyValues(IVxrBase& object, const WideString& name) {
  ValueArray values;
  object.GetProperty(name, values);
  return static_cast<uint64_t>(values.Count());
}

void GetPropertyValues(IVxrBase& object, const WideString& name, int64_t skip, uint32_t count,
                       ValueVector& out) {
  ValueArray values;
  object.GetProperty(name, values);
  const Page page = Page::Of(values.Count(), skip, count);
  if (page.count == values.Count()) {
    out.Swap(values);
  } else {
    values.CopyRangeTo(page.first, page.count, out);
  }
}

void SetProperty(IVxrBase& object, const RangedValueArray& record) {
  IZelAttributeDef& attribute = record.Source();
  if (record.Type() == DataType::Id || attribute.GetDataType() == DataType::Id) return;

  const WideString name = NameOf(attribute);
  if (record.Skip() == 0) return object.SetProperty(name, record.Values());
  ValueArray merged;
  object.GetProperty(name, merged);
  merged.Insert(record.Skip(), record.Values());
  object.SetProperty(name, merged);
}

void CollectProperties(IVxrBase& object, AttributeRecordList& out) {
  out.Clear();
  const uint32_t announced = object.GetPropertyCount();
  out.Reserve(std::min(announced, kMostRecordsReserved));

  for (uint32_t index = 0;; ++index) {
    WideString name;
    ValueArray values;
    if (!object.GetPropertyAt(index, name, values)) return;
    // A plug-in may have more than it announces, or may never say that it is through.
    if (index >= announced && (name.empty() || values.Count() == 0)) return;
    if (!name.empty() && FitToHost(values)) out.PushBack({name, 0, 0}).Values().Swap(values);
  }
}

void SetProperties(IVxrBase& object, const AttributeRecordList& properties) {
  for (const NamedValueArray& property : properties) {
    object.SetCustomProperty(property.Name(), property.Values());
  }
}

}  // namespace vxr_1_0_64
