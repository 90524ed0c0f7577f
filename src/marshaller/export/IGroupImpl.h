// A channel group of the host's, shown to a plug-in.

#pragma once

#include <cstdint>

#include "marshaller/export/IChannelImpl.h"

namespace marshaller {

class IGroupImpl final : public IBaseImpl<IGroupImpl, korvex::IGroup> {
 public:
  using IBaseImpl::IBaseImpl;

  HRESULT GetChannelCount(uint32_t* out) override;
  HRESULT GetChannel(uint32_t index, korvex::IChannel** out) override;

 private:
  const Children<IChannelImpl>& GetChannels();

  Children<IChannelImpl> channels_;
};

// What any group's GetChannel delivers, whatever its HRESULT says.
ComPtr<korvex::IChannel> FetchChannel(korvex::IGroup& group, uint32_t index);

}  // namespace marshaller
