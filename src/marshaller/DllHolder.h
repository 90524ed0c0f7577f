// The owner of one loaded library.

#pragma once

#include "lum/osdep/Owners.h"

namespace marshaller {

class DllHolder {
 public:
  // Frees the present library first, so a failure leaves the holder empty. The library's own
  // dependencies are looked for beside it.
  DllHolder& Load(const wchar_t* path) {
    Free();
    module_.reset(LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    return *this;
  }

  void Free() { module_.reset(); }

  // Empties the holder, but the library stays for the rest of the process.
  void LeaveLoaded() { static_cast<void>(module_.release()); }

  explicit operator bool() const { return module_ != nullptr; }

  // `out` becomes the export of that name, or null.
  template <typename Function>
  bool GetProc(const char* name, Function*& out) const {
    // By way of the one function type that converts to any other without a warning.
    const auto address =
        reinterpret_cast<void (*)()>(module_ ? GetProcAddress(module_.get(), name) : nullptr);
    out = reinterpret_cast<Function*>(address);
    return out != nullptr;
  }

 private:
  ky::lum::osdep::UniqueModule module_;
};

}  // namespace marshaller
