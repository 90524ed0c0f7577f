// Writing out the values that an implicit column stands for.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/model/HostTypes.h"

namespace vxr_1_0_64 {

// `out` becomes `n` values in the type of `parameters`, which are a start and, unless the values
// are constant, an increment. Integers wrap. Parameters that are neither numbers nor times are
// copied as they are, and without any nothing happens.
void GenerateValues(int32_t n, const ValueArray& parameters, ValueArray& out);

}  // namespace vxr_1_0_64
