// Taking what the host's data objects return. Where they should have delivered and did not, these
// throw as the host does when it fails, so that both cases take one way out.

#pragma once

#include "lum/osdep/Com.h"
#include "marshaller/export/ZelData.h"

namespace marshaller {

namespace zel = ky::zel;
using ky::lum::WideString;
using ky::lum::osdep::ComPtr;
using zel::ZelValueType;

template <typename T>
T* Delivered(T* result) {
  if (!result) throw zel::Exception(L"", E_POINTER);
  return result;
}

// Owns the reference that `object` came with.
template <typename T>
ComPtr<T> Take(T* object) {
  return ky::lum::osdep::Adopt(Delivered(object));
}

// Of a container or an instance.
inline ComPtr<zel::IZelNavigation> NavigationOf(IUnknown& object) {
  return Take(ky::lum::osdep::Query<zel::IZelNavigation>(object).Detach());
}

inline WideString FirstString(zel::IZelValues& values) {
  WideString text;
  values.GetString(text);
  return text;
}

// Calls `visit` with the array of `values`, which are of that `type`. False when they are no
// numbers.
template <typename Visitor>
bool VisitNumbers(zel::IZelValues& values, ZelValueType type, Visitor visit) {
  const auto visitIf = [&](ZelValueType match, auto getArray) {
    if (type == match) visit(Delivered((values.*getArray)()));
    return type == match;
  };
  return visitIf(ZelValueType::Int16, &zel::IZelValues::GetInt16Array) ||
         visitIf(ZelValueType::Int32, &zel::IZelValues::GetInt32Array) ||
         visitIf(ZelValueType::Int64, &zel::IZelValues::GetInt64Array) ||
         visitIf(ZelValueType::UInt8, &zel::IZelValues::GetUInt8Array) ||
         visitIf(ZelValueType::Float, &zel::IZelValues::GetFloatArray) ||
         visitIf(ZelValueType::Double, &zel::IZelValues::GetDoubleArray);
}

}  // namespace marshaller
