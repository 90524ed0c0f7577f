// Loading and creating instances, which is the same for every entity.

#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "plugins/util/vxr_1_0_64_plugin/cache/AttributeCacheExternal.h"
#include "plugins/util/vxr_1_0_64_plugin/cache/InstElemCache.h"

namespace vxr_1_0_64 {

// `BulkCache` serves the cached instances when the model has a temporary file.
template <typename Instance, typename BulkCache = AttributeCache>
class ElementType : public EntityElem {
 public:
  using EntityElem::EntityElem;
  using Position = typename Instance::Position;

  void LoadInstances(void*) final {
    if (GetLoadedCount() == 0) LoadFrom(Model().GetRootData());
  }

  // The instance takes its initial values before it is added, so that one whose values fail is
  // neither listed nor found, and takes no id.
  InstElem& Create(IZelAttributeIterator* initialValues) final {
    EnsureLoaded();
    RequireRoomForAnother();
    std::unique_ptr<InstElem> instance = CreateInstanceObject(true);
    if (initialValues) instance->SetAttributes(*initialValues);
    return AddNew(std::move(instance));
  }

  std::unique_ptr<InstElem> CreateInstanceObject(bool caching, Position position = {}) {
    if (Model().HasTempFileName()) {
      return std::make_unique<InstElemCache<Instance, BulkCache>>(*this, caching, position);
    }
    return std::make_unique<InstElemCache<Instance, AttributeCache>>(*this, caching, position);
  }

 protected:
  // Calls LoadAt for each instance that `source` has.
  virtual void LoadFrom(IRootData& source) = 0;

  // Throws where the data source could not hold one instance more.
  virtual void RequireRoomForAnother() {}

  void LoadAt(Position position) {
    const bool plain = Model().GetRootData().IsReadOnly();
    Add(position.Id(), plain ? std::make_unique<Instance>(*this, position)
                             : CreateInstanceObject(false, position));
  }

 private:
  GlobalObj& Model() { return GetOwner().GetModel(); }
};

// An entity with one instance for each channel that it serves.
template <typename Instance, typename BulkCache = AttributeCache>
class PerChannelElementType : public ElementType<Instance, BulkCache> {
 public:
  using ElementType<Instance, BulkCache>::ElementType;

 private:
  virtual bool Serves(IGroupData& /*group*/, uint32_t /*channelIndex*/) { return true; }

  void LoadFrom(IRootData& source) final {
    for (uint32_t g = 0; g < source.GetGroupCount(); ++g) {
      IGroupData& group = source.GetGroup(g);
      for (uint32_t c = 0; c < group.GetChannelCount(); ++c) {
        if (Serves(group, c)) this->LoadAt({g, c});
      }
    }
  }
};

}  // namespace vxr_1_0_64
