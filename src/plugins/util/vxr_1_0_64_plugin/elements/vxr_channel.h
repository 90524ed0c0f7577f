// A channel of the data source. Its values are not here but in the sequence of its local column.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/elements/ElementType.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/SourceView.h"

namespace vxr_1_0_64 {

class I_vxr_channel : public PropertyView<ChannelView> {
 public:
  using PropertyView::PropertyView;

  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                 ValueVector& out) override;
  uint64_t ValueCount(IZelAttributeDef& attribute) override;

 private:
  IVxrBase& Object() const override { return Channel(); }
  DataType PresentedType() const;
};

using E_vxr_channel = PerChannelElementType<I_vxr_channel>;

}  // namespace vxr_1_0_64
