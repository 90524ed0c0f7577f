// A group of the data source.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/elements/ElementType.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/SourceView.h"

namespace vxr_1_0_64 {

class I_vxr_channelgroup : public PropertyView<SourceView<IndexPosition>> {
 public:
  using PropertyView::PropertyView;

  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                 ValueVector& out) override;
  uint64_t ValueCount(IZelAttributeDef& attribute) override;

 private:
  // Fetches the group anew at each call from the index alone; no pointer to it is kept here, so
  // the index has to match the source's order of groups.
  IGroupData& Object() const override { return Source().GetGroup(Where().index); }
};

class E_vxr_channelgroup final : public ElementType<I_vxr_channelgroup> {
 public:
  using ElementType::ElementType;

 private:
  // Positions run from 0 to the group count less one.
  void LoadFrom(IRootData& source) override;
};

}  // namespace vxr_1_0_64
