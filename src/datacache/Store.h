// Assignments to a ValueArray or ValueVector that throw OutOfMemory when the values did not arrive,
// so that a lack of memory never passes for a lack of values.

#pragma once

#include <cstdint>

#include "datacache/Elements.h"

namespace DataCache {

template <typename Array>
void Store(Array& out, DataType type, const void* values, int32_t count) {
  out.Assign(type, values, count);
  if (out.Count() < count && DataTypeSize(type) != 0) throw cErrCodeVy::OutOfMemory;
}

template <typename Array, Element T>
void Store(Array& out, const T& value) {
  Store(out, kDataTypeOf<T>, &value, 1);
}

template <typename Array, typename Source>
void StoreCopy(Array& out, const Source& values) {
  Store(out, values.Type(), values.Data(), values.Count());
}

}  // namespace DataCache
