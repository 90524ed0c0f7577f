// Copies of the host's values as SAFEARRAYs: one dimension, counted from 0.

#pragma once

#include <algorithm>
#include <cstdint>

#include "lum/osdep/Owners.h"
#include "marshaller/export/ZelData.h"

namespace marshaller {

// VT_EMPTY for a type that cannot be exported.
VARTYPE VarTypeOf(ky::zel::ZelValueType type);

inline void TimeToOleDate(const DataCache::TimeValue& time, double* out) {
  *out = time.ToOleDate();
}

// Frees what `target` holds, and leaves it empty even where that cannot be freed.
void EmptyVariant(VARIANT* target);

// The array in `target` with its old elements if it has just this type and shape, or else a new one
// in its place. Null, with `target` empty, when that cannot be made.
SAFEARRAY* PrepareVariantArray(VARTYPE vt, uint32_t count, VARIANT* target);

// All three answer S_OK, or E_OUTOFMEMORY with `target` empty. `T` must be the element type of
// `vt`, and a string ends at its first NUL.
template <typename T>
HRESULT PutValueArray(VARTYPE vt, const T* values, uint32_t count, VARIANT* target) {
  SAFEARRAY* array = PrepareVariantArray(vt, count, target);
  if (!array) return E_OUTOFMEMORY;
  std::copy_n(values, count, static_cast<T*>(array->pvData));
  return S_OK;
}
HRESULT PutStringArray(const ky::lum::WideString* values, uint32_t count, VARIANT* target);
HRESULT PutDateArray(const DataCache::TimeValue* values, uint32_t count, VARIANT* target);

}  // namespace marshaller
