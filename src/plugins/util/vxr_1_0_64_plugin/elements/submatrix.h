// A table of local columns. Each channel is a table of its own, with a single column.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/elements/ElementType.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/SourceView.h"

namespace vxr_1_0_64 {

class I_submatrix : public ChannelView {
 public:
  using ChannelView::ChannelView;

  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                 ValueVector& out) override;
  uint64_t ValueCount(IZelAttributeDef& attribute) override;
  // Passes on the row count only, and as a hint: whatever the data source has against it is
  // dropped.
  void SetValues(const RangedValueArray& record) override;
};

using E_submatrix = PerChannelElementType<I_submatrix>;

}  // namespace vxr_1_0_64
