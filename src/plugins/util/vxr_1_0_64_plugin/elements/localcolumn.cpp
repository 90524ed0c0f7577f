#include "plugins/util/vxr_1_0_64_plugin/elements/localcolumn.h"

namespace vxr_1_0_64 {

using namespace attributes;

namespace {

constexpr int16_t kAllValuesValid = 15;
constexpr int16_t kNotIndependent = 0;

}  // namespace

void I_localcolumn::GetValues(IZelAttributeDef& attribute, int64_t skip, uint32_t count,
                              ValueVector& out) {
  RequireGroup();
  const WideString name = NameOf(attribute);
  if (name.view() == kName) {
    Store(out, Channel().GetName());
  } else if (name.view() == kMeasurementQuantity) {
    GetRelation(entities::kChannel, Where().Id(), out);
  } else if (name.view() == kSubmatrix) {
    GetRelation(entities::kSubmatrix, Where().Id(), out);
  } else if (name.view() == kSequenceRepresentation) {
    Store(out, WideString(Representation()));
  } else if (name.view() == kGlobalFlag) {
    Store(out, kAllValuesValid);
  } else if (name.view() == kIndependent) {
    Store(out, kNotIndependent);
  } else if (name.view() == kValues) {
    const WideString entity = SequenceEntity();
    if (!entity.empty()) GetRelation(entity, Where().Id(), out);
  } else if (name.view() == kGenerationParameters) {
    const Scaling scaling = GetScaling();
    const double parameters[] = {scaling.offset, scaling.factor};
    if (scaling.applies) Store(out, DataType::Double, parameters, 2);
  } else if (name.view() == kFlags) {
    Channel().GetFlags(skip, count, out);
  }
}

uint64_t I_localcolumn::ValueCount(IZelAttributeDef& attribute) {
  const WideString name = NameOf(attribute);
  if (name.view() == kValues) return SequenceEntity().empty() ? 0 : 1;
  if (name.view() == kGenerationParameters) return GetScaling().applies ? 2 : 0;
  if (name.view() == kFlags) return Channel().GetFlagCount();
  return IsOneOf(name, kName, kMeasurementQuantity, kSubmatrix, kSequenceRepresentation,
                 kGlobalFlag, kIndependent);
}

void I_localcolumn::SetValues(const RangedValueArray& record) {
  RequireGroup();
  if (BaseNameOf(record.Source()).view() != kFlags) return;
  Channel().SetFlags(static_cast<uint32_t>(record.Skip()), record.Count(), record);
}

const wchar_t* I_localcolumn::Representation() const {
  if (Channel().IsImplicit()) return representations::kImplicitLinear;
  return GetScaling().applies ? representations::kRawLinear : representations::kExplicit;
}

}  // namespace vxr_1_0_64
