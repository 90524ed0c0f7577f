/*
 * Presents the data source as the top instance, with its groups and register comments as children.
 * LoadFrom creates that instance unless the host brings its own root, and RequireRoomForAnother
 * refuses a second one.
 */
#include "plugins/util/vxr_1_0_64_plugin/elements/vxr_root.h"

#include <vector>

namespace vxr_1_0_64 {

using namespace attributes;

void I_vxr_root::GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                           ValueVector& out) {
  // `n` is the source's own count, the same one that ValueCount reports, so the two must change
  // together.
  const auto getChildren = [&](const wchar_t* entity, uint32_t n) {
    std::vector<InstElem*> children;
    CollectInstancesByIndex(children, Model().FindEntity(entity), n);
    InstancesToHandles(children, skip, count, out);
  };

  const WideString name = NameOf(attribute);
  if (name.view() == kName) {
    Store(out, Source().GetName());
  } else if (name.view() == kChannelGroups) {
    getChildren(entities::kChannelGroup, Source().GetGroupCount());
  } else if (name.view() == kRegisterComments) {
    getChildren(entities::kRegisterComment, Source().GetRegisterCommentCount());
  } else {
    GetPropertyValues(Source(), name, skip, count, out);
  }
}

uint64_t I_vxr_root::ValueCount(IZelAttributeDef& attribute) {
  const WideString name = NameOf(attribute);
  if (name.view() == kName) return 1;
  if (name.view() == kChannelGroups) return Source().GetGroupCount();
  if (name.view() == kRegisterComments) return Source().GetRegisterCommentCount();
  return CountOtherValues(name);
}

void E_vxr_root::LoadFrom(IRootData&) {
  if (!modelGiven_) LoadAt({});
}

void E_vxr_root::RequireRoomForAnother() {
  // With modelGiven_ set, LoadFrom adds nothing, so the count is still 0 when the host creates its
  // root.
  if (GetLoadedCount() != 0) throw cErrCodeVy::NotSupported;
}

}  // namespace vxr_1_0_64
