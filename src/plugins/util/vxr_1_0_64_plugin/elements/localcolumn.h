// Ties a channel to the sequence that holds its values, and says how to read that sequence.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/elements/ElementType.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/SourceView.h"

namespace vxr_1_0_64 {

class I_localcolumn : public ChannelView {
 public:
  using ChannelView::ChannelView;

  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                 ValueVector& out) override;
  uint64_t ValueCount(IZelAttributeDef& attribute) override;
  // Only the flags reach the data source.
  void SetValues(const RangedValueArray& record) override;

 private:
  const wchar_t* Representation() const;
  // Empty when no sequence can hold the channel's type.
  WideString SequenceEntity() const { return DataTypeSequenceName(Channel().GetDataType()); }
};

using E_localcolumn = PerChannelElementType<I_localcolumn, AttributeCacheExternal>;

}  // namespace vxr_1_0_64
