// A DLL's manifest as an activation context, in which COM finds classes that are not registered.

#pragma once

#include "lum/osdep/Owners.h"

namespace ComImpl {

// May be empty. Copies share the context, which goes with the last of them.
class ActivationContext {
 public:
  ActivationContext() = default;
  // From resource 1 of the DLL; empty when Windows finds no usable manifest there.
  explicit ActivationContext(const wchar_t* dllPath);
  ActivationContext(const ActivationContext& other);
  ActivationContext& operator=(const ActivationContext&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }

 private:
  friend class Activation;

  ky::lum::osdep::UniqueHandle<HANDLE, ReleaseActCtx> handle_;
};

// Makes a context the thread's active one; for an empty context it does nothing.
//
// Only ever a local variable: Windows ends the process when activations are not undone in the
// reverse order, and the host releases its drivers in any order it likes.
class Activation {
 public:
  explicit Activation(const ActivationContext& context);
  Activation(const Activation&) = delete;
  Activation& operator=(const Activation&) = delete;
  ~Activation();

  bool Failed() const { return state_ == State::Failed; }

 private:
  enum class State { NotNeeded, Active, Failed };

  State state_ = State::NotNeeded;
  ULONG_PTR cookie_ = 0;
};

}  // namespace ComImpl
