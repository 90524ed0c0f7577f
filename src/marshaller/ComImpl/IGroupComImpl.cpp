#include "marshaller/ComImpl/IGroupComImpl.h"

namespace ComImpl {
namespace {

constexpr ErrorSite kNoPropertiesSite{"ComImpl", 256};

}  // namespace

IGroupComImpl::IGroupComImpl(const ActivationContext& context, IComGroup& group)
    : IPropertiesComImpl(context, group, kNoPropertiesSite, kChildWithoutProperties) {}

HRESULT IGroupComImpl::GetChannelCount(uint32_t* out) {
  return Enter([&] {
    return channels_.Count(Context(), Object(), &IComGroup::GetChannelCount, &IComGroup::GetChannel,
                           out);
  });
}

HRESULT IGroupComImpl::GetChannel(uint32_t index, korvex::IChannel** out) {
  uint32_t count = 0;
  return channels_.Get(GetChannelCount(&count), index, out);
}

}  // namespace ComImpl
