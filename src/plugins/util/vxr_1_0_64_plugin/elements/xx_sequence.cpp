/*
 * Passes ranges of values between the host and the channel, for the values attribute only; other
 * attributes count as empty, and writes to them are ignored. Serves picks the channels whose
 * sequence kind equals this entity's type code.
 */
#include "plugins/util/vxr_1_0_64_plugin/elements/xx_sequence.h"

namespace vxr_1_0_64 {

using namespace attributes;

namespace {

constexpr uint64_t kStartAndIncrement = 2;

bool IsValues(IZelAttributeDef& attribute) { return BaseNameOf(attribute).view() == kValues; }

}  // namespace

void I_xx_sequence::GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                              ValueVector& out) {
  IChannelData& channel = Channel();
  if (IsValues(attribute)) channel.GetValues(skip, count, out);
}

uint64_t I_xx_sequence::ValueCount(IZelAttributeDef& attribute) {
  IChannelData& channel = Channel();
  if (!IsValues(attribute)) return 0;
  // An implicit channel counts as its start and increment, so 1000 rows still give 2.
  return channel.IsImplicit() ? kStartAndIncrement : channel.GetValueCount();
}

void I_xx_sequence::SetValues(const RangedValueArray& record) {
  IChannelData& channel = Channel();
  if (!IsValues(record.Source())) return;
  // Skip() is never negative, so the cast keeps its value: a start of 11 gives 10.
  channel.SetValues(static_cast<uint32_t>(record.Skip()), record.Count(), record);
}

bool E_xx_sequence::Serves(IGroupData& group, uint32_t channelIndex) {
  return DataTypeSequenceKind(group.GetChannel(channelIndex).GetDataType()) == typeCode_;
}

}  // namespace vxr_1_0_64
