// A component's group as a plug-in's group.

#pragma once

#include <cstdint>

#include "marshaller/ComImpl/IChannelComImpl.h"
#include "marshaller/ComImpl/WrapperList.h"

namespace ComImpl {

class IGroupComImpl final : public IPropertiesComImpl<IGroupComImpl, korvex::IGroup, IComGroup> {
 public:
  IGroupComImpl(const ActivationContext& context, IComGroup& group);

  HRESULT GetChannelCount(uint32_t* out) override;
  HRESULT GetChannel(uint32_t index, korvex::IChannel** out) override;

 private:
  WrapperList<IChannelComImpl> channels_;
};

}  // namespace ComImpl
