#include "plugins/util/vxr_1_0_64_plugin/elements/Register_Comment.h"

namespace vxr_1_0_64 {

using namespace attributes;

void I_Register_Comment::GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                                   ValueVector& out) {
  IRegisterCommentData* comment = Comment();
  if (!comment) return;
  const WideString name = NameOf(attribute);
  if (name.view() == kName) {
    Store(out, comment->GetName());
  } else if (name.view() == kDescription) {
    Store(out, comment->GetDescription());
  } else if (name.view() == kIndex) {
    Store(out, comment->GetIndex());
  } else if (name.view() == kRoot) {
    InstancesToHandles(Model().FindEntity(entities::kRoot).List(), skip, count, out);
  }
}

uint64_t I_Register_Comment::ValueCount(IZelAttributeDef& attribute) {
  return Comment() && IsOneOf(NameOf(attribute), kName, kDescription, kIndex, kRoot) ? 1 : 0;
}

void E_Register_Comment::LoadFrom(IRootData& source) {
  for (uint32_t i = 0; i < source.GetRegisterCommentCount(); ++i) LoadAt({i});
}

}  // namespace vxr_1_0_64
