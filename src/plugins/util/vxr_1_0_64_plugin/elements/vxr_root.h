// The root of the instance tree: the data file as a whole.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/elements/ElementType.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/SourceView.h"

namespace vxr_1_0_64 {

class I_vxr_root : public PropertyView<SourceView<RootPosition>> {
 public:
  using PropertyView::PropertyView;

  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                 ValueVector& out) override;
  uint64_t ValueCount(IZelAttributeDef& attribute) override;

 private:
  IVxrBase& Object() const override { return Source(); }
};

class E_vxr_root final : public ElementType<I_vxr_root> {
 public:
  // With `modelGiven` the data source's root is not shown, and the host creates its own.
  E_vxr_root(BaseElement& owner, IZelEntityDef* definition, bool modelGiven)
      : ElementType(owner, definition), modelGiven_(modelGiven) {}

 private:
  void LoadFrom(IRootData& source) override;
  // The data source has one root, and a second one would be saved over it: NotSupported.
  void RequireRoomForAnother() override;

  bool modelGiven_;
};

}  // namespace vxr_1_0_64
