// A note that the data source keeps with its root. Comments are never written back.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/elements/ElementType.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/SourceView.h"

namespace vxr_1_0_64 {

class I_Register_Comment : public SourceView<IndexPosition> {
 public:
  using SourceView::SourceView;

  void GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                 ValueVector& out) override;
  uint64_t ValueCount(IZelAttributeDef& attribute) override;
  void SetValues(const RangedValueArray&) override {}
  void TruncateValues(IZelAttributeDef& attribute, int32_t n) override {
    InstElem::TruncateValues(attribute, n);
  }

 private:
  // Null when the data source has none here.
  IRegisterCommentData* Comment() const { return Source().GetRegisterComment(Where().index); }
};

class E_Register_Comment final : public ElementType<I_Register_Comment> {
 public:
  using ElementType::ElementType;

 private:
  void LoadFrom(IRootData& source) override;
};

}  // namespace vxr_1_0_64
