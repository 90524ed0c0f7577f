#include "datacache/DataType.h"

#include <string_view>
#include <utility>

namespace DataCache {
namespace {

using enum DataType;

struct Traits {
  DataType type;
  int32_t size;
  DataType sequenceKind;
  std::wstring_view name;
  std::wstring_view stem;  // of the names of its sequence and attribute elements
};

constexpr std::wstring_view kNoName = L"DT_UNKNOWN";

constexpr Traits kTraits[] = {
    {Unknown, 0, Unknown, kNoName, L""},
    {UInt8, 1, UInt8, L"DT_BYTE", L"byte"},
    {Int16, 2, Int16, L"DT_SHORT", L"short"},
    {Int32, 4, Int32, L"DT_LONG", L"long"},
    {Int64, 8, Double, L"DT_LONGLONG", L""},
    {Float, 4, Float, L"DT_FLOAT", L"float"},
    {Double, 8, Double, L"DT_DOUBLE", L"double"},
    {Time, 16, Time, L"DT_DATE", L"time"},
    {String, 24, String, L"DT_STRING", L"string"},
    {Id, 8, Id, kNoName, L""},
    {Blob, 0, Blob, L"DT_BLOB", L""},
    {UInt64, 8, Double, kNoName, L""},
    {UInt32, 4, Double, kNoName, L""},
    {UInt16, 2, Double, kNoName, L""},
    {Int8, 1, Int16, kNoName, L""},
};

// Read, but never written.
constexpr std::pair<std::wstring_view, DataType> kOtherNames[] = {
    {L"DT_BOOLEAN", Int16}, {L"DT_COMPLEX", Float}, {L"DT_DCOMPLEX", Double},
    {L"DT_ID", Id},         {L"DT_BYTESTR", UInt8}, {L"DT_EXTERNALREFERENCE", String},
    {L"DT_ENUM", String},
};

constexpr wchar_t kSequenceSuffix[] = L"_sequence";
constexpr wchar_t kAttributeSuffix[] = L"_attribute";

Traits TraitsOf(DataType type) {
  const auto code = static_cast<uint32_t>(type);
  return code < std::size(kTraits) ? kTraits[code] : Traits{type, 0, type, kNoName, L""};
}

WideString ElementName(DataType type, const wchar_t* suffix) {
  const WideString stem(TraitsOf(type).stem);
  return stem.empty() ? stem : stem + suffix;
}

}  // namespace

int32_t DataTypeSize(DataType type) { return TraitsOf(type).size; }

WideString DataTypeName(DataType type) { return WideString(TraitsOf(type).name); }

DataType DataTypeFromName(const WideString& name) {
  for (const Traits& traits : kTraits) {
    if (name.view() == traits.name) return traits.type;
  }
  for (const auto& [otherName, type] : kOtherNames) {
    if (name.view() == otherName) return type;
  }
  return Unknown;
}

DataType DataTypeSequenceKind(DataType type) { return TraitsOf(type).sequenceKind; }

WideString DataTypeSequenceName(DataType type) {
  return ElementName(DataTypeSequenceKind(type), kSequenceSuffix);
}

WideString DataTypeAttributeName(DataType type) { return ElementName(type, kAttributeSuffix); }

DataType DataTypeFromAttributeName(const wchar_t* name) {
  for (const Traits& traits : kTraits) {
    if (DataTypeAttributeName(traits.type).view() == ky::lum::ViewOf(name)) return traits.type;
  }
  return Unknown;
}

}  // namespace DataCache
