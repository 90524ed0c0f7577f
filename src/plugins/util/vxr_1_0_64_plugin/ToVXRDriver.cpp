#include "plugins/util/vxr_1_0_64_plugin/ToVXRDriver.h"

#include <algorithm>
#include <new>

#include "plugins/util/vxr_1_0_64_plugin/FileInfoContextImpl.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IExportInterface.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Handles.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Hooks.h"

namespace vxr_1_0_64 {
namespace {

constexpr ErrorSite kSkipSite{"ToVXRDriver", 240};
constexpr ErrorSite kEmptyKeySite{"ToVXRDriver", 321};
constexpr ErrorSite kCustomPropertySite{"ToVXRDriver", 421};

// Only the host knows what its other feature codes and this setting mean.
constexpr uint32_t kWritingFeature = 2;
constexpr uint32_t kSteadyFeatures[] = {0, 1, 3, 4, 6};
constexpr uint32_t kModelOptionSetting = 6;

}  // namespace

HRESULT ToVXRDriver::QueryInterface(REFIID iid, void** out) {
  *out = nullptr;
  if (iid == plugin::IExportInterface::kIid) {
    *out = CreateExportInterface();
  } else if (iid == plugin::IFileListProvider::kIid) {
    *out = ReturnNull();
  } else {
    return ky::lum::osdep::AnswerQuery(FindInterface(iid), out);
  }
  return *out ? S_OK : E_NOINTERFACE;
}

void ToVXRDriver::SetParameters(const WideString& text) {
  CreateEmpty();
  parameters_ = text;
  model_->SetParameters(parameters_);
}

void ToVXRDriver::CreateEmpty() {
  if (!model_) model_ = std::make_unique<GlobalObj>();
}

void ToVXRDriver::CreateModel(IZelModel& model) {
  ApplyModelSetting(model);
  Model().CreateModel(model);
  Model().Load(parameters_);
}

void ToVXRDriver::AttachModel(IZelModel& model) {
  ApplyModelSetting(model);
  Model().AttachModel(model);
  Model().Load(parameters_);
}

void ToVXRDriver::Save() { Model().Save(); }

uint32_t ToVXRDriver::Supports(const uint32_t& feature) {
  if (feature == kWritingFeature) return !model_ || !model_->GetRootData().IsReadOnly();
  return std::ranges::count(kSteadyFeatures, feature) != 0;
}

uint32_t ToVXRDriver::CountInstances(IZelEntityDef& entity, void* opaque) {
  return EntityOf(entity).Count(opaque);
}

void ToVXRDriver::ListInstances(IZelEntityDef& entity, void* opaque, const int32_t& skip,
                                const int32_t& maximum, ValueArray& out) {
  const EntityElem::Instances& instances = EntityOf(entity).List(opaque);
  if (skip < 0 || skip > std::ssize(instances)) {
    Raise(kSkipSite, cErrCodeVy::OutOfRange, L"Should skip ", skip, L" but only ", instances.size(),
          L" available!");
  }
  if (maximum < 0) throw cErrCodeVy::OutOfMemory;  // no buffer has a negative length
  InstancesToHandles(instances, skip, static_cast<uint32_t>(maximum), out);
}

void ToVXRDriver::CreateInstance(IZelEntityDef& entity, IZelAttributeIterator* initialValues,
                                 IPluginInstanceVy** out) {
  *out = CreateInstanceHandle(EntityOf(entity).Create(initialValues)).Detach();
}

void ToVXRDriver::DeleteInstance(IPluginInstanceVy& handle) {
  WideString entity;
  handle.GetEntityName(entity);
  Model().FindEntity(entity).Delete(InstanceFromHandle(handle));
}

bool ToVXRDriver::IsValid(IPluginInstanceVy& handle) {
  return InstanceFromHandle(handle).IsValid();
}

uint64_t ToVXRDriver::GetValueCount(IPluginInstanceVy& handle, IZelAttributeDef* attribute) {
  return attribute ? InstanceFromHandle(handle).ValueCount(*attribute) : 0;
}

void ToVXRDriver::GetValues(IPluginInstanceVy& handle, RangedValueArray& record) {
  InstanceFromHandle(handle).GetRange(record);
}

void ToVXRDriver::SetValues(IPluginInstanceVy& handle, const RangedValueArray& record) {
  InstanceFromHandle(handle).SetValues(record);
}

void ToVXRDriver::SetAttributes(IPluginInstanceVy& handle, IZelAttributeIterator& values) {
  InstanceFromHandle(handle).SetAttributes(values);
}

void ToVXRDriver::GetRequestedValues(IPluginInstanceVy& handle,
                                     DataCache::IZelValueRequest& request) {
  InstElem& instance = InstanceFromHandle(handle);
  {
    DataCache::RangedValueArrayList records;
    request.GetRequests(records);
    instance.GetValuesFor({records.Begin(), records.End()});
    request.SetResults(records);
  }
  AttributeRecordList properties;
  instance.GetAllAttributes(properties);
  request.ClearCustomProperties();
  for (const NamedValueArray& property : properties) {
    request.AddCustomProperty(property.Name(), property.Values());
  }
}

void ToVXRDriver::TruncateValues(IPluginInstanceVy& handle, IZelAttributeDef* attribute,
                                 const int32_t& n) {
  if (attribute) InstanceFromHandle(handle).TruncateValues(*attribute, n);
}

void ToVXRDriver::SetCustomProperty(IPluginInstanceVy& handle, const NamedValueArray& property) {
  InstanceFromHandle(handle).SetCustomProperty(property);
}

void ToVXRDriver::GetCustomProperty(IPluginInstanceVy& handle, NamedValueArray& property) {
  AttributeRecordList properties;
  GetCustomProperties(handle, properties);
  const WideString name = property.Name();
  NamedValueArray* found = FindRecord(properties, name);
  if (!found) {
    Raise(kCustomPropertySite, cErrCodeVy::AttributeNotFound, L"Attribute with name '", name,
          L"' does not exist!");
  }
  property.swap(*found);
}

void ToVXRDriver::GetCustomProperties(IPluginInstanceVy& handle, AttributeRecordList& out) {
  InstanceFromHandle(handle).GetAllAttributes(out);
}

void ToVXRDriver::SetCustomProperties(IPluginInstanceVy& handle,
                                      const AttributeRecordList& properties) {
  InstanceFromHandle(handle).SetCustomProperties(properties);
}

void ToVXRDriver::DeleteCustomProperty(IPluginInstanceVy& handle, const WideString& name) {
  InstanceFromHandle(handle).DeleteCustomProperty(name);
}

void ToVXRDriver::LoadAll() { Model().LoadAll(); }

void ToVXRDriver::GetKey(IPluginInstanceVy& handle, WideString& out) {
  Model().KeyOf(out, InstanceFromHandle(handle));
}

void ToVXRDriver::GetInstanceByKey(const WideString& key, IPluginInstanceVy** out) {
  if (key.empty()) {
    Raise(kEmptyKeySite, cErrCodeVy::InvalidArgument,
          L"Unable to return instance for empty string!");
  }
  *out = CreateInstanceHandle(Model().InstanceByKey(key)).Detach();
}

void ToVXRDriver::GetFileNames(WideString& name, WideString& path) {
  Model().GetShortFileName(name);
  Model().GetFileName(path);
}

WideString& ToVXRDriver::GetSourcePath(WideString& out, void* a, void* b) {
  return GetSourcePathEx(out, a, b, nullptr);
}

WideString& ToVXRDriver::GetSourcePathEx(WideString& out, void*, void*, void*) {
  return Model().GetSourcePath(out);
}

uint64_t ToVXRDriver::GetValueCount64(IPluginInstanceVy& handle, IZelAttributeDef* attribute) {
  return GetValueCount(handle, attribute);
}

void ToVXRDriver::GetValues64(IPluginInstanceVy& handle, IZelAttributeDef* attribute,
                              const int64_t& skip, const uint32_t& count, ValueVector& out) {
  if (skip < 0) throw cErrCodeVy::OutOfRange;
  if (attribute) InstanceFromHandle(handle).GetValues(*attribute, skip, count, out);
}

plugin::IContext* ToVXRDriver::CreateContext(const uint32_t& kind) {
  if (kind != kFileInfo || !model_) return nullptr;
  const auto provider =
      ky::lum::osdep::Adopt(static_cast<plugin::IFileListProvider*>(ReturnNull()));
  if (!provider) return nullptr;

  WideString path;
  ky::lum::TaskVector<WideString> fileNames;
  provider->ListFiles(model_->GetSourcePath(path), fileNames);
  return new (std::nothrow) DataCache::util::FileInfoContextImpl(fileNames);
}

GlobalObj& ToVXRDriver::Model() {
  if (!model_) throw cErrCodeVy::Failed;
  return *model_;
}

EntityElem& ToVXRDriver::EntityOf(IZelEntityDef& entity) {
  const WideString name = NameOf(entity);  // asked of the host even when there is no model
  return Model().FindEntity(name);
}

IUnknown* ToVXRDriver::FindInterface(REFIID iid) {
  if (iid == IInterface::kIid) return static_cast<IInterface*>(this);
  if (iid == IInfo::kIid) return static_cast<IInfo*>(this);
  if (iid == IAccess64bitValue::kIid) return static_cast<IAccess64bitValue*>(this);
  if (iid == IContextFactory::kIid) return static_cast<IContextFactory*>(this);
  return nullptr;
}

void ToVXRDriver::ApplyModelSetting(IZelModel& model) {
  const auto settings = ky::lum::osdep::Query<DataCache::IZelSettingSource>(model);
  if (!settings) return;
  ValueArray setting;
  settings->GetValue(kModelOptionSetting, setting);
  if (setting.Span<double>().size() == 1)
    Model().GetRootData().SetModelOption(setting.DoubleValue());
}

}  // namespace vxr_1_0_64
