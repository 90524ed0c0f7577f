#include "marshaller/export/AttributeReaders.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "marshaller/export/VariantArrays.h"

namespace marshaller {
namespace {

using ky::lum::osdep::MakeBstr;
using zel::IZelInstance;
using zel::IZelValues;
using zel::TimeValue;

// Sets `out` to what `read` makes of the attribute's values, or to what `fallback` gives where
// there are none or `read` makes nothing of them.
template <typename T, typename Read, typename Fallback>
HRESULT ReadAttribute(IZelInstance& instance, const wchar_t* name, T* out, Read read,
                      Fallback fallback) {
  const auto attribute = ky::lum::osdep::Adopt(instance.FindAttribute(name));
  std::optional<T> value;
  if (attribute && attribute->HasValue()) value = read(*Take(attribute->GetValues()).Get());
  *out = value ? *value : fallback();
  return value ? S_OK : S_FALSE;
}

BSTR FirstText(IZelValues& values) { return MakeBstr(FirstString(values).c_str()).release(); }

DATE FirstDate(IZelValues& values) {
  TimeValue time;
  values.GetDate(time);
  return time.ToOleDate();
}

// Nothing where a time value cannot hold the seconds: it stops at the ends of its range, and from
// 2^63 s on its calendar would count them from 1904, not from year 0.
std::optional<DATE> SecondsToOleDate(double secondsSinceYear0) {
  const TimeValue time(secondsSinceYear0);
  const bool held = time.Seconds() > INT64_MIN && time.Seconds() <= INT64_MAX - TimeValue::kEpoch;
  return held ? std::optional(time.ToOleDate()) : std::nullopt;
}

}  // namespace

HRESULT ReadStringAttribute(ComPtr<IZelInstance> instance, const wchar_t* name, BSTR* out) {
  FreeText(out);
  return ReadAttribute(*instance.Get(), name, out, FirstText,
                       [] { return MakeBstr(L"").release(); });
}

HRESULT ReadDateAttribute(ComPtr<IZelInstance> instance, const wchar_t* name, double* out) {
  return ReadAttribute(*instance.Get(), name, out, FirstDate, [] { return 0.0; });
}

HRESULT ReadDoubleAttribute(ComPtr<IZelInstance> instance, const wchar_t* name, double* out,
                            bool asTime) {
  const auto read = [asTime](IZelValues& values) -> std::optional<double> {
    const double number = values.GetDouble();
    // A NaN or an infinity is no time, and stays as it is.
    if (!asTime || !std::isfinite(number)) return number;
    return SecondsToOleDate(number);
  };
  return ReadAttribute(*instance.Get(), name, out, read,
                       [] { return std::numeric_limits<double>::quiet_NaN(); });
}

void ReadPropertyValue(IZelInstance& instance, const WideString& name, VARIANT* out) {
  const auto attribute = Take(instance.GetAttribute(name));
  const auto values = Take(attribute->GetValues());
  if (values->GetCount() == 0) return;
  const ZelValueType type = values->GetDataType();
  switch (type) {
    case ZelValueType::Int16:
      out->iVal = values->GetInt16();
      break;
    case ZelValueType::Int32:
      out->lVal = values->GetInt32();
      break;
    // The host has no getter of the first value for these two.
    case ZelValueType::Int64:
      out->llVal = *Delivered(values->GetInt64Array());
      break;
    case ZelValueType::UInt8:
      out->bVal = *Delivered(values->GetUInt8Array());
      break;
    case ZelValueType::Float:
      out->fltVal = values->GetFloat();
      break;
    case ZelValueType::Double:
      out->dblVal = values->GetDouble();
      break;
    case ZelValueType::String:
      out->bstrVal = FirstText(*values.Get());
      break;
    case ZelValueType::Time:
      out->date = FirstDate(*values.Get());
      break;
    default:
      return;
  }
  out->vt = VarTypeOf(type);
}

}  // namespace marshaller
