// The values of a channel. There is one such entity for each type of sequence.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/elements/ElementType.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/SourceView.h"

namespace vxr_1_0_64 {

// Holds no values: each range goes straight to the data source, and comes in the channel's own
// type.
class I_xx_sequence : public ChannelView {
 public:
  using ChannelView::ChannelView;

  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                 ValueVector& out) override;
  uint64_t ValueCount(IZelAttributeDef& attribute) override;
  void SetValues(const RangedValueArray& record) override;
};

class E_xx_sequence final : public PerChannelElementType<I_xx_sequence, AttributeCacheExternal> {
 public:
  E_xx_sequence(BaseElement& owner, IZelEntityDef* definition, DataType typeCode)
      : PerChannelElementType(owner, definition), typeCode_(typeCode) {}

 private:
  bool Serves(IGroupData& group, uint32_t channelIndex) override;

  DataType typeCode_;
};

}  // namespace vxr_1_0_64
