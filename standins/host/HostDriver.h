// A driver in the hands of a host: its calls by the names of entities and attributes.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lum/osdep/Com.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IInterface.h"
#include "standins/host/HostModel.h"

namespace standins {

using ky::lum::osdep::ComPtr;
using Handle = ComPtr<DataCache::IPluginInstanceVy>;

// Must outlive the handles that it gives out. Whatever the driver throws passes through.
class HostDriver {
 public:
  explicit HostDriver(ComPtr<DataCache::plugin::IInterface> driver) : driver_(std::move(driver)) {}

  DataCache::plugin::IInterface* operator->() const { return driver_.Get(); }
  template <typename Interface>
  ComPtr<Interface> As() const {
    return ky::lum::osdep::Query<Interface>(*driver_.Get());
  }

  void Open(const std::wstring& configuration);
  // Releases the driver ahead of the model.
  void Close() { driver_.Reset(); }

  EntityDef& Entity(const wchar_t* name);
  // Null when the model does not define it.
  DataCache::IZelAttributeDef* Attribute(const Handle& instance, const wchar_t* name);

  std::vector<Handle> List(const wchar_t* entity, int32_t skip = 0, int32_t maximum = INT32_MAX);
  Handle Create(const wchar_t* entity, AttributeIterator* initialValues = nullptr);
  std::wstring Key(const Handle& instance);
  Handle FindByKey(const std::wstring& key);
  Handle Find(const std::wstring& entity, const std::wstring& id);

  // `start` counts from 1.
  uint64_t Count(const Handle& instance, const wchar_t* attribute);
  ValueArray Read(const Handle& instance, const wchar_t* attribute, int32_t start = 1,
                  uint32_t count = INT32_MAX);
  // Empty when there is no value.
  std::wstring Text(const Handle& instance, const wchar_t* attribute);
  void Write(const Handle& instance, const wchar_t* attribute, const ValueArray& values,
             int32_t start = 1);

  std::vector<Handle> Related(const Handle& instance, const wchar_t* relation, int32_t start = 1,
                              uint32_t count = INT32_MAX);
  void Relate(const Handle& instance, const wchar_t* relation, const std::vector<Handle>& others,
              int32_t start = 1);

  // Of a channel.
  Handle Column(const Handle& channel) { return Related(channel, L"local_columns").at(0); }
  Handle Sequence(const Handle& channel) { return Related(Column(channel), L"values").at(0); }

  HostModel model;

 private:
  ComPtr<DataCache::plugin::IInterface> driver_;
};

}  // namespace standins
