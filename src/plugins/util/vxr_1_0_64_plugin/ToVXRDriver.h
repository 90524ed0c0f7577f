// The object that the host gets for an import.

#pragma once

#include <cstdint>
#include <memory>

#include "plugins/util/vxr_1_0_64_plugin/host/IInterface.h"
#include "plugins/util/vxr_1_0_64_plugin/model/GlobalObj.h"

namespace vxr_1_0_64 {

namespace plugin = DataCache::plugin;

// Questions about the model go to its GlobalObj and throw Failed while there is none; questions
// about one instance go straight to the instance behind the handle. Nothing is caught here. A
// driver serves one thread.
class ToVXRDriver final
    : public ky::lum::osdep::RefCounted<ToVXRDriver, plugin::IInterface, plugin::IInfo,
                                        plugin::IAccess64bitValue, plugin::IContextFactory> {
 public:
  // A new driver with one reference.
  static plugin::IInterface* CreateInstance() { return new ToVXRDriver; }

  // Also makes export objects. The ID of IUnknown is not answered.
  HRESULT QueryInterface(REFIID iid, void** out) override;

  // IInterface
  void SetParameters(const WideString& text) override;
  void CreateEmpty() override;
  void Reserved5() override {}
  void CreateModel(IZelModel& model) override;
  void AttachModel(IZelModel& model) override;
  void Save() override;
  uint64_t Reserved9() override { return 0; }
  uint32_t Supports(const uint32_t& feature) override;
  uint32_t CountInstances(IZelEntityDef& entity, void* opaque) override;
  void ListInstances(IZelEntityDef& entity, void* opaque, const int32_t& skip,
                     const int32_t& maximum, ValueArray& out) override;
  void CreateInstance(IZelEntityDef& entity, IZelAttributeIterator* initialValues,
                      IPluginInstanceVy** out) override;
  void DeleteInstance(IPluginInstanceVy& handle) override;
  bool IsValid(IPluginInstanceVy& handle) override;
  uint64_t GetValueCount(IPluginInstanceVy& handle, IZelAttributeDef* attribute) override;
  void GetValues(IPluginInstanceVy& handle, RangedValueArray& record) override;
  void SetValues(IPluginInstanceVy& handle, const RangedValueArray& record) override;
  void SetAttributes(IPluginInstanceVy& handle, IZelAttributeIterator& values) override;
  void GetRequestedValues(IPluginInstanceVy& handle, DataCache::IZelValueRequest& request) override;
  void TruncateValues(IPluginInstanceVy& handle, IZelAttributeDef* attribute,
                      const int32_t& n) override;
  void SetCustomProperty(IPluginInstanceVy& handle, const NamedValueArray& property) override;
  void GetCustomProperty(IPluginInstanceVy& handle, NamedValueArray& property) override;
  void GetCustomProperties(IPluginInstanceVy& handle, AttributeRecordList& out) override;
  void SetCustomProperties(IPluginInstanceVy& handle,
                           const AttributeRecordList& properties) override;
  void DeleteCustomProperty(IPluginInstanceVy& handle, const WideString& name) override;
  void LoadAll() override;
  void Reserved28() override {}
  void GetKey(IPluginInstanceVy& handle, WideString& out) override;
  void GetInstanceByKey(const WideString& key, IPluginInstanceVy** out) override;

  // IInfo
  void GetFileNames(WideString& name, WideString& path) override;
  WideString& GetSourcePath(WideString& out, void* a, void* b) override;
  WideString& GetSourcePathEx(WideString& out, void*, void*, void*) override;

  // IAccess64bitValue
  uint64_t GetValueCount64(IPluginInstanceVy& handle, IZelAttributeDef* attribute) override;
  void GetValues64(IPluginInstanceVy& handle, IZelAttributeDef* attribute, const int64_t& skip,
                   const uint32_t& count, ValueVector& out) override;

  // IContextFactory
  plugin::IContext* CreateContext(const uint32_t& kind) override;

 private:
  ToVXRDriver() = default;

  GlobalObj& Model();
  EntityElem& EntityOf(IZelEntityDef& entity);
  IUnknown* FindInterface(REFIID iid);
  void ApplyModelSetting(IZelModel& model);

  WideString parameters_;
  std::unique_ptr<GlobalObj> model_;
};

}  // namespace vxr_1_0_64
