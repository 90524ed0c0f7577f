// A data source that takes writes, which the marshaller's own does not. A program that links it
// runs the real driver over it, without the DLL.

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plugins/util/vxr_1_0_64_plugin/host/IInterface.h"
#include "plugins/util/vxr_1_0_64_plugin/model/DataSource.h"

namespace standins {

using DataCache::DataType;
using DataCache::ValueArray;
using DataCache::WideString;

// Is told the name of each call that changes the source, ahead of the change. It may throw.
using WriteHook = std::function<void(std::string_view call)>;
// Is asked after the WriteHook of each AddGroup and AddChannel; true makes the call answer null.
using DeclineHook = std::function<bool(std::string_view call)>;

template <typename Interface>
struct MemoryNode : Interface {
  explicit MemoryNode(const WriteHook& hook, std::wstring nodeName = {})
      : name(std::move(nodeName)), hook_(hook) {}

  WideString GetName() override { return WideString(name); }
  void GetProperty(const WideString& key, ValueArray& out) override;
  uint32_t GetPropertyCount() override { return static_cast<uint32_t>(customProperties.size()); }
  bool GetPropertyAt(uint32_t index, WideString& key, ValueArray& out) override;
  void SetProperty(const WideString& key, const ValueArray& values) override;
  void SetCustomProperty(const WideString& key, const ValueArray& values) override;
  void SetModelAttribute(const WideString& key, const ValueArray& values) override;

  std::wstring name;
  std::map<std::wstring, ValueArray> properties;
  std::map<std::wstring, ValueArray> customProperties;
  std::map<std::wstring, ValueArray> modelAttributes;

 protected:
  void Announce(std::string_view call) const {
    if (hook_) hook_(call);
  }

  const WriteHook& hook_;
};

struct MemoryChannel final : MemoryNode<vxr_1_0_64::IChannelData> {
  using MemoryNode::MemoryNode;

  uint64_t GetValueCount() override { return static_cast<uint64_t>(values.Count()); }
  bool IsImplicit() override { return false; }
  DataType GetDataType() override { return type; }
  void GetValues(int64_t skip, uint32_t count, DataCache::ValueVector& out) override;
  uint64_t GetFlagCount() override { return static_cast<uint64_t>(flags.Count()); }
  void GetFlags(int64_t skip, uint32_t count, DataCache::ValueVector& out) override;
  void SetValues(uint32_t start, uint32_t count,
                 const DataCache::RangedValueArray& record) override;
  void SetFlags(uint32_t start, uint32_t count, const DataCache::RangedValueArray& record) override;

  DataType type = DataType::Unknown;
  ValueArray values;
  ValueArray flags;
  // The start and the count of each SetValues.
  std::vector<std::pair<uint32_t, uint32_t>> writes;
};

struct MemoryGroup final : MemoryNode<vxr_1_0_64::IGroupData> {
  MemoryGroup(const WriteHook& hook, const DeclineHook& declines, std::wstring groupName)
      : MemoryNode(hook, std::move(groupName)), declines_(declines) {}

  MemoryChannel* AddChannel(const WideString& channelName, DataType type, uint32_t = 0) override;
  uint32_t GetChannelCount() override { return static_cast<uint32_t>(channels.size()); }
  MemoryChannel& GetChannel(uint32_t index) override;
  const MemoryChannel& GetChannel(uint32_t index) const override { return channels.at(index); }

  std::deque<MemoryChannel> channels;

 private:
  const DeclineHook& declines_;
};

struct MemoryComment final : vxr_1_0_64::IRegisterCommentData {
  WideString GetName() override { return WideString(name); }
  WideString GetDescription() override { return WideString(description); }
  int32_t GetIndex() override { return index; }

  std::wstring name;
  std::wstring description;
  int32_t index = 0;
};

// Belongs to the program, and must outlive its driver.
struct MemorySource final : MemoryNode<vxr_1_0_64::IRootData> {
  MemorySource() : MemoryNode(beforeWrite) {}

  // A driver over this source.
  ky::lum::osdep::ComPtr<DataCache::plugin::IInterface> NewDriver();

  void Release() override { ++releases; }
  void Load(const WideString&) override {}
  void SetModelOption(double value) override { modelOption = value; }
  void Reserved12() override {}
  void Save() override;
  uint32_t GetGroupCount() override { return static_cast<uint32_t>(groups.size()); }
  MemoryGroup& GetGroup(uint32_t index) override;
  const MemoryGroup& GetGroup(uint32_t index) const override { return groups.at(index); }
  MemoryGroup* AddGroup(const WideString& groupName, uint32_t = 0) override;
  WideString GetShortFileName() override { return GetFileName(); }
  WideString GetFileName() override { return WideString(fileName); }
  using MemoryNode::GetRegisterComment;
  MemoryComment* GetRegisterComment(uint32_t index) override;
  uint32_t GetRegisterCommentCount() override { return static_cast<uint32_t>(comments.size()); }
  bool IsReadOnly() override { return readOnly; }
  bool UseExternalCache() override { return !fileName.empty(); }
  uint64_t GetMaxValuesPerBlock() override { return valuesPerBlock; }

  std::deque<MemoryGroup> groups;
  std::vector<std::optional<MemoryComment>> comments;
  std::wstring fileName;  // with one, the source asks for the temporary file
  uint64_t valuesPerBlock = kDefaultValuesPerBlock;
  bool readOnly = false;
  WriteHook beforeWrite;
  DeclineHook declines;  // asked by the groups too

  std::optional<double> modelOption;
  int saves = 0;
  int releases = 0;
};

}  // namespace standins
