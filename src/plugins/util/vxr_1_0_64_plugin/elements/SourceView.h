// The bases of the instance classes. An instance is a view: it holds only its position, and asks
// the data source anew on every call.

#pragma once

#include <concepts>
#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/model/GlobalObj.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Handles.h"
#include "plugins/util/vxr_1_0_64_plugin/model/InstanceIds.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Names.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Properties.h"

namespace vxr_1_0_64 {

template <typename PositionType>
class SourceView : public InstElem {
 public:
  using Position = PositionType;

  SourceView(EntityElem& entity, Position position) : InstElem(entity), position_(position) {}

  void Commit(const WideString& id) override {
    const Position position = Position::Parse(id);
    InstElem::Commit(id);
    position_ = position;
  }

  // A data source cannot be shortened.
  void TruncateValues(IZelAttributeDef&, int32_t) override {}

 protected:
  const Position& Where() const { return position_; }
  GlobalObj& Model() const { return GetEntity().GetOwner().GetModel(); }
  IRootData& Source() const { return Model().GetRootData(); }

  // Makes `out` a handle for the instance of `entity` that has this id.
  void GetRelation(const WideString& entity, const WideString& id, ValueVector& out) const {
    MakeInstanceHandleValue(Model().FindEntity(entity).Find(id), out);
  }

 private:
  Position position_;
};

// A view of one channel.
class ChannelView : public SourceView<ChannelPosition> {
 public:
  using SourceView::SourceView;

 protected:
  struct Scaling {
    double offset = 0.0;
    double factor = 1.0;
    bool applies = false;
  };

  IGroupData& Group() const { return Source().GetGroup(Where().groupIndex); }
  IChannelData& Channel() const { return Group().GetChannel(Where().channelIndex); }

  // Throws OutOfRange when the group is gone, for the attributes that would not notice.
  void RequireGroup() const { Group(); }

  Scaling GetScaling() const {
    Scaling scaling;
    scaling.applies = Channel().GetLinearScaling(scaling.offset, scaling.factor);
    return scaling;
  }
};

// A view whose writes and custom properties, and any attribute that it does not know, are the
// properties of an object of the data source.
template <std::derived_from<InstElem> View>
class PropertyView : public View {
 public:
  using View::View;

  void SetValues(const RangedValueArray& record) override { SetProperty(Object(), record); }
  void GetAllAttributes(AttributeRecordList& out) override { CollectProperties(Object(), out); }
  void SetCustomProperties(const AttributeRecordList& properties) override {
    SetProperties(Object(), properties);
  }
  void SetCustomProperty(const NamedValueArray& property) override {
    Object().SetCustomProperty(property.Name(), property.Values());
  }

 protected:
  virtual IVxrBase& Object() const = 0;

  // The custom properties have their own calls and do not count as values.
  uint64_t CountOtherValues(const WideString& name) const {
    return name.view() == attributes::kInstanceAttributes ? 0 : CountPropertyValues(Object(), name);
  }
};

// Attribute names are matched exactly.
template <typename... Names>
bool IsOneOf(const WideString& name, const Names&... names) {
  return ((name.view() == names) || ...);
}

}  // namespace vxr_1_0_64
