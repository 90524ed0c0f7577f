// How the stand-in marshallers read a tree: the first call that fails ends the walk, and the
// marshaller answers as that call did.

#pragma once

#include <cstdint>
#include <vector>

#include "lum/osdep/Com.h"

namespace standins {

using ky::lum::osdep::ComPtr;

struct WalkFailure {
  HRESULT result;
};

// Answers `result` when it is no failure.
inline HRESULT Check(HRESULT result) {
  if (FAILED(result)) throw WalkFailure{result};
  return result;
}

// S_OK when `walk` ends normally.
template <typename Walk>
HRESULT Walked(Walk walk) {
  try {
    walk();
    return S_OK;
  } catch (const WalkFailure& failure) {
    return failure.result;
  }
}

// The groups of a root or the channels of a group.
template <typename Parent, typename Child>
std::vector<ComPtr<Child>> Children(Parent& parent, HRESULT (Parent::*getCount)(uint32_t*),
                                    HRESULT (Parent::*getChild)(uint32_t, Child**)) {
  uint32_t count = 0;
  Check((parent.*getCount)(&count));
  std::vector<ComPtr<Child>> children(count);
  for (uint32_t i = 0; i < count; ++i) Check((parent.*getChild)(i, children[i].GetAddressOf()));
  return children;
}

}  // namespace standins
