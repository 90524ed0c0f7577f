// The host's definitions of the VXR model, and the objects with which it reads and writes in one
// go.

#pragma once

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "plugins/util/vxr_1_0_64_plugin/host/IZelModel.h"
#include "standins/References.h"

namespace standins {

using DataCache::DataType;
using DataCache::ValueArray;
using DataCache::WideString;

// One attribute of an entity. The text getters write to the caller's `out` and return that same
// object, so the call can be used as an expression.
struct AttributeDef final : Lent<DataCache::IZelAttributeDef> {
  WideString& GetName(WideString& out) override { return out = name.c_str(); }
  WideString& GetBaseName(WideString& out) override { return out = baseName.c_str(); }
  DataType GetDataType() override { return type; }
  DataCache::IZelEntityDef* GetEntity() override { return entity; }
  // Turns the flag into 1 or 0.
  uint32_t IsBulkData() override { return bulk; }

  // Not owned. Null until EntityDef::Add sets it, and good only while that entity exists.
  DataCache::IZelEntityDef* entity = nullptr;
  std::wstring name;
  std::wstring baseName;
  DataType type = DataType::Unknown;
  bool bulk = false;
};

// An entity that owns its attributes, each of which points back to it. It therefore has to be
// built in place, as HostModel::AddEntity does, and not moved later.
struct EntityDef final : Lent<DataCache::IZelEntityDef> {
  WideString& GetName(WideString& out) override { return out = name.c_str(); }
  int32_t GetAttributeCount() override { return static_cast<int32_t>(attributes.size()); }
  AttributeDef* GetAttributeAt(uint32_t index) override;
  AttributeDef* FindAttribute(const WideString& wanted) override;
  AttributeDef* FindBaseAttribute(const WideString& wanted) override;

  // The name is its base name too.
  AttributeDef& Add(const std::wstring& attribute, DataType type);
  void Remove(const std::wstring& attribute);

  std::wstring name;
  // A list rather than a vector because GetAttributeAt and the Find methods give out pointers to
  // elements, which must survive a later Add.
  std::list<AttributeDef> attributes;
  // Called each time that the last reference goes.
  std::function<void()> whenReleased;

 private:
  // Does not delete anything: the entity belongs to its list and can be lent again. The test is
  // needed because calling an empty std::function throws.
  void LastReleased() override {
    if (whenReleased) whenReleased();
  }
};

// One registered namespace. Its getter tells only the URI; `version` is there for code that reads
// the field directly.
struct Namespace final : Lent<DataCache::IZelNamespace> {
  WideString& GetUri(WideString& out) override { return out = uri.c_str(); }

  std::wstring uri;
  std::wstring version;
};

// Starts with every entity and attribute of the VXR model, and without a namespace.
class HostModel final : public Lent<DataCache::IZelModel> {
 public:
  HostModel();

  HRESULT QueryInterface(REFIID iid, void** out) override;
  EntityDef* GetEntity(const WideString& name) override;
  void RegisterNamespace(const WideString& uri, const WideString& version) override;
  int32_t GetNamespaceCount() override { return static_cast<int32_t>(namespaces.size()); }
  Namespace* GetNamespaceAt(uint32_t index) override;

  EntityDef& AddEntity(const std::wstring& name);

  // GetEntity gives out pointers to these elements and attributes point back to them, so their
  // addresses must not change.
  std::list<EntityDef> entities;
  std::list<Namespace> namespaces;

  // Each is offered only while it has something to say.
  struct Settings final : Lent<DataCache::IZelSettingSource> {
    // Answers for id 6 only and leaves `out` as it was for any other. The option must still be set
    // by then, since an empty optional may not be dereferenced; QueryInterface sees to that only
    // at the time of the query.
    void GetValue(const uint32_t& id, ValueArray& out) override {
      if (id == 6) out = *modelOption;
    }
    // While this is empty, HostModel::QueryInterface does not offer the settings at all.
    std::optional<ValueArray> modelOption;
  } settings;

  struct Paths final : Lent<DataCache::IZelHostPaths> {
    WideString& GetBinDirectory(WideString& out) override { return out = binDirectory.c_str(); }
    // An empty path likewise keeps this interface from being offered.
    std::wstring binDirectory;
  } paths;
};

// Serves the records one by one and the custom properties as a whole. Reading the properties uses
// nothing up, while Next removes what it delivers.
struct AttributeIterator final : Lent<DataCache::IZelAttributeIterator> {
  uint32_t Next(DataCache::RangedValueArray& out) override;
  void GetCustomProperties(DataCache::AttributeRecordList& out) override { out = properties; }

  // Given out from the front, so the order here is the order in which they are read.
  std::list<DataCache::RangedValueArray> records;
  DataCache::AttributeRecordList properties;
};

// Owns the handles among its results.
struct ValueRequest final : Lent<DataCache::IZelValueRequest> {
  ~ValueRequest();
  void GetRequests(DataCache::RangedValueArrayList& out) override { out = ranges; }
  // Swaps instead of copying, so that each handle keeps a single owner. The caller gets back what
  // was held before: nothing after the first call, the earlier results after a second one, and
  // must then release those itself.
  void SetResults(DataCache::RangedValueArrayList& filled) override { results.swap(filled); }
  void ClearCustomProperties() override { properties.Clear(); }
  void AddCustomProperty(const WideString& name, const ValueArray& values) override;

  DataCache::RangedValueArrayList ranges;
  DataCache::RangedValueArrayList results;
  DataCache::AttributeRecordList properties;
};

}  // namespace standins
