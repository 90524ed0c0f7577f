#include "plugins/util/vxr_1_0_64_plugin/GenerateValues.h"

#include <concepts>
#include <span>

#include "plugins/util/vxr_1_0_64_plugin/host/WriteGuard.h"

namespace vxr_1_0_64 {
namespace {

using DataCache::FillValues;
using DataCache::TimeValue;

template <typename T>
void GenerateLinearValues(int32_t n, std::span<const T> parameters, ValueArray& out) {
  using Arithmetic = std::conditional_t<std::integral<T>, uint64_t, T>;
  const auto start = static_cast<Arithmetic>(parameters[0]);
  const auto increment = static_cast<Arithmetic>(parameters.size() > 1 ? parameters[1] : T{});
  FillValues<T>(out, n, [=](T& value, int32_t i) {
    value = static_cast<T>(static_cast<Arithmetic>(i) * increment + start);
  });
}

void GenerateLinearTimeValues(int32_t n, std::span<const TimeValue> parameters, ValueArray& out) {
  const double start = parameters[0].ToDouble();
  const double increment = parameters.size() > 1 ? parameters[1].ToDouble() : 0.0;
  FillValues<TimeValue>(
      out, n, [=](TimeValue& value, int32_t i) { value = TimeValue(i * increment + start); });
}

}  // namespace

void GenerateValues(int32_t n, const ValueArray& parameters, ValueArray& out) {
  if (parameters.Count() == 0) return;
  if (parameters.Type() == DataType::Time) {
    return GenerateLinearTimeValues(n, parameters.Span<TimeValue>(), out);
  }
  const auto generate = [&]<typename T>(T) { GenerateLinearValues(n, parameters.Span<T>(), out); };
  if (!VisitNumberType(parameters.Type(), generate)) StoreCopy(out, parameters);
}

}  // namespace vxr_1_0_64
