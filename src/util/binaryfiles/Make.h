// Making the library's counted objects.

#pragma once

#include <new>
#include <utility>

#include "lum/osdep/Com.h"
#include "util/binaryfiles/Exception.h"

namespace ky::util::file {

// Throws OutOfMemory with `complaint` when the heap has no room for the object.
template <typename T, typename... Arguments>
lum::osdep::ComPtr<T> Make(const wchar_t* complaint, Arguments&&... arguments) {
  auto object = lum::osdep::Adopt(new (std::nothrow) T(std::forward<Arguments>(arguments)...));
  if (!object) throw Exception(ErrorCode::OutOfMemory, complaint);
  return object;
}

}  // namespace ky::util::file
