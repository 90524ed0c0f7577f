// One entity of the model, and the owner of its instances.

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "plugins/util/vxr_1_0_64_plugin/model/IdIndex.h"
#include "plugins/util/vxr_1_0_64_plugin/model/InstElem.h"

namespace vxr_1_0_64 {

class BaseElement;

// Instances are loaded on first use and live as long as the model. This class itself has none: it
// stands in for the entities that the model does not know.
class EntityElem {
 public:
  using Instances = std::vector<std::unique_ptr<InstElem>>;

  // `definition` is the host's and may be null.
  EntityElem(BaseElement& owner, IZelEntityDef* definition)
      : definition_(definition), owner_(owner) {}
  EntityElem(const EntityElem&) = delete;
  EntityElem& operator=(const EntityElem&) = delete;
  virtual ~EntityElem() = default;

  BaseElement& GetOwner() const { return owner_; }
  // Throws EntityNotFound when the host has none.
  IZelEntityDef& Definition() const;

  // One attempt only: a load that failed leaves the instances that it had got to.
  void EnsureLoaded(void* opaque = nullptr);
  virtual void LoadInstances(void* /*opaque*/) {}
  uint32_t GetLoadedCount() const { return static_cast<uint32_t>(instances_.size()); }

  // These three load first. Ids are compared ignoring case; an unknown one throws InstanceNotFound.
  uint32_t Count(void* opaque = nullptr);
  const Instances& List(void* opaque = nullptr);
  InstElem& Find(const WideString& id);

  bool Contains(const InstElem& instance) const;
  WideString& IdOf(WideString& out, const InstElem& instance) const;

  // A new instance under a temporary id. `initialValues` may be null.
  virtual InstElem& Create(IZelAttributeIterator* initialValues);
  void Delete(InstElem& instance);

  // When one of these three throws, no instance and no id has changed. An instance can still be
  // found by its former ids, until another takes them.
  InstElem& Add(const WideString& id, std::unique_ptr<InstElem> instance);
  InstElem& AddNew(std::unique_ptr<InstElem> instance);
  void SetId(const WideString& id, InstElem* instance);

 private:
  using Ids = std::map<const InstElem*, WideString>;

  ComPtr<IZelEntityDef> definition_;
  BaseElement& owner_;
  Instances instances_;
  Ids ids_;
  IdIndex instancesById_;
  bool loaded_ = false;
};

// The instances with the ids of the indices below `n`, alone or within `group`.
void CollectInstancesByIndex(std::vector<InstElem*>& out, EntityElem& entity, uint32_t n);
void CollectInstancesByIndexPair(std::vector<InstElem*>& out, EntityElem& entity, uint32_t group,
                                 uint32_t n);

}  // namespace vxr_1_0_64
