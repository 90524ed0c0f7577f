#include "marshaller/ToChannelData.h"

#include "marshaller/ToGroupData.h"

namespace marshaller {
namespace {

using DataCache::TimeValue;
using DataCache::ValueVector;
using korvex::IChannel;

template <typename T>
T Ask(const ComPtr<IChannel>& channel, HRESULT (IChannel::*get)(T*), cErrCodeVy failure) {
  T answer = 0;
  Check((channel.Get()->*get)(&answer), failure);
  return answer;
}

void ReadRange(const ComPtr<IChannel>& channel, decltype(&IChannel::GetValues) get, int64_t skip,
               uint32_t count, ValueVector& out) {
  UniqueVariant values;
  Check((channel.Get()->*get)(static_cast<uint64_t>(skip), count, &values), cErrCodeVy::Failed);
  const cErrCodeVy result = VariantToArray(values, out);
  if (result != cErrCodeVy::Ok) throw result;
}

// The host takes the limits of a time channel as seconds since year 0.
void ReadLimit(IChannel& channel, HRESULT (IChannel::*get)(double*), ValueArray& out) {
  double limit = 0.0;
  if (!HasValue((channel.*get)(&limit))) return;

  // A type that cannot be had raises, rather than pass a date off as a number.
  VARTYPE type = VT_EMPTY;
  if (HasValue(channel.GetDataType(&type)) && type == VT_DATE) {
    TimeValue time;
    time.SetOleDate(limit);
    if (time == TimeValue::Unset()) return;  // which has no seconds to give
    limit = time.ToDouble();
  }
  Store(out, limit);
}

}  // namespace

ComPtr<IChannel> ToChannelData::GetKorvexChannel() {
  ComPtr<IChannel> channel;
  group_.GetKorvexGroup()->GetChannel(channelIndex_, channel.GetAddressOf());
  if (!channel) throw cErrCodeVy::NoSource;
  return channel;
}

void ToChannelData::GetProperty(const WideString& name, ValueArray& out) {
  const ComPtr<IChannel> owner = GetKorvexChannel();
  IChannel& channel = *owner.Get();
  if (name.view() == L"description") {
    ReadTextProperty(channel, &IChannel::GetDescription, out);
  } else if (name.view() == L"unit_string") {
    ReadTextProperty(channel, &IChannel::GetUnit, out);
  } else if (name.view() == L"minimum") {
    ReadLimit(channel, &IChannel::GetMinimum, out);
  } else if (name.view() == L"maximum") {
    ReadLimit(channel, &IChannel::GetMaximum, out);
  }
}

uint64_t ToChannelData::GetValueCount() {
  return Ask(GetKorvexChannel(), &IChannel::GetValueCount, cErrCodeVy::Failed);
}

bool ToChannelData::IsImplicit() {
  return Ask(GetKorvexChannel(), &IChannel::IsImplicit, cErrCodeVy::PropertyUnreadable) != 0;
}

DataCache::DataType ToChannelData::GetDataType() {
  return MapVarType(Ask(GetKorvexChannel(), &IChannel::GetDataType, cErrCodeVy::Failed));
}

void ToChannelData::GetValues(int64_t skip, uint32_t count, ValueVector& out) {
  ReadRange(GetKorvexChannel(), &IChannel::GetValues, skip, count, out);
}

uint64_t ToChannelData::GetFlagCount() {
  return Ask(GetKorvexChannel(), &IChannel::GetFlagCount, cErrCodeVy::ChannelInfoUnreadable);
}

void ToChannelData::GetFlags(int64_t skip, uint32_t count, ValueVector& out) {
  ReadRange(GetKorvexChannel(), &IChannel::GetFlags, skip, count, out);
}

bool ToChannelData::GetLinearScaling(double& offset, double& factor) {
  uint32_t kind = 0;
  Check(GetKorvexChannel()->GetScaling(&kind, &offset, &factor), cErrCodeVy::ChannelInfoUnreadable);
  return kind != 0;
}

}  // namespace marshaller
