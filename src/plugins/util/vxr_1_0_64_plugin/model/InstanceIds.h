// An instance's id is its position in the data source, written out: "3" for a group, "3 12" for a
// channel and for all that belongs to it.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/model/HostTypes.h"

namespace vxr_1_0_64 {

WideString MakeInstanceId1(uint32_t index);
WideString MakeInstanceId2(uint32_t group, uint32_t channel);

// What is not a number reads as 0. The second throws InvalidArgument when a part is missing.
void ParseInstanceId1(const WideString& id, uint32_t& index);
void ParseInstanceId2(const WideString& id, uint32_t& group, uint32_t& channel);

struct RootPosition {
  static RootPosition Parse(const WideString&) { return {}; }
  WideString Id() const { return MakeInstanceId1(0); }
};

struct IndexPosition {
  static IndexPosition Parse(const WideString& id);
  WideString Id() const { return MakeInstanceId1(index); }

  uint32_t index = 0;
};

struct ChannelPosition {
  static ChannelPosition Parse(const WideString& id);
  WideString Id() const { return MakeInstanceId2(groupIndex, channelIndex); }
  WideString GroupId() const { return MakeInstanceId1(groupIndex); }

  uint32_t groupIndex = 0;
  uint32_t channelIndex = 0;
};

}  // namespace vxr_1_0_64
