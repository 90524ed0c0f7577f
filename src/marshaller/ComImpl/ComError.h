// A component's failure on its way from the call that met it to the wrapper's answer. It is never
// seen outside the adapter.

#pragma once

#include <utility>

#include "lum/osdep/Com.h"
#include "lum/osdep/Owners.h"

namespace ComImpl {

using ky::lum::osdep::ComPtr;

class ComError {
 public:
  // Takes over the thread's error object, if `source` says that it sets one for the interface.
  ComError(HRESULT failure, IUnknown& source, const IID& iid);

  // One line, or none when there is no memory for it.
  void WriteToDebugger() const noexcept;

  // A code of the component's own passes; all others become the first of those.
  HRESULT Answer() const noexcept;

 private:
  HRESULT failure_;
  ComPtr<IErrorInfo> info_;
};

// Null when QueryInterface fails.
template <typename Interface>
ComPtr<Interface> TryQuery(IUnknown& object, const IID& iid = Interface::kIid) {
  void* found = nullptr;
  if (FAILED(object.QueryInterface(iid, &found))) return nullptr;
  return ky::lum::osdep::Adopt(static_cast<Interface*>(found));
}

// Calls the component. Throws ComError for a failure and gives any other result.
template <typename Interface, typename Method, typename... Arguments>
HRESULT Call(Interface& object, Method method, Arguments&&... arguments) {
  const HRESULT result = (object.*method)(std::forward<Arguments>(arguments)...);
  if (FAILED(result)) throw ComError(result, object, Interface::kIid);
  return result;
}

// The result of `body`, or the HRESULT that stands for what it threw.
template <typename Body>
HRESULT Guarded(Body body) noexcept {
  try {
    return body();
  } catch (const ComError& error) {
    error.WriteToDebugger();
    return error.Answer();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace ComImpl
