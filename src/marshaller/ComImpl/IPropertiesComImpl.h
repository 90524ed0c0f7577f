// What the wrappers of a component's root, groups and channels share: the object they wrap, its
// properties, and the one way into the component.

#pragma once

#include <cstdint>

#include "datacache/ToIntMsgVy.h"
#include "marshaller/ComImpl/ActivationContext.h"
#include "marshaller/ComImpl/ComError.h"
#include "marshaller/ComImpl/ComInterfaces.h"
#include "marshaller/Korvex.h"

namespace ComImpl {

namespace korvex = ky::korvex;
using DataCache::cErrCodeVy;
using ky::lum::ErrorSite;

// Said of a group too.
inline constexpr wchar_t kChildWithoutProperties[] = L"Channel has no IPROPERTIES interface";

// `Derived` shows a `Wrapped` of the component's as an `Interface`. Each wrapper has its share in
// the activation context, so it may outlive its parent.
template <typename Derived, typename Interface, typename Wrapped>
class IPropertiesComImpl : public ky::lum::osdep::RefCounted<Derived, Interface> {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    const bool offered = iid == Interface::kIid || iid == IID_IUnknown;
    return ky::lum::osdep::AnswerQuery(offered ? this : nullptr, out);
  }

  HRESULT GetName(BSTR* out) final { return Get(Properties(), &IComProperties::GetName, out); }

  HRESULT GetDescription(BSTR* out) final {
    return Get(Properties(), &IComProperties::GetDescription, out);
  }

  HRESULT GetPropertyCount(uint32_t* out) final {
    return Get(Properties(), &IComProperties::GetPropertyCount, out);
  }

  HRESULT GetProperty(uint32_t index, BSTR* name, VARIANT* value) final {
    return Enter([&] {
      uint32_t found = 0;
      Call(Properties(), &IComProperties::GetProperty, index, name, value, &found);
      return found != 0 ? S_OK : S_FALSE;
    });
  }

 protected:
  // `context` must be active. Raises `complaint` when `object` has no properties.
  IPropertiesComImpl(const ActivationContext& context, Wrapped& object, const ErrorSite& site,
                     const wchar_t* complaint)
      : context_(context), object_(&object), properties_(TryQuery<IComProperties>(object)) {
    if (!properties_) DataCache::Raise(site, cErrCodeVy::LoadFailed, complaint);
  }

  ~IPropertiesComImpl() {
    const Activation activation(context_);
    properties_.Reset();
    object_.Reset();
  }

  const ActivationContext& Context() const { return context_; }
  Wrapped& Object() const { return *object_.Get(); }

  // Runs `body`, which may call the component and may throw, and gives the slot's answer.
  template <typename Body>
  HRESULT Enter(Body body) const noexcept {
    const Activation activation(context_);
    return activation.Failed() ? E_FAIL : Guarded(body);
  }

  // A slot that is a single call, every success of which is S_OK.
  template <typename Method, typename... Arguments>
  HRESULT Forward(Method method, Arguments... arguments) const {
    return Enter([&] {
      Call(Object(), method, arguments...);
      return S_OK;
    });
  }

  // A slot that fetches one number. A component that succeeds without giving one has given 0.
  template <typename Source, typename Number, typename Out>
  HRESULT Get(Source& source, HRESULT (Source::*get)(Number*), Out* out) const {
    return Enter([&] {
      Number number = 0;
      Call(source, get, &number);
      *out = static_cast<Out>(number);
      return S_OK;
    });
  }

  // The same for a text.
  template <typename Source>
  HRESULT Get(Source& source, HRESULT (Source::*get)(BSTR*), BSTR* out) const {
    return Enter([&] {
      ky::lum::osdep::UniqueBstr text;
      Call(source, get, ky::lum::osdep::OutParam(text));
      *out = text.release();
      return S_OK;
    });
  }

 private:
  IComProperties& Properties() const { return *properties_.Get(); }

  ActivationContext context_;
  ComPtr<Wrapped> object_;
  ComPtr<IComProperties> properties_;
};

}  // namespace ComImpl
