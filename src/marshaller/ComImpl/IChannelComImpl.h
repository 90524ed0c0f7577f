// A component's channel as a plug-in's channel.

#pragma once

#include <cstdint>

#include "marshaller/ComImpl/IPropertiesComImpl.h"

namespace ComImpl {

class IChannelComImpl final
    : public IPropertiesComImpl<IChannelComImpl, korvex::IChannel, IComChannel> {
 public:
  IChannelComImpl(const ActivationContext& context, IComChannel& channel);

  HRESULT GetValueCount(uint64_t* out) override;
  HRESULT GetDataType(VARTYPE* out) override;
  HRESULT GetUnit(BSTR* out) override;
  HRESULT GetMinimum(double* out) override;
  HRESULT GetMaximum(double* out) override;
  HRESULT GetValues(uint64_t start, uint32_t count, VARIANT* out) override;
  HRESULT IsImplicit(uint32_t* out) override;
  // Sets only `kind`: the component has no way to give the other two.
  HRESULT GetScaling(uint32_t* kind, double* offset, double* factor) override;
  HRESULT GetFlagCount(uint64_t* out) override;
  HRESULT GetFlags(uint64_t start, uint32_t count, VARIANT* out) override;
};

}  // namespace ComImpl
