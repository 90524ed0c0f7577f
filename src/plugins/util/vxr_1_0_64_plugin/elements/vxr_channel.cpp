/*
 * Answers the host's reads of one channel, from the data source for its name and type and from
 * related instances for its group and local column; other names go to the channel's properties.
 * GetValues and ValueCount test the same four names and have to stay in step.
 */
#include "plugins/util/vxr_1_0_64_plugin/elements/vxr_channel.h"

namespace vxr_1_0_64 {

using namespace attributes;

void I_vxr_channel::GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                              ValueVector& out) {
  RequireGroup();
  const WideString name = NameOf(attribute);
  if (name.view() == kName) {
    Store(out, Channel().GetName());
  } else if (name.view() == kDataType) {
    Store(out, DataTypeName(PresentedType()));
  } else if (name.view() == kGroup) {
    GetRelation(entities::kChannelGroup, Where().GroupId(), out);
  } else if (name.view() == kLocalColumns) {
    GetRelation(entities::kLocalColumn, Where().Id(), out);
  } else {
    GetPropertyValues(Channel(), name, skip, count, out);
  }
}

uint64_t I_vxr_channel::ValueCount(IZelAttributeDef& attribute) {
  const WideString name = NameOf(attribute);
  return IsOneOf(name, kName, kDataType, kGroup, kLocalColumns) ? 1 : CountOtherValues(name);
}

// The type in which the host is to show the values, once it has scaled them.
DataType I_vxr_channel::PresentedType() const {
  // Scaling outranks the stored type, so a scaled channel is Double whatever it holds, as is one
  // whose type has no known sequence kind.
  if (GetScaling().applies) return DataType::Double;
  const DataType kind = DataTypeSequenceKind(Channel().GetDataType());
  return kind == DataType::Unknown ? DataType::Double : kind;
}

}  // namespace vxr_1_0_64
