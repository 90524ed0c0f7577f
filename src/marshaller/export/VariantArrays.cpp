#include "marshaller/export/VariantArrays.h"

namespace marshaller {
namespace {

using ky::zel::ZelValueType;

constexpr struct {
  ZelValueType type;
  VARTYPE vt;
  uint32_t width;
} kElements[] = {
    {ZelValueType::Int16, VT_I2, sizeof(int16_t)}, {ZelValueType::Int32, VT_I4, sizeof(int32_t)},
    {ZelValueType::Int64, VT_I8, sizeof(int64_t)}, {ZelValueType::UInt8, VT_UI1, sizeof(uint8_t)},
    {ZelValueType::Float, VT_R4, sizeof(float)},   {ZelValueType::Double, VT_R8, sizeof(double)},
    {ZelValueType::String, VT_BSTR, sizeof(BSTR)}, {ZelValueType::Time, VT_DATE, sizeof(DATE)},
};

uint32_t WidthOf(VARTYPE vt) {
  for (const auto& element : kElements) {
    if (element.vt == vt) return element.width;
  }
  return 0;
}

// The elements are written straight into the array, so the array itself has to be of `vt`, not
// only the VARIANT that holds it.
bool HoldsArray(const VARIANT& target, VARTYPE vt, uint32_t count) {
  if (target.vt != (VT_ARRAY | vt) || !target.parray) return false;
  SAFEARRAY& array = *target.parray;
  VARTYPE held = VT_EMPTY;
  return array.pvData && array.cDims == 1 && array.rgsabound[0].cElements == count &&
         array.rgsabound[0].lLbound == 0 && array.cbElements == WidthOf(vt) &&
         SUCCEEDED(SafeArrayGetVartype(&array, &held)) && held == vt;
}

// A SAFEARRAY's indices are signed, and its size with its header is reckoned in 32 bits. Under Wine
// a size beyond that wraps around and gives a block that is too small.
bool FitsInArray(VARTYPE vt, uint32_t count) {
  constexpr uint32_t kMaxBytes = UINT32_MAX - 1024;
  const uint32_t width = WidthOf(vt);
  return count <= INT32_MAX && (width == 0 || count <= kMaxBytes / width);
}

}  // namespace

VARTYPE VarTypeOf(ZelValueType type) {
  for (const auto& element : kElements) {
    if (element.type == type) return element.vt;
  }
  return VT_EMPTY;
}

void EmptyVariant(VARIANT* target) {
  VariantClear(target);
  target->vt = VT_EMPTY;
}

SAFEARRAY* PrepareVariantArray(VARTYPE vt, uint32_t count, VARIANT* target) {
  if (HoldsArray(*target, vt, count)) return target->parray;
  EmptyVariant(target);
  target->parray = FitsInArray(vt, count) ? SafeArrayCreateVector(vt, 0, count) : nullptr;
  if (target->parray) target->vt = VT_ARRAY | vt;
  return target->parray;
}

HRESULT PutStringArray(const ky::lum::WideString* values, uint32_t count, VARIANT* target) {
  SAFEARRAY* array = PrepareVariantArray(VT_BSTR, count, target);
  if (!array) return E_OUTOFMEMORY;
  auto* texts = static_cast<BSTR*>(array->pvData);
  for (uint32_t i = 0; i < count; ++i) {
    SysFreeString(texts[i]);
    texts[i] = SysAllocString(values[i].c_str());
    if (!texts[i]) {
      EmptyVariant(target);
      return E_OUTOFMEMORY;
    }
  }
  return S_OK;
}

HRESULT PutDateArray(const DataCache::TimeValue* values, uint32_t count, VARIANT* target) {
  SAFEARRAY* array = PrepareVariantArray(VT_DATE, count, target);
  if (!array) return E_OUTOFMEMORY;
  auto* dates = static_cast<DATE*>(array->pvData);
  for (uint32_t i = 0; i < count; ++i) TimeToOleDate(values[i], dates + i);
  return S_OK;
}

}  // namespace marshaller
