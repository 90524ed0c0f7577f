/*
 * Converts between an instance's position and its id string. The Make functions write plain
 * decimal numbers with one space between group and channel, and the Parse functions read them
 * back, the two-part one handing each token to the one-part one. The position structs' Parse
 * methods start from zeroed fields and fill them through these functions.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/InstanceIds.h"

#include <cstdlib>
#include <string>

#include "lum/TextTokenizer.h"

namespace vxr_1_0_64 {
namespace {

std::wstring FormatInt(uint32_t number) {
  // The digits are plain ASCII, so widening them one by one gives the right wide characters.
  const std::string digits = std::to_string(number);
  return {digits.begin(), digits.end()};
}

}  // namespace

WideString MakeInstanceId1(uint32_t index) { return WideString(FormatInt(index)); }

WideString MakeInstanceId2(uint32_t group, uint32_t channel) {
  return WideString(FormatInt(group) + L' ' + FormatInt(channel));
}

void ParseInstanceId1(const WideString& id, uint32_t& index) {
  // _wtoi stops at the first character that is not a digit, so "12a" gives 12.
  index = static_cast<uint32_t>(_wtoi(id.c_str()));
}

void ParseInstanceId2(const WideString& id, uint32_t& group, uint32_t& channel) {
  ky::lum::TextTokenizer tokenizer(id);
  // The order of this list is the order of the tokens: "3 12" gives group 3 and channel 12. When
  // the channel is missing, `group` has already been written by the time of the throw.
  for (uint32_t* index : {&group, &channel}) {
    const WideString* part = tokenizer.NextToken(L" ", L" ");
    if (!part) throw cErrCodeVy::InvalidArgument;
    ParseInstanceId1(*part, *index);
  }
}

IndexPosition IndexPosition::Parse(const WideString& id) {
  IndexPosition position;
  ParseInstanceId1(id, position.index);
  return position;
}

ChannelPosition ChannelPosition::Parse(const WideString& id) {
  ChannelPosition position;
  ParseInstanceId2(id, position.groupIndex, position.channelIndex);
  return position;
}

}  // namespace vxr_1_0_64
