/*
 * Owns an entity's instances in one vector and refers to them by plain pointer from two indexes,
 * instance to current id and id to instance. Add fills the vector, and SetId is the one place that
 * changes the indexes. Count, List and Find go through EnsureLoaded first, while IdOf and Contains
 * take what is already there.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/EntityElem.h"

#include <algorithm>
#include <utility>

#include "plugins/util/vxr_1_0_64_plugin/model/BaseElement.h"
#include "plugins/util/vxr_1_0_64_plugin/model/InstanceIds.h"

namespace vxr_1_0_64 {
namespace {

template <typename MakeId>
void Collect(std::vector<InstElem*>& out, EntityElem& entity, uint32_t n, MakeId makeId) {
  out.clear();
  out.reserve(n);
  // An id that is not there makes Find throw, and `out` then holds the instances before it.
  for (uint32_t i = 0; i < n; ++i) out.push_back(&entity.Find(makeId(i)));
}

}  // namespace

IZelEntityDef& EntityElem::Definition() const {
  if (!definition_) throw cErrCodeVy::EntityNotFound;
  return *definition_.Get();
}

void EntityElem::EnsureLoaded(void* opaque) {
  // The flag is set ahead of the load, so a LoadInstances that itself calls Find or Count starts
  // no second load.
  if (!std::exchange(loaded_, true)) LoadInstances(opaque);
}

uint32_t EntityElem::Count(void* opaque) {
  EnsureLoaded(opaque);
  return GetLoadedCount();
}

const EntityElem::Instances& EntityElem::List(void* opaque) {
  EnsureLoaded(opaque);
  return instances_;
}

InstElem& EntityElem::Find(const WideString& id) {
  EnsureLoaded();
  InstElem* const found = instancesById_.Find(id);
  if (!found) throw cErrCodeVy::InstanceNotFound;
  return *found;
}

bool EntityElem::Contains(const InstElem& instance) const {
  return std::any_of(instances_.begin(), instances_.end(),
                     [&](const auto& own) { return own.get() == &instance; });
}

WideString& EntityElem::IdOf(WideString& out, const InstElem& instance) const {
  const auto found = ids_.find(&instance);
  if (found == ids_.end()) throw cErrCodeVy::InstanceNotFound;
  return out = found->second;
}

InstElem& EntityElem::Create(IZelAttributeIterator*) { throw cErrCodeVy::WriteFailed; }

void EntityElem::Delete(InstElem&) { throw cErrCodeVy::InstanceNotFound; }

InstElem& EntityElem::Add(const WideString& id, std::unique_ptr<InstElem> instance) {
  instances_.push_back(std::move(instance));
  try {
    // The pointer stays good when the vector grows, since it moves only the owners. An id already
    // in use passes to the new instance, while the former holder stays in the vector.
    SetId(id, instances_.back().get());
  } catch (...) {
    instances_.pop_back();
    throw;
  }
  return *instances_.back();
}

InstElem& EntityElem::AddNew(std::unique_ptr<InstElem> instance) {
  return Add(owner_.NewTempId(*this), std::move(instance));
}

void EntityElem::SetId(const WideString& id, InstElem* instance) {
  if (!instance) throw cErrCodeVy::InvalidArgument;
  const auto former = ids_.find(instance);
  if (former != ids_.end() && former->second.view() == id.view()) return;

  Ids entry;  // made aside, so that nothing can fail once the first map has changed
  entry.emplace(instance, id);
  instancesById_.Assign(id, instance);
  // Erased first, because merge skips a key that is present; merging itself moves the node without
  // allocating. After "#1" becomes "5", `ids_` has only "5", while `instancesById_` finds the
  // instance under both.
  if (former != ids_.end()) ids_.erase(former);
  ids_.merge(entry);
}

void CollectInstancesByIndex(std::vector<InstElem*>& out, EntityElem& entity, uint32_t n) {
  Collect(out, entity, n, MakeInstanceId1);
}

void CollectInstancesByIndexPair(std::vector<InstElem*>& out, EntityElem& entity, uint32_t group,
                                 uint32_t n) {
  Collect(out, entity, n, [=](uint32_t channel) { return MakeInstanceId2(group, channel); });
}

}  // namespace vxr_1_0_64
