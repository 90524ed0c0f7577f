// The driver over a data source that takes writes, and the steps of building a tree in it.

#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "standins/host/HostDriver.h"
#include "standins/source/MemorySource.h"
#include "tests/TempName.h"
#include "tests/Values.h"

namespace standins {

using namespace DataCache;

// The source starts with a group "old" that has a channel "kept" of three doubles.
struct WritableDriver {
  // The four instances that make a channel.
  struct NewChannel {
    Handle channel, column, sequence, submatrix;
  };

  WritableDriver() {
    Of({1.0, 2.0, 3.0})
        .Swap(source_.AddGroup(L"old")->AddChannel(L"kept", DataType::Double)->values);
  }

  ~WritableDriver() {
    driver_.Close();
    EXPECT_EQ(source_.releases, 1);
    for (const EntityDef& entity : driver_.model.entities) {
      EXPECT_EQ(entity.References(), 0u) << entity.name;
    }
    EXPECT_FALSE(std::filesystem::exists(TempPath()));
  }

  void Open() { driver_.Open(L""); }

  void OpenWithTempFile() {
    source_.fileName = UniqueTempPath(L"wärme", L".dat");
    Open();
  }

  std::filesystem::path TempPath() const { return source_.fileName + L"~"; }
  Handle Root() { return driver_.Find(L"vxr_root", L"0"); }
  Handle OldGroup() { return driver_.Find(L"vxr_channelgroup", L"0"); }

  Handle CreateNamed(const wchar_t* entity, const wchar_t* name) {
    const Handle instance = driver_.Create(entity);
    driver_.Write(instance, L"name", OfTexts({name}));
    return instance;
  }

  void Append(const Handle& parent, const wchar_t* relation, const Handle& child) {
    driver_.Relate(parent, relation, {child},
                   static_cast<int32_t>(driver_.Count(parent, relation)) + 1);
  }

  Handle AddGroup(const wchar_t* name) {
    const Handle group = CreateNamed(L"vxr_channelgroup", name);
    Append(Root(), L"channelgroups", group);
    return group;
  }

  NewChannel AddChannel(const Handle& group, const wchar_t* name,
                        DataType type = DataType::Double) {
    const NewChannel made = {CreateNamed(L"vxr_channel", name), driver_.Create(L"localcolumn"),
                             driver_.Create(DataTypeSequenceName(type).c_str()),
                             driver_.Create(L"submatrix")};
    driver_.Write(made.channel, L"datatype", OfTexts({DataTypeName(type)}));
    driver_.Relate(made.channel, L"local_columns", {made.column});
    driver_.Relate(made.column, L"values", {made.sequence});
    driver_.Relate(made.column, L"submatrix", {made.submatrix});
    Append(group, L"channels", made.channel);
    return made;
  }

  void Truncate(const Handle& instance, const wchar_t* attribute, int32_t n) {
    driver_->TruncateValues(*instance.Get(), driver_.Attribute(instance, attribute), n);
  }

  void SetCustom(const Handle& instance, const wchar_t* name, const ValueArray& values) {
    NamedValueArray property(name, 0, 0);
    StoreCopy(property.Values(), values);
    driver_->SetCustomProperty(*instance.Get(), property);
  }
  void SetCustom(const Handle& instance, const wchar_t* name, int32_t value) {
    SetCustom(instance, name, Of({value}));
  }

  // What the host sees, in its order.
  std::vector<std::pair<std::wstring, ValueArray>> Properties(const Handle& instance) {
    AttributeRecordList list;
    driver_->GetCustomProperties(*instance.Get(), list);
    std::vector<std::pair<std::wstring, ValueArray>> properties;
    for (const NamedValueArray& property : list) {
      properties.emplace_back(Exact(property.Name()), property.Values());
    }
    return properties;
  }

  // Such as "a=1 b=2 ".
  std::wstring Customs(const Handle& instance) {
    AttributeRecordList list;
    driver_->GetCustomProperties(*instance.Get(), list);
    std::wstring text;
    for (const NamedValueArray& property : list) {
      text += Exact(property.Name()) + L"=" + std::to_wstring(property.Int32Value()) + L" ";
    }
    return text;
  }

  static ULONG References(const Handle& handle) {
    handle->AddRef();
    return handle->Release();
  }

  MemorySource source_;
  HostDriver driver_{source_.NewDriver()};
};

class WritableTest : public LeakCheckedTest, protected WritableDriver {};

}  // namespace standins
