// Owners of Windows resources, so that no error path has to free anything.

#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <oleauto.h>

#include <memory>
#include <new>
#include <type_traits>

namespace ky::lum::osdep {

template <auto kFree>
struct FreeWith {
  template <typename T>
  void operator()(T* resource) const noexcept {
    kFree(resource);
  }
};

template <typename Handle, auto kFree>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, FreeWith<kFree>>;

template <typename T>
using UniqueLocal = UniqueHandle<T*, LocalFree>;
using UniqueBstr = UniqueHandle<BSTR, SysFreeString>;
using UniqueKey = UniqueHandle<HKEY, RegCloseKey>;
using UniqueModule = UniqueHandle<HMODULE, FreeLibrary>;

// Lets a call that takes a `T**` fill an owner: `object.GetName(OutParam(name))`. The owner gets
// the result at the end of the full expression, not sooner.
template <typename Owner>
class OutParam {
 public:
  explicit OutParam(Owner& owner) : owner_(owner) {}
  OutParam(const OutParam&) = delete;
  OutParam& operator=(const OutParam&) = delete;
  ~OutParam() { owner_.reset(result_); }

  operator typename Owner::pointer *() { return &result_; }

 private:
  Owner& owner_;
  typename Owner::pointer result_ = nullptr;
};

// The same for a call that is given the resource and may put another in its place.
template <typename Owner>
class InOutParam : public OutParam<Owner> {
 public:
  explicit InOutParam(Owner& owner) : OutParam<Owner>(owner) {
    *static_cast<typename Owner::pointer*>(*this) = owner.release();
  }
};

// A BSTR of `text` up to its first NUL, never null. Throws std::bad_alloc.
inline UniqueBstr MakeBstr(const wchar_t* text) {
  UniqueBstr result(SysAllocString(text ? text : L""));
  if (!result) throw std::bad_alloc();
  return result;
}

// A VARIANT that starts empty and is cleared at the end.
class UniqueVariant : public VARIANT {
 public:
  UniqueVariant() : VARIANT{} {}
  UniqueVariant(const UniqueVariant&) = delete;
  UniqueVariant& operator=(const UniqueVariant&) = delete;
  ~UniqueVariant() { VariantClear(this); }
};

}  // namespace ky::lum::osdep
