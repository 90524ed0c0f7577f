// Holding and implementing interfaces that are shaped like IUnknown. Each of ours that has an ID
// states it as its member `kIid`.

#pragma once

#include <unknwn.h>
#include <wrl/client.h>

#include <atomic>

namespace ky::lum::osdep {

using Microsoft::WRL::ComPtr;

// Takes over the reference that `object` came with.
template <typename T>
ComPtr<T> Adopt(T* object) noexcept {
  ComPtr<T> owner;
  *owner.GetAddressOf() = object;
  return owner;
}

// What QueryInterface delivers, whatever its HRESULT says; null when that is nothing.
template <typename Interface>
ComPtr<Interface> Query(IUnknown& object) {
  void* found = nullptr;
  object.QueryInterface(Interface::kIid, &found);
  return Adopt(static_cast<Interface*>(found));
}

// Ends a QueryInterface: hands out `found` with a new reference, or refuses when it is null.
inline HRESULT AnswerQuery(IUnknown* found, void** out) {
  *out = found;
  if (!found) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

// AddRef and Release for a `Derived` that is made with `new` and starts with one reference.
template <typename Derived, typename Counter, typename... Interfaces>
class BasicRefCounted : public Interfaces... {
 public:
  BasicRefCounted(const BasicRefCounted&) = delete;
  BasicRefCounted& operator=(const BasicRefCounted&) = delete;

  ULONG AddRef() final { return ++refCount_; }

  ULONG Release() final {
    const ULONG left = --refCount_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

 protected:
  BasicRefCounted() = default;
  ~BasicRefCounted() = default;

 private:
  Counter refCount_{1};
};

// For objects that stay on one thread.
template <typename Derived, typename... Interfaces>
using RefCounted = BasicRefCounted<Derived, ULONG, Interfaces...>;

// For objects whose references are taken and dropped on any thread.
template <typename Derived, typename... Interfaces>
using AtomicRefCounted = BasicRefCounted<Derived, std::atomic<ULONG>, Interfaces...>;

}  // namespace ky::lum::osdep
