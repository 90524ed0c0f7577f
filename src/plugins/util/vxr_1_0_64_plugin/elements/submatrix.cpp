#include "plugins/util/vxr_1_0_64_plugin/elements/submatrix.h"

namespace vxr_1_0_64 {

using namespace attributes;

void I_submatrix::GetValues(IZelAttributeDef& attribute, int64_t, uint32_t, ValueVector& out) {
  RequireGroup();
  const WideString name = NameOf(attribute);
  if (name.view() == kName) {
    Store(out, Channel().GetName());
  } else if (name.view() == kMeasurement) {
    GetRelation(entities::kChannelGroup, Where().GroupId(), out);
  } else if (name.view() == kNumberOfRows) {
    Store(out, Channel().GetValueCount());
  } else if (name.view() == kLocalColumns) {
    GetRelation(entities::kLocalColumn, Where().Id(), out);
  }
}

uint64_t I_submatrix::ValueCount(IZelAttributeDef& attribute) {
  return IsOneOf(NameOf(attribute), kName, kMeasurement, kNumberOfRows, kLocalColumns) ? 1 : 0;
}

void I_submatrix::SetValues(const RangedValueArray& record) {
  try {
    IChannelData& channel = Channel();
    if (BaseNameOf(record.Source()).view() == kNumberOfRows && record.Skip() == 0 &&
        record.Values().Count() == 1) {
      channel.SetModelAttribute(kNumberOfRows, record.Values());
    }
  } catch (cErrCodeVy) {
  } catch (const DataCache::ToIntMsgVy&) {
  }
}

}  // namespace vxr_1_0_64
