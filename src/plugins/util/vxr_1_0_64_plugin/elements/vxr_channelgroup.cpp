/*
 * Serves a group of the data source and finds its related instances by position, not by stored
 * links. LoadFrom makes one instance per group index, and GetValues uses that index to reach both
 * the group's data and its children.
 */
#include "plugins/util/vxr_1_0_64_plugin/elements/vxr_channelgroup.h"

#include <vector>

namespace vxr_1_0_64 {

using namespace attributes;

void I_vxr_channelgroup::GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                                   ValueVector& out) {
  IGroupData& group = Object();
  // Both kinds of child are looked up by this group's index and its channel count. The requested
  // range is cut only after the children are collected.
  const auto getChildren = [&](const wchar_t* entity) {
    std::vector<InstElem*> children;
    CollectInstancesByIndexPair(children, Model().FindEntity(entity), Where().index,
                                group.GetChannelCount());
    InstancesToHandles(children, skip, count, out);
  };

  const WideString name = NameOf(attribute);
  if (name.view() == kName) {
    Store(out, group.GetName());
  } else if (name.view() == kChannels) {
    getChildren(entities::kChannel);
  } else if (name.view() == kSubmatrices) {
    getChildren(entities::kSubmatrix);
  } else if (name.view() == kRoot) {
    InstancesToHandles(Model().FindEntity(entities::kRoot).List(), skip, count, out);
  } else {
    GetPropertyValues(group, name, skip, count, out);
  }
}

uint64_t I_vxr_channelgroup::ValueCount(IZelAttributeDef& attribute) {
  IGroupData& group = Object();
  const WideString name = NameOf(attribute);
  if (name.view() == kName) return 1;
  // Each relation is counted per channel, so a group of 3 channels reports 3 for either.
  if (IsOneOf(name, kChannels, kSubmatrices)) return group.GetChannelCount();
  if (name.view() == kRoot) return Model().FindEntity(entities::kRoot).Count();
  return CountOtherValues(name);
}

void E_vxr_channelgroup::LoadFrom(IRootData& source) {
  for (uint32_t i = 0; i < source.GetGroupCount(); ++i) LoadAt({i});
}

}  // namespace vxr_1_0_64
