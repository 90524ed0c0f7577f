// Keeps COM initialised on the calling thread.

#pragma once

#include <objbase.h>

namespace ky::lum::osdep {

// A thread that is in another kind of apartment already stays there, which serves as well.
class ComApartment {
 public:
  ComApartment() : comInit_(CoInitialize(nullptr)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (SUCCEEDED(comInit_)) CoUninitialize();
  }

 private:
  HRESULT comInit_;
};

}  // namespace ky::lum::osdep
