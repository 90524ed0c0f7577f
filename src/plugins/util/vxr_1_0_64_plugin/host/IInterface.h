// The interfaces through which the host drives an import.
//
// The methods stand in slot order. They report failure by throwing cErrCodeVy or ToIntMsgVy, and
// let std::bad_alloc and the base library's exceptions pass. Every handle that they hand out, alone
// or in an array, carries a reference for the host.

#pragma once

#include <unknwn.h>

#include <cstdint>

#include "datacache/IPluginInstanceVy.h"
#include "datacache/ValueVector.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IZelModel.h"

namespace DataCache::plugin {

struct IInterface : IUnknown {
  static constexpr GUID kIid = {
      0x2D21E783, 0xF615, 0x4118, {0xA4, 0x9E, 0x12, 0x7B, 0x36, 0xD7, 0xCA, 0x49}};

  // One of these two comes first. `text` is the configuration.
  virtual void SetParameters(const WideString& text) = 0;  // slot 3
  virtual void CreateEmpty() = 0;
  virtual void Reserved5() = 0;

  // One of these two comes next, once, and loads the data. The first registers our namespace in
  // `model`; the second finds it there and leaves the root instance to the host.
  virtual void CreateModel(IZelModel& model) = 0;
  virtual void AttachModel(IZelModel& model) = 0;

  virtual void Save() = 0;
  virtual uint64_t Reserved9() = 0;
  // 1 or 0.
  virtual uint32_t Supports(const uint32_t& feature) = 0;  // slot 10

  virtual uint32_t CountInstances(IZelEntityDef& entity, void* opaque) = 0;
  // With nothing to list, `out` stays as it came.
  virtual void ListInstances(IZelEntityDef& entity, void* opaque, const int32_t& skip,
                             const int32_t& maximum, ValueArray& out) = 0;
  virtual void CreateInstance(IZelEntityDef& entity, IZelAttributeIterator* initialValues,
                              IPluginInstanceVy** out) = 0;
  virtual void DeleteInstance(IPluginInstanceVy& handle) = 0;
  virtual bool IsValid(IPluginInstanceVy& handle) = 0;  // slot 15

  // A null attribute, which is what the host finds for a name it does not define, has no values.
  virtual uint64_t GetValueCount(IPluginInstanceVy& handle, IZelAttributeDef* attribute) = 0;
  virtual void GetValues(IPluginInstanceVy& handle, RangedValueArray& record) = 0;
  virtual void SetValues(IPluginInstanceVy& handle, const RangedValueArray& record) = 0;
  virtual void SetAttributes(IPluginInstanceVy& handle, IZelAttributeIterator& values) = 0;
  virtual void GetRequestedValues(IPluginInstanceVy& handle,
                                  IZelValueRequest& request) = 0;  // slot 20
  virtual void TruncateValues(IPluginInstanceVy& handle, IZelAttributeDef* attribute,
                              const int32_t& n) = 0;

  // The names of custom properties are compared ignoring case.
  virtual void SetCustomProperty(IPluginInstanceVy& handle, const NamedValueArray& property) = 0;
  // `property` comes with the name and leaves as the stored record.
  virtual void GetCustomProperty(IPluginInstanceVy& handle, NamedValueArray& property) = 0;
  virtual void GetCustomProperties(IPluginInstanceVy& handle, AttributeRecordList& out) = 0;
  virtual void SetCustomProperties(IPluginInstanceVy& handle,
                                   const AttributeRecordList& properties) = 0;  // slot 25
  virtual void DeleteCustomProperty(IPluginInstanceVy& handle, const WideString& name) = 0;

  // Without this, each entity loads its instances on first use.
  virtual void LoadAll() = 0;
  virtual void Reserved28() = 0;

  // A key is a text that finds its instance again.
  virtual void GetKey(IPluginInstanceVy& handle, WideString& out) = 0;
  virtual void GetInstanceByKey(const WideString& key, IPluginInstanceVy** out) = 0;  // slot 30
};

struct IInfo : IUnknown {
  static constexpr GUID kIid = {
      0x82DEFC90, 0x03F1, 0x4406, {0x90, 0x85, 0x08, 0xBA, 0x41, 0xA6, 0x5E, 0x2C}};

  // The data file, without and with its directory.
  virtual void GetFileNames(WideString& name, WideString& path) = 0;
  virtual WideString& GetSourcePath(WideString& out, void*, void*) = 0;
  virtual WideString& GetSourcePathEx(WideString& out, void*, void*, void*) = 0;
};

// For attributes with more values than 32 bits can count.
struct IAccess64bitValue : IUnknown {
  static constexpr GUID kIid = {
      0x544C6D53, 0x954C, 0x4C7B, {0x82, 0x23, 0x1B, 0xD4, 0x7A, 0x19, 0x14, 0xBB}};

  virtual uint64_t GetValueCount64(IPluginInstanceVy& handle, IZelAttributeDef* attribute) = 0;
  virtual void GetValues64(IPluginInstanceVy& handle, IZelAttributeDef* attribute,
                           const int64_t& skip, const uint32_t& count, ValueVector& out) = 0;
};

// Named lists of values about the data source as a whole.
struct IContext : IUnknown {
  static constexpr GUID kIid = {
      0x8B98AC20, 0x3C22, 0x459E, {0xA3, 0xAF, 0xD8, 0x24, 0x7D, 0x34, 0xF0, 0xAE}};

  virtual void GetNames(ValueArray& out) = 0;
  virtual void Unsupported4() = 0;
  // Fills those of the `n` items whose name it knows.
  virtual void GetValues(int32_t n, NamedValueArray* const* items) = 0;
  virtual void Unsupported6() = 0;
};

struct IContextFactory : IUnknown {
  static constexpr GUID kIid = {
      0x86E1EEAB, 0x4FBE, 0x457C, {0xAB, 0xBD, 0x91, 0x4C, 0x10, 0x67, 0x00, 0xA1}};
  static constexpr uint32_t kFileInfo = 1005;

  // A new context with one reference, or null.
  virtual IContext* CreateContext(const uint32_t& kind) = 0;
};

// Knows which files belong to a data file.
struct IFileListProvider : IUnknown {
  static constexpr GUID kIid = {
      0x96F63459, 0xF9F7, 0x48AF, {0xB6, 0x64, 0x11, 0xA6, 0xE8, 0x84, 0xF4, 0x27}};

  virtual void ListFiles(const WideString& path, ky::lum::TaskVector<WideString>& out) = 0;
};

}  // namespace DataCache::plugin
