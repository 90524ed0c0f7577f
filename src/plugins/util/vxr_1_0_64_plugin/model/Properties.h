// The properties of a root, group or channel of the data source, in the host's records.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/model/DataSource.h"

namespace vxr_1_0_64 {

uint64_t CountPropertyValues(IVxrBase& object, const WideString& name);
void GetPropertyValues(IVxrBase& object, const WideString& name, int64_t skip, uint32_t count,
                       ValueVector& out);

// Writes the property that the record's attribute names, from the record's start on. Relations are
// not the data source's business and are dropped.
void SetProperty(IVxrBase& object, const RangedValueArray& record);

// `out` becomes the custom properties that have a name and a type. Of a number type that the host
// has no attribute for, only the first value is kept, as a double.
void CollectProperties(IVxrBase& object, AttributeRecordList& out);

void SetProperties(IVxrBase& object, const AttributeRecordList& properties);

}  // namespace vxr_1_0_64
