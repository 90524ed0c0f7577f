// What any model has: its entities by name, and the temporary ids of new instances.

#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "plugins/util/vxr_1_0_64_plugin/model/EntityElem.h"

namespace vxr_1_0_64 {

class GlobalObj;

class BaseElement {
 public:
  BaseElement();
  BaseElement(const BaseElement&) = delete;
  BaseElement& operator=(const BaseElement&) = delete;
  // Deletes the entities in the order of their names, each with its instances.
  virtual ~BaseElement();

  virtual void Load(const WideString& configuration) = 0;
  virtual void SetParameters(const WideString& text) = 0;
  virtual void Save() = 0;
  virtual GlobalObj& GetModel() = 0;
  virtual void CreateModel(IZelModel& model) = 0;
  virtual void AttachModel(IZelModel& model);
  virtual WideString& GetShortFileName(WideString& out) = 0;
  virtual WideString& GetFileName(WideString& out) = 0;
  virtual WideString& GetSourcePath(WideString& out) { return out = L""; }

  // Names are compared ignoring case. One that is taken throws ModelConflict.
  void RegisterEntity(const WideString& name, std::unique_ptr<EntityElem> entity);

  // An unknown name gives an entity without instances.
  EntityElem& FindEntity(const WideString& name);
  EntityElem& FindEntity(IZelEntityDef& definition) { return FindEntity(NameOf(definition)); }

  void LoadAll();

  // "#1", "#2" and so on, for a new instance of `entity`.
  WideString NewTempId(EntityElem& entity);

 protected:
  static bool IsTempId(const WideString& id) { return id.view().starts_with(L'#'); }
  // Throws InvalidArgument for an id that was never handed out.
  InstElem& FindByTempId(const WideString& id);

 private:
  std::map<WideString, std::unique_ptr<EntityElem>> entities_;
  uint32_t tempIdCount_ = 0;
  std::map<WideString, EntityElem*> tempIdOwners_;
};

}  // namespace vxr_1_0_64
