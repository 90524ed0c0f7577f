/*
 * Keeps a writable tree in memory and puts it beneath the real driver. NewDriver names its source
 * in nextSource, and CreateRootData hands that one out. The writes defined here announce
 * themselves first, so a hook that throws leaves the source as it was, and then store copies.
 * Groups and channels sit in deques, so pointers and references given out stay good while more are
 * added.
 */
#include "standins/source/MemorySource.h"

#include "plugins/util/vxr_1_0_64_plugin/ToVXRDriver.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Hooks.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Page.h"
#include "standins/Guards.h"

namespace standins {
namespace {

using DataCache::cErrCodeVy;
using DataCache::RangedValueArray;
using DataCache::ValueVector;

// The source of the model that is being made.
MemorySource* nextSource = nullptr;

template <typename T>
T& At(std::deque<T>& items, uint32_t index) {
  // The const overloads of GetGroup and GetChannel use at() instead, and so throw
  // std::out_of_range.
  if (index >= items.size()) throw cErrCodeVy::OutOfRange;
  return items[index];
}

void Put(std::map<std::wstring, ValueArray>& map, const WideString& key, const ValueArray& values) {
  // Copying first and swapping afterwards keeps the old value if the copy throws.
  ValueArray copy;
  StoreCopy(copy, values);
  map[key.c_str()].Swap(copy);
}

void ReadPage(const ValueArray& from, int64_t skip, uint32_t count, ValueVector& out) {
  const auto page = vxr_1_0_64::Page::Of(from.Count(), skip, count);
  from.CopyRangeTo(page.first, page.count, out);
}

void WritePage(ValueArray& to, uint32_t start, uint32_t count, const RangedValueArray& record) {
  // std::cmp_equal compares by value whatever the signedness, so a negative count cannot pass for
  // a large one.
  Require(std::cmp_equal(count, record.Values().Count()),
          "a record claims values it does not hold");
  to.Insert(static_cast<int32_t>(start), record);
}

}  // namespace

template <typename Interface>
void MemoryNode<Interface>::GetProperty(const WideString& key, ValueArray& out) {
  const auto found = properties.find(key.c_str());
  // An unknown key leaves `out` as it was.
  if (found != properties.end()) StoreCopy(out, found->second);
}

template <typename Interface>
bool MemoryNode<Interface>::GetPropertyAt(uint32_t index, WideString& key, ValueArray& out) {
  if (index >= customProperties.size()) return false;
  // The index follows the map's key order, not the order of setting: after "b" and then "a", index
  // 0 is "a".
  const auto& property = *std::next(customProperties.begin(), index);
  key = property.first.c_str();
  StoreCopy(out, property.second);
  return true;
}

template <typename Interface>
void MemoryNode<Interface>::SetProperty(const WideString& key, const ValueArray& values) {
  Announce("SetProperty");
  // Setting "name" also renames the node, so GetName follows; a custom property of that name does
  // not do this.
  if (key.view() == L"name") name = values.StringValue().view();
  Put(properties, key, values);
}

template <typename Interface>
void MemoryNode<Interface>::SetCustomProperty(const WideString& key, const ValueArray& values) {
  Announce("SetCustomProperty");
  Put(customProperties, key, values);
}

template <typename Interface>
void MemoryNode<Interface>::SetModelAttribute(const WideString& key, const ValueArray& values) {
  Announce("SetModelAttribute");
  Put(modelAttributes, key, values);
}

// The member templates are defined in this file, so other files can link only to the instances
// made here.
template struct MemoryNode<vxr_1_0_64::IChannelData>;
template struct MemoryNode<vxr_1_0_64::IGroupData>;
template struct MemoryNode<vxr_1_0_64::IRootData>;

void MemoryChannel::GetValues(int64_t skip, uint32_t count, ValueVector& out) {
  ReadPage(values, skip, count, out);
}

void MemoryChannel::GetFlags(int64_t skip, uint32_t count, ValueVector& out) {
  ReadPage(flags, skip, count, out);
}

void MemoryChannel::SetValues(uint32_t start, uint32_t count, const RangedValueArray& record) {
  Announce("SetValues");
  WritePage(values, start, count, record);
  // Reached only after the write went through. Flag writes leave no such entry.
  writes.emplace_back(start, count);
}

void MemoryChannel::SetFlags(uint32_t start, uint32_t count, const RangedValueArray& record) {
  Announce("SetFlags");
  WritePage(flags, start, count, record);
}

MemoryChannel* MemoryGroup::AddChannel(const WideString& channelName, DataType type, uint32_t) {
  Announce("AddChannel");
  if (declines_ && declines_("AddChannel")) return nullptr;
  // hook_ refers to the source's beforeWrite, so a hook set later also reaches channels that
  // already exist.
  MemoryChannel& channel = channels.emplace_back(hook_, channelName.c_str());
  channel.type = type;
  return &channel;
}

MemoryChannel& MemoryGroup::GetChannel(uint32_t index) { return At(channels, index); }

ky::lum::osdep::ComPtr<DataCache::plugin::IInterface> MemorySource::NewDriver() {
  auto driver = ky::lum::osdep::Adopt(vxr_1_0_64::ToVXRDriver::CreateInstance());
  // Must be set before the driver calls CreateRootData.
  nextSource = this;
  driver->CreateEmpty();
  return driver;
}

void MemorySource::Save() {
  Announce("Save");
  ++saves;
}

MemoryGroup& MemorySource::GetGroup(uint32_t index) { return At(groups, index); }

MemoryGroup* MemorySource::AddGroup(const WideString& groupName, uint32_t) {
  Announce("AddGroup");
  if (declines && declines("AddGroup")) return nullptr;
  return &groups.emplace_back(hook_, declines, groupName.c_str());
}

MemoryComment* MemorySource::GetRegisterComment(uint32_t index) {
  // An index past the end and an empty slot both give null, so a gap can be scripted within the
  // count.
  return index < comments.size() && comments[index] ? &*comments[index] : nullptr;
}

}  // namespace standins

vxr_1_0_64::UniqueRootData vxr_1_0_64::CreateRootData() {
  // Nothing is created: this is the program's own source, whose Release only counts.
  return UniqueRootData(standins::nextSource);
}

void* vxr_1_0_64::CreateExportInterface() { return nullptr; }

void* vxr_1_0_64::ReturnNull() { return nullptr; }
