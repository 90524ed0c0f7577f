// A plug-in's group, as the model wants to see it.

#pragma once

#include <cstdint>

#include "marshaller/ToChannelData.h"

namespace marshaller {

class ToRootData;

// Has the channels that the group had at the start, and holds nothing of the plug-in's.
class ToGroupData final : public ToVxrBase<vxr_1_0_64::IGroupData> {
 public:
  ToGroupData(uint32_t groupIndex, ToRootData& root);

  // Throws NoSource when the plug-in no longer has it.
  ComPtr<korvex::IGroup> GetKorvexGroup();

  void GetProperty(const WideString& name, ValueArray& out) override;
  uint32_t GetChannelCount() override { return channels_.Count(); }
  ToChannelData& GetChannel(uint32_t index) override { return channels_.At(index); }
  const ToChannelData& GetChannel(uint32_t index) const override { return channels_.At(index); }

  ToChannelData* AddChannel(const WideString&, DataCache::DataType, uint32_t) override { Refuse(); }
  void Unsupported() { Refuse(); }
  void Unsupported(void*, void*) { Refuse(); }

 private:
  ComPtr<korvex::IProperties> GetKorvexObject() override { return GetKorvexGroup(); }

  ChildList<ToChannelData> channels_;
  uint32_t groupIndex_;
  ToRootData& root_;
};

}  // namespace marshaller
