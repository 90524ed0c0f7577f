// A plug-in's channel, as the model wants to see it.

#pragma once

#include <cstdint>

#include "marshaller/ToVxrBase.h"

namespace marshaller {

class ToGroupData;

// Holds nothing of the plug-in's: each call fetches the channel anew.
class ToChannelData final : public ToVxrBase<vxr_1_0_64::IChannelData> {
 public:
  ToChannelData(uint32_t channelIndex, ToGroupData& group)
      : channelIndex_(channelIndex), group_(group) {}

  // Throws NoSource when the plug-in no longer has it.
  ComPtr<korvex::IChannel> GetKorvexChannel();

  void GetProperty(const WideString& name, ValueArray& out) override;
  uint64_t GetValueCount() override;
  bool IsImplicit() override;
  DataCache::DataType GetDataType() override;
  void GetValues(int64_t skip, uint32_t count, DataCache::ValueVector& out) override;
  uint64_t GetFlagCount() override;
  void GetFlags(int64_t skip, uint32_t count, DataCache::ValueVector& out) override;
  bool GetLinearScaling(double& offset, double& factor) override;

  void SetValues(uint32_t, uint32_t, const DataCache::RangedValueArray&) override { Refuse(); }
  void SetFlags(uint32_t, uint32_t, const DataCache::RangedValueArray&) override { Refuse(); }

 private:
  ComPtr<korvex::IProperties> GetKorvexObject() override { return GetKorvexChannel(); }

  uint32_t channelIndex_;
  ToGroupData& group_;
};

}  // namespace marshaller
