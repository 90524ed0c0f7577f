// The VXR model of one driver, and the owner of its data source.

#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "plugins/util/vxr_1_0_64_plugin/cache/ExternalCache.h"
#include "plugins/util/vxr_1_0_64_plugin/model/BaseElement.h"
#include "plugins/util/vxr_1_0_64_plugin/model/DataSource.h"

namespace vxr_1_0_64 {

// Nothing is rolled back: after a failure the model stays as far as it got.
class GlobalObj final : public BaseElement {
 public:
  GlobalObj();

  // Passes `text` to the data source. A `model` element in it says that the host brings its own
  // root instance, and counts only until the entities exist.
  void SetParameters(const WideString& text) override;
  void CreateModel(IZelModel& model) override;
  // Throws ModelConflict unless `model` has our namespace.
  void AttachModel(IZelModel& model) override;
  void Load(const WideString& configuration) override;
  void Save() override;

  GlobalObj& GetModel() override { return *this; }
  WideString& GetShortFileName(WideString& out) override;
  WideString& GetFileName(WideString& out) override;
  WideString& GetSourcePath(WideString& out) override { return GetFileName(out); }

  // A key is the instance's id inside an element that is named after its entity.
  WideString& KeyOf(WideString& out, const InstElem& instance) const;
  InstElem& InstanceByKey(const WideString& key);

  IRootData& GetRootData() { return *dataSource_; }
  ExternalCache& GetExternalCache() { return externalCache_; }
  bool HasTempFileName() const { return !externalCache_.GetFileName().empty(); }
  // How many values go from the temporary file to the data source at a time.
  int32_t GetValueBlockSize();

 private:
  // In CreateEntities.cpp.
  void CreateEntities(IZelModel& model);
  void CreateSequenceEntity(IZelModel& model, DataType type);

  // In SaveWalk.cpp.
  void SaveTree();
  void SaveGroup(InstElem& group);
  WideString ChannelId(InstElem& channel, IGroupData& group, uint32_t groupIndex);
  void SaveChannel(InstElem& channel, const WideString& id);
  WideString SourceId(const InstElem& instance) const;
  void ImplicitToExplicit(InstElem& column);
  void ExpandImplicitColumn(InstElem& column);
  InstElem& AddSequenceTo(InstElem& column);

  bool modelGiven_ = false;
  // The places that a save has given to the groups and channels of the host's in the data source,
  // until they are committed there. A save that failed in between must not add them again.
  std::map<const InstElem*, WideString> addedIds_;
  // Destroyed from the bottom up, and the entities after them.
  UniqueRootData dataSource_;
  ExternalCache externalCache_;
  std::vector<ComPtr<IPluginInstanceVy>> keptHandles_;
};

// Puts entities in the place of the five characters that markup reserves.
WideString EscapeXmlText(const WideString& text);

}  // namespace vxr_1_0_64
