/*
 * Answers a plug-in's questions about one channel from the host's data. Values and flags come from
 * two sources that are looked up on first use and then kept, without a lock, as a tree serves one
 * thread at a time. ReadValues turns a range of either into a VARIANT, while the scaling and the
 * implicit form are read from the host at every call.
 */
#include "marshaller/export/IChannelImpl.h"

namespace marshaller {
namespace {

constexpr uint16_t kSequenceKind = 2;
constexpr wchar_t kRepresentationPath[] = L"local_columns[0].sequence_representation";
constexpr wchar_t kParametersPath[] = L"local_columns[0].generation_parameters";

}  // namespace

HRESULT IChannelImpl::GetValueCount(uint64_t* out) {
  return Serve([&] { *out = GetValueSource().GetCount(); });
}

HRESULT IChannelImpl::GetDataType(VARTYPE* out) {
  return Serve([&] {
    *out = VarTypeOf(GetValueSource().GetDataType());
    // A type that has no VARTYPE fails, with VT_EMPTY left in `out`.
    return *out == VT_EMPTY ? E_FAIL : S_OK;
  });
}

HRESULT IChannelImpl::GetValues(uint64_t start, uint32_t count, VARIANT* out) {
  return Serve([&] { return ReadValues(GetValueSource(), start, count, out); });
}

HRESULT IChannelImpl::IsImplicit(uint32_t* out) {
  *out = 0;
  return Serve([&] { *out = HasRepresentation(L"implicit_linear"); });
}

HRESULT IChannelImpl::GetScaling(uint32_t* kind, double* offset, double* factor) {
  *kind = 0;
  return Serve([&] {
    // Another representation is still a success, with kind 0 and both numbers untouched.
    if (!HasRepresentation(L"raw_linear")) return;
    // Without two numbers, the scaling that changes nothing.
    double foundOffset = 0, foundFactor = 1;
    const auto parameters = Take(GetNavigation()->GetValuesByPath(kParametersPath));
    // Parameters 10 and 0.5 give offset 10 and factor 0.5. A single parameter, or two texts, which
    // VisitNumbers passes over, leave 0 and 1.
    if (parameters->GetCount() >= 2) {
      VisitNumbers(*parameters.Get(), parameters->GetDataType(), [&](const auto* numbers) {
        foundOffset = static_cast<double>(numbers[0]);
        foundFactor = static_cast<double>(numbers[1]);
      });
    }
    // Last, so that a failure leaves the kind 0 and the numbers as they came.
    *offset = foundOffset;
    *factor = foundFactor;
    *kind = 1;
  });
}

HRESULT IChannelImpl::GetFlagCount(uint64_t* out) {
  return Serve([&] {
    // Null means that the channel has no flags, which is a count of 0 and no failure.
    zel::IZelAttribute* source = GetFlagSource();
    *out = source ? source->GetCount() : 0;
  });
}

HRESULT IChannelImpl::GetFlags(uint64_t start, uint32_t count, VARIANT* out) {
  return Serve([&] {
    if (zel::IZelAttribute* source = GetFlagSource()) return ReadValues(*source, start, count, out);
    EmptyVariant(out);
    return S_OK;
  });
}

HRESULT IChannelImpl::ReadValues(zel::IZelAttribute& source, uint64_t start, uint32_t count,
                                 VARIANT* target) {
  const auto range = Take(source.GetValueRange(start, count));
  // The array is sized by what the host delivered, not by `count`. An empty range is a success
  // with an empty VARIANT.
  const uint32_t n = range->GetCount();
  if (n == 0) {
    EmptyVariant(target);
    return S_OK;
  }
  const ZelValueType type = range->GetDataType();
  if (type == ZelValueType::String) {
    return PutStringArray(Delivered(range->GetStringArray()), n, target);
  }
  if (type == ZelValueType::Time) return PutDateArray(Delivered(range->GetDateArray()), n, target);

  // Stands only if VisitNumbers finds no numeric type; the target is then emptied as well.
  HRESULT result = E_FAIL;
  const auto put = [&](const auto* numbers) {
    result = PutValueArray(VarTypeOf(type), numbers, n, target);
  };
  if (!VisitNumbers(*range.Get(), type, put)) EmptyVariant(target);
  return result;
}

HRESULT IChannelImpl::ServeLimit(const wchar_t* attribute, double* out) {
  return Serve([&] {
    // The limits of a time channel are seconds since year 0 and have to become OLE dates, the form
    // in which ReadValues gives its values.
    const bool asTime = GetValueSource().GetDataType() == ZelValueType::Time;
    return ReadDoubleAttribute(Instance(), attribute, out, asTime);
  });
}

bool IChannelImpl::HasRepresentation(std::wstring_view name) const {
  const auto values = Take(GetNavigation()->GetValuesByPath(kRepresentationPath));
  // No value, or more than one, counts as a different representation. The temporary text outlives
  // the comparison of its view.
  return values->GetCount() == 1 && FirstString(*values.Get()).view() == name;
}

zel::IZelAttribute& IChannelImpl::GetValueSource() {
  if (!valueSource_) {
    const auto measurement = Take(GetNavigation()->GetRelated(L"measurement"));
    const auto sequence = Take(measurement->GetSequence(kSequenceKind));
    // Stored only once the whole chain has succeeded, so after a failure the next call starts
    // again from the measurement.
    valueSource_ = Take(sequence->GetChannelValues(*Instance().Get()));
  }
  return *valueSource_.Get();
}

zel::IZelAttribute* IChannelImpl::GetFlagSource() {
  if (!flagSource_) {
    const auto columns = GetRelatedList(L"local_columns");
    // Without exactly one local column there is no flag source. Nothing is kept then, so the next
    // call asks the host again. A single column that delivers no flags attribute throws instead.
    if (columns->GetCount() != 1) return nullptr;
    flagSource_ = Take(Take(columns->GetItem(0))->GetAttribute(L"flags"));
  }
  return flagSource_.Get();
}

}  // namespace marshaller
