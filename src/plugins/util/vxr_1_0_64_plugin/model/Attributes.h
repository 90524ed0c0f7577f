// Reading an instance by the names of its attributes. An attribute that the host's model does not
// define has no values.

#pragma once

#include <vector>

#include "plugins/util/vxr_1_0_64_plugin/model/InstElem.h"

namespace vxr_1_0_64 {

// `out` becomes all the values.
void GetAttributeValues(InstElem& instance, const WideString& name, ValueVector& out);
void GetAttributeValues(InstElem& instance, const WideString& name, ValueArray& out);

// Empty when the instance has none.
WideString GetInstanceName(InstElem& instance);

// Null handles in a relation count for nothing. Values that are no handles throw TypeMismatch.
InstElem* GetRelatedInstance(InstElem& instance, const WideString& relation);
std::vector<InstElem*> GetRelatedInstances(InstElem& instance, const WideString& relation);

}  // namespace vxr_1_0_64
