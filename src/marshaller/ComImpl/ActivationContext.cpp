#include "marshaller/ComImpl/ActivationContext.h"

namespace ComImpl {

ActivationContext::ActivationContext(const wchar_t* dllPath) {
  ACTCTXW request = {};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = dllPath;
  request.lpResourceName = MAKEINTRESOURCEW(1);
  const HANDLE handle = CreateActCtxW(&request);
  if (handle != INVALID_HANDLE_VALUE) handle_.reset(handle);
}

ActivationContext::ActivationContext(const ActivationContext& other)
    : handle_(other.handle_.get()) {
  if (handle_) AddRefActCtx(handle_.get());
}

Activation::Activation(const ActivationContext& context) {
  if (!context) return;
  state_ = ActivateActCtx(context.handle_.get(), &cookie_) ? State::Active : State::Failed;
}

Activation::~Activation() {
  if (state_ == State::Active) DeactivateActCtx(0, cookie_);
}

}  // namespace ComImpl
