/*
 * Turns a plug-in's VARIANTs into the host's arrays, and its property names into ones without most
 * punctuation. Both public conversions run the same template, Convert, which deals with empty and
 * refused kinds and passes the rest on as an array, a decimal or a plain scalar. The refusals come
 * before the first write, which is how NoData can promise an untouched target.
 */
#include "marshaller/VariantConversion.h"

#include <algorithm>
#include <utility>

#include "datacache/Store.h"
#include "plugins/util/vxr_1_0_64_plugin/host/WriteGuard.h"

namespace marshaller {
namespace {

using namespace DataCache;

// VT_INT and VT_UINT are missing here: ConvertScalar maps them itself, and an array whose VARIANT
// names one of them is refused.
constexpr std::pair<VARTYPE, DataType> kTypes[] = {
    {VT_I1, DataType::Int8},    {VT_UI1, DataType::UInt8},  {VT_I2, DataType::Int16},
    {VT_UI2, DataType::UInt16}, {VT_I4, DataType::Int32},   {VT_UI4, DataType::UInt32},
    {VT_I8, DataType::Int64},   {VT_UI8, DataType::UInt64}, {VT_R4, DataType::Float},
    {VT_R8, DataType::Double},  {VT_DATE, DataType::Time},  {VT_BSTR, DataType::String},
};

// The width of the plug-in's form of an element.
size_t SourceWidth(DataType type) {
  if (type == DataType::Time) return sizeof(DATE);
  if (type == DataType::String) return sizeof(BSTR);
  return static_cast<size_t>(DataTypeSize(type));
}

template <typename Array>
void StoreConverted(Array& out, DataType type, const void* source, int32_t count) {
  // An empty array of times or strings takes the last branch, where `source` may be null.
  if (count > 0 && type == DataType::Time) {
    const auto* dates = static_cast<const DATE*>(source);
    FillValues<TimeValue>(out, count,
                          [=](TimeValue& time, int32_t i) { time.SetOleDate(dates[i]); });
  } else if (count > 0 && type == DataType::String) {
    const auto* texts = static_cast<const BSTR*>(source);
    FillValues<WideString>(out, count, [=](WideString& text, int32_t i) { text = texts[i]; });
  } else {
    Store(out, type, source, count);
  }
}

// Pairs of element types that differ in name only: same width, same bits.
constexpr std::pair<VARTYPE, VARTYPE> kSameForm[] = {
    {VT_I4, VT_INT}, {VT_UI4, VT_UINT}, {VT_R8, VT_DATE}};

// VT_R8 matches VT_DATE in either order, but VT_I4 does not match VT_UI4, although both are 4
// bytes wide.
constexpr bool HaveSameForm(VARTYPE a, VARTYPE b) {
  if (a == b) return true;
  for (const auto& [x, y] : kSameForm) {
    if ((x == a && y == b) || (x == b && y == a)) return true;
  }
  return false;
}

// The elements are read as the VARIANT says. An array that states a type of its own must state one
// of the same form: an integer taken for a BSTR would be an address.
bool StatesAnotherForm(SAFEARRAY& array, VARTYPE vt) {
  VARTYPE held = VT_EMPTY;
  // If the call fails, the array passes, and the width check in ConvertArray is all that vouches
  // for its elements.
  return SUCCEEDED(SafeArrayGetVartype(&array, &held)) && !HaveSameForm(held, vt);
}

template <typename Array>
bool ConvertArray(SAFEARRAY* array, VARTYPE vt, Array& out) {
  const DataType type = MapVarType(vt);
  if (type == DataType::Unknown || !array) return false;
  // A VT_I4 array with 8-byte elements stops here, since the copy would step through it at the
  // wrong width.
  if (array->cDims != 1 || array->cbElements != SourceWidth(type)) return false;
  if (StatesAnotherForm(*array, vt)) return false;
  const ULONG count = array->rgsabound[0].cElements;
  // 2^31 elements or more would turn negative in the cast below. Null data is accepted only for an
  // empty array.
  if (count > INT32_MAX || (count > 0 && !array->pvData)) return false;
  StoreConverted(out, type, array->pvData, static_cast<int32_t>(count));
  return true;
}

// Plug-ins use plain decimals for unsigned 64-bit integers.
template <typename Array>
bool ConvertDecimal(DECIMAL decimal, Array& out) {
  // No sign, no decimal places and nothing above 64 bits: 5 is stored as the integer 5, while -5
  // and 0.5 go on to become doubles.
  if (decimal.signscale == 0 && decimal.Hi32 == 0) {
    Store(out, uint64_t{decimal.Lo64});
    return true;
  }
  double number = 0;
  if (FAILED(VarR8FromDec(&decimal, &number))) return false;
  Store(out, number);
  return true;
}

template <typename Array>
bool ConvertScalar(const VARIANT& value, VARTYPE vt, Array& out) {
  // Comes first because a DECIMAL lies over the whole VARIANT, with `vt` in its reserved first
  // word, and so does not start where the other values do.
  if (vt == VT_DECIMAL) return ConvertDecimal(value.decVal, out);
  const DataType type = vt == VT_INT    ? DataType::Int32
                        : vt == VT_UINT ? DataType::UInt32
                                        : MapVarType(vt);
  if (type == DataType::Unknown) return false;
  // All of these start where the VARIANT's union does.
  StoreConverted(out, type, &value.llVal, 1);
  return true;
}

template <typename Array>
cErrCodeVy Convert(const VARIANT& value, Array& out) {
  const VARTYPE vt = value.vt & VT_TYPEMASK;
  if (vt == VT_EMPTY) {  // whatever the flags say, there is nothing to read
    out.Release();
    return cErrCodeVy::Ok;
  }
  // With VT_BYREF the union holds an address, which must not be read as the value itself.
  if (value.vt & (VT_BYREF | VT_VECTOR)) return cErrCodeVy::NoData;
  const bool converted =
      value.vt & VT_ARRAY ? ConvertArray(value.parray, vt, out) : ConvertScalar(value, vt, out);
  return converted ? cErrCodeVy::Ok : cErrCodeVy::NoData;
}

// The gaps between the ranges keep digits, letters, underscore and backquote; the tilde and
// everything beyond ASCII stay too. "Speed [km/h]" becomes "Speed__km_h_".
constexpr bool IsUnsafe(wchar_t unit) {
  return unit <= L'/' || (unit >= L':' && unit <= L'@') || (unit >= L'[' && unit <= L'^') ||
         (unit >= L'{' && unit <= L'}');
}

}  // namespace

DataType MapVarType(VARTYPE type) {
  for (const auto& [varType, dataType] : kTypes) {
    if (varType == type) return dataType;
  }
  return DataType::Unknown;
}

cErrCodeVy VariantToArray(const VARIANT& value, ValueVector& out) { return Convert(value, out); }

cErrCodeVy VariantToPropertyValue(const VARIANT& value, ValueArray& out) {
  return Convert(value, out);
}

bool SanitizePropertyName(WideString& name) {
  // Has to be asked before the replacement, which leaves nothing to find. Different names can end
  // up equal: "a b" and "a-b" both give "a_b".
  const bool unsafe = std::any_of(name.begin(), name.end(), IsUnsafe);
  std::replace_if(name.begin(), name.end(), IsUnsafe, L'_');
  return unsafe;
}

}  // namespace marshaller
