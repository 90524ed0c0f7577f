// The type code that every value carries between host, model and data source.

#pragma once

#include <cstdint>

#include "lum/StringBase.h"

namespace DataCache {

using ky::lum::WideString;

// The functions below take any other number as well, and treat it as a type without elements.
enum class DataType : uint32_t {
  Unknown = 0,
  UInt8 = 1,
  Int16 = 2,
  Int32 = 3,
  Int64 = 4,
  Float = 5,
  Double = 6,
  Time = 7,    // TimeValue
  String = 8,  // WideString, the object itself
  Id = 9,      // IUnknown*: an instance handle
  Blob = 10,
  UInt64 = 11,
  UInt32 = 12,
  UInt16 = 13,
  Int8 = 14,
};

// The bytes of one element; 0 for a type whose elements cannot be copied.
int32_t DataTypeSize(DataType type);

// "DT_DOUBLE" and the like. Some types have no name of their own and some have several, so these
// two are not each other's inverse. Names are matched exactly.
WideString DataTypeName(DataType type);
DataType DataTypeFromName(const WideString& name);

// The type of the sequence that presents values of `type`, and that sequence's name if it has one.
DataType DataTypeSequenceKind(DataType type);
WideString DataTypeSequenceName(DataType type);

// "double_attribute" and the like; empty or Unknown where there is none. `name` may be null.
WideString DataTypeAttributeName(DataType type);
DataType DataTypeFromAttributeName(const wchar_t* name);

}  // namespace DataCache
