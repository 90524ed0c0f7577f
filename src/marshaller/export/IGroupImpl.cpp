#include "marshaller/export/IGroupImpl.h"

namespace marshaller {

HRESULT IGroupImpl::GetChannelCount(uint32_t* out) {
  return Serve([&] { *out = static_cast<uint32_t>(GetChannels().size()); });
}

HRESULT IGroupImpl::GetChannel(uint32_t index, korvex::IChannel** out) {
  return Serve([&] { return HandOut(GetChannels(), index, out); });
}

const Children<IChannelImpl>& IGroupImpl::GetChannels() {
  return GetChildren(L"measurement_quantities", channels_);
}

ComPtr<korvex::IChannel> FetchChannel(korvex::IGroup& group, uint32_t index) {
  ComPtr<korvex::IChannel> channel;
  group.GetChannel(index, channel.GetAddressOf());
  return channel;
}

}  // namespace marshaller
