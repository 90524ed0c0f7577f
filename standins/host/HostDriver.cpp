#include "standins/host/HostDriver.h"

#include "datacache/Store.h"

namespace standins {
namespace {

using DataCache::IPluginInstanceVy;
using DataCache::RangedValueArray;

std::vector<Handle> AdoptHandles(const ValueArray& values) {
  std::vector<Handle> handles;
  for (IUnknown* handle : values.Span<IUnknown*>()) {
    handles.push_back(ky::lum::osdep::Adopt(static_cast<IPluginInstanceVy*>(handle)));
  }
  return handles;
}

}  // namespace

void HostDriver::Open(const std::wstring& configuration) {
  driver_->SetParameters(WideString(configuration));
  driver_->CreateModel(model);
}

EntityDef& HostDriver::Entity(const wchar_t* name) {
  EntityDef* entity = model.GetEntity(name);
  Require(entity != nullptr, "the model has no such entity");
  return *entity;
}

DataCache::IZelAttributeDef* HostDriver::Attribute(const Handle& instance, const wchar_t* name) {
  return instance->GetEntity()->FindAttribute(name);
}

std::vector<Handle> HostDriver::List(const wchar_t* entity, int32_t skip, int32_t maximum) {
  ValueArray handles;
  driver_->ListInstances(Entity(entity), nullptr, skip, maximum, handles);
  return AdoptHandles(handles);
}

Handle HostDriver::Create(const wchar_t* entity, AttributeIterator* initialValues) {
  Handle instance;
  driver_->CreateInstance(Entity(entity), initialValues, instance.GetAddressOf());
  return instance;
}

std::wstring HostDriver::Key(const Handle& instance) {
  WideString key;
  driver_->GetKey(*instance.Get(), key);
  return std::wstring(key.view());
}

Handle HostDriver::FindByKey(const std::wstring& key) {
  Handle instance;
  driver_->GetInstanceByKey(WideString(key), instance.GetAddressOf());
  return instance;
}

Handle HostDriver::Find(const std::wstring& entity, const std::wstring& id) {
  return FindByKey(L"<" + entity + L">" + id + L"</" + entity + L">");
}

uint64_t HostDriver::Count(const Handle& instance, const wchar_t* attribute) {
  return driver_->GetValueCount(*instance.Get(), Attribute(instance, attribute));
}

ValueArray HostDriver::Read(const Handle& instance, const wchar_t* attribute, int32_t start,
                            uint32_t count) {
  RangedValueArray record(Attribute(instance, attribute), start, count);
  driver_->GetValues(*instance.Get(), record);
  ValueArray values;
  values.Swap(record);
  return values;
}

std::wstring HostDriver::Text(const Handle& instance, const wchar_t* attribute) {
  const ValueArray values = Read(instance, attribute);
  return values.Count() > 0 ? std::wstring(values.StringValue().view()) : L"";
}

void HostDriver::Write(const Handle& instance, const wchar_t* attribute, const ValueArray& values,
                       int32_t start) {
  driver_->SetValues(*instance.Get(), {Attribute(instance, attribute), start, values});
}

std::vector<Handle> HostDriver::Related(const Handle& instance, const wchar_t* relation,
                                        int32_t start, uint32_t count) {
  return AdoptHandles(Read(instance, relation, start, count));
}

void HostDriver::Relate(const Handle& instance, const wchar_t* relation,
                        const std::vector<Handle>& others, int32_t start) {
  std::vector<IUnknown*> pointers;
  for (const Handle& other : others) pointers.push_back(other.Get());
  ValueArray values;
  Store(values, DataType::Id, pointers.data(), static_cast<int32_t>(pointers.size()));
  Write(instance, relation, values, start);
}

}  // namespace standins
