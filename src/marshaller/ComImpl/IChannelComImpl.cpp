#include "marshaller/ComImpl/IChannelComImpl.h"

namespace ComImpl {
namespace {

constexpr ErrorSite kNoPropertiesSite{"ComImpl", 95};

}  // namespace

IChannelComImpl::IChannelComImpl(const ActivationContext& context, IComChannel& channel)
    : IPropertiesComImpl(context, channel, kNoPropertiesSite, kChildWithoutProperties) {}

HRESULT IChannelComImpl::GetValueCount(uint64_t* out) {
  return Get(Object(), &IComChannel::GetValueCount, out);
}

HRESULT IChannelComImpl::GetDataType(VARTYPE* out) {
  return Get(Object(), &IComChannel::GetDataType, out);
}

HRESULT IChannelComImpl::GetUnit(BSTR* out) { return Get(Object(), &IComChannel::GetUnit, out); }

HRESULT IChannelComImpl::GetMinimum(double* out) {
  return Get(Object(), &IComChannel::GetMinimum, out);
}

HRESULT IChannelComImpl::GetMaximum(double* out) {
  return Get(Object(), &IComChannel::GetMaximum, out);
}

HRESULT IChannelComImpl::GetValues(uint64_t start, uint32_t count, VARIANT* out) {
  return Forward(&IComChannel::GetValues, start, count, out);
}

HRESULT IChannelComImpl::IsImplicit(uint32_t* out) {
  return Get(Object(), &IComChannel::IsImplicit, out);
}

HRESULT IChannelComImpl::GetScaling(uint32_t* kind, double* offset, double* factor) {
  *kind = 0;
  return Forward(&IComChannel::GetScaling, *offset, *factor, kind);
}

HRESULT IChannelComImpl::GetFlagCount(uint64_t* out) {
  return Get(Object(), &IComChannel::GetFlagCount, out);
}

HRESULT IChannelComImpl::GetFlags(uint64_t start, uint32_t count, VARIANT* out) {
  return Forward(&IComChannel::GetFlags, start, count, out);
}

}  // namespace ComImpl
