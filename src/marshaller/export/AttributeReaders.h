// The first value of a host's attribute, in the form that a plug-in wants.
//
// A BSTR that `out` points to on the way in is freed, so it must be a real one or null.
// The host's exceptions pass through, and a BSTR that cannot be made is a std::bad_alloc.

#pragma once

#include <utility>

#include "lum/osdep/Owners.h"
#include "marshaller/export/HostCalls.h"

namespace marshaller {

// S_FALSE when the attribute is missing or has no value. `out` is then an empty text, 0 and a NaN.
HRESULT ReadStringAttribute(ComPtr<zel::IZelInstance> instance, const wchar_t* name, BSTR* out);
HRESULT ReadDateAttribute(ComPtr<zel::IZelInstance> instance, const wchar_t* name, double* out);
// With `asTime`, a finite number is seconds since year 0 and comes out as an OLE date; a NaN or an
// infinity comes out as it is. Seconds that a time value cannot hold, from about 2^63 either way,
// are no value.
HRESULT ReadDoubleAttribute(ComPtr<zel::IZelInstance> instance, const wchar_t* name, double* out,
                            bool asTime);

// Fills an empty `out` with the first value. It stays empty when there is none, or when its type
// cannot be exported.
void ReadPropertyValue(zel::IZelInstance& instance, const WideString& name, VARIANT* out);

inline void FreeText(BSTR* text) { SysFreeString(std::exchange(*text, nullptr)); }

}  // namespace marshaller
