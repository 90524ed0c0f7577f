// The two functions that vxr_marshaller.dll exports.
//
// Both report a failure in `record`. On success ZEL_130_WKB leaves it as it came.

#pragma once

#include <cstdint>

#include "datacache/ToIntMsgVy.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IZelHostContext.h"

namespace marshaller {

inline constexpr int16_t kStartPhase = 0;
inline constexpr int16_t kEndPhase = 1;

// ZEL_130_DriverInit, which the host calls before its first and after its last use of the library.
using DriverInitEntry = void(uint64_t ignored, int16_t phase, DataCache::ToIntMsgVy* record);

// ZEL_130_WKB, which makes a new IInterface or IExportInterface. The first `context` that is not
// null is kept, with a reference, until the library is unloaded.
using GetInterfaceEntry = void(DataCache::IZelHostContext* context, uint64_t ignored,
                               const GUID* iid, void** out, DataCache::ToIntMsgVy* record);

}  // namespace marshaller
