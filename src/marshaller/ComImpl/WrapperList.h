// The wrappers of a root's groups, or of a group's channels.

#pragma once

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "marshaller/ComImpl/ActivationContext.h"
#include "marshaller/ComImpl/ComError.h"

namespace ComImpl {

// Holds all the children or none, so that a failure never passes for a shorter list.
template <typename Wrapper>
class WrapperList {
 public:
  // Gives their number in `out`, having first made them if there are none yet. `context` must be
  // active. Throws what Call and the wrappers' constructors throw.
  template <typename Parent, typename Child>
  HRESULT Count(const ActivationContext& context, Parent& parent,
                HRESULT (Parent::*getCount)(uint32_t*),
                HRESULT (Parent::*getChild)(uint32_t, Child**), uint32_t* out) {
    if (wrappers_.empty()) {
      uint32_t count = 0;
      Call(parent, getCount, &count);
      std::vector<ComPtr<Wrapper>> made;
      for (uint32_t index = 0; index < count; ++index) {
        ComPtr<Child> child;
        Call(parent, getChild, index, child.GetAddressOf());
        if (!child) return E_FAIL;
        auto wrapper = ky::lum::osdep::Adopt(new (std::nothrow) Wrapper(context, *child.Get()));
        if (!wrapper) return E_OUTOFMEMORY;
        made.push_back(std::move(wrapper));
      }
      wrappers_ = std::move(made);
    }
    *out = static_cast<uint32_t>(wrappers_.size());
    return S_OK;
  }

  // Hands out a new reference, or null with the failure. `counted` is what Count has just answered.
  template <typename Interface>
  HRESULT Get(HRESULT counted, uint32_t index, Interface** out) const {
    *out = nullptr;
    if (FAILED(counted)) return counted;
    if (index >= wrappers_.size()) return E_FAIL;
    *out = ComPtr<Wrapper>(wrappers_[index]).Detach();
    return S_OK;
  }

  void Clear() { wrappers_.clear(); }

 private:
  std::vector<ComPtr<Wrapper>> wrappers_;
};

}  // namespace ComImpl
