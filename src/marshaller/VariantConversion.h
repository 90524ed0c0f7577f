// From a plug-in's types, values and names to the host's.

#pragma once

#include "datacache/ValueVector.h"
#include "marshaller/Korvex.h"

namespace marshaller {

// Unknown for a type that no array of values can have.
DataCache::DataType MapVarType(VARTYPE type);

// `out` becomes the scalar or the one-dimensional array in `value`; a VT_EMPTY, whatever its flags,
// empties it. Gives NoData, and leaves `out` alone, for a kind of value that the host has no type
// for and for an array whose elements are not of the form that its VARTYPE says. Throws
// OutOfMemory.
DataCache::cErrCodeVy VariantToArray(const VARIANT& value, DataCache::ValueVector& out);
DataCache::cErrCodeVy VariantToPropertyValue(const VARIANT& value, DataCache::ValueArray& out);

// Puts underscores in the place of blanks, control characters and most ASCII punctuation. True when
// there were any.
bool SanitizePropertyName(DataCache::WideString& name);

}  // namespace marshaller
