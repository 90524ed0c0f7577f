/*
 * Keeps a model's entities in one map and records in another which of them asked for each
 * temporary id. Such an id is resolved in two steps: the record gives the entity, and the entity's
 * own index gives the instance.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/BaseElement.h"

#include <string>
#include <utility>

namespace vxr_1_0_64 {
namespace {

constexpr wchar_t kFallbackName[] = L"";

}  // namespace

BaseElement::BaseElement() {
  // FindEntity reads this entry with at(), so it has to exist before any lookup.
  RegisterEntity(kFallbackName, std::make_unique<EntityElem>(*this, nullptr));
}

BaseElement::~BaseElement() {
  for (auto& [name, entity] : entities_) entity.reset();
}

void BaseElement::AttachModel(IZelModel&) { throw cErrCodeVy::NotSupported; }

void BaseElement::RegisterEntity(const WideString& name, std::unique_ptr<EntityElem> entity) {
  if (!entity) throw cErrCodeVy::EntityNotFound;
  // When the name is taken, the new entity is destroyed as the call ends and the registered one
  // stays.
  if (!entities_.try_emplace(name, std::move(entity)).second) throw cErrCodeVy::ModelConflict;
}

EntityElem& BaseElement::FindEntity(const WideString& name) {
  const auto found = entities_.find(name);
  return found != entities_.end() ? *found->second : *entities_.at(kFallbackName);
}

void BaseElement::LoadAll() {
  for (const auto& [name, entity] : entities_) entity->LoadInstances(nullptr);
}

WideString BaseElement::NewTempId(EntityElem& entity) {
  WideString id(L'#' + std::to_wstring(static_cast<int32_t>(++tempIdCount_)));
  tempIdOwners_.insert_or_assign(id, &entity);
  return id;
}

InstElem& BaseElement::FindByTempId(const WideString& id) {
  const auto found = tempIdOwners_.find(id);
  if (found == tempIdOwners_.end()) throw cErrCodeVy::InvalidArgument;
  // The id may be recorded without an instance, when adding failed after NewTempId; Find then
  // throws InstanceNotFound.
  return found->second->Find(id);
}

}  // namespace vxr_1_0_64
