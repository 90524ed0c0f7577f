// What the model needs from the module that links it, which defines these three.

#pragma once

#include "plugins/util/vxr_1_0_64_plugin/model/DataSource.h"

namespace vxr_1_0_64 {

// The data source of a new model; never null.
UniqueRootData CreateRootData();

// A new IExportInterface with one reference, or null.
void* CreateExportInterface();

// Stands where a module would make its IFileListProvider. The marshaller has none.
void* ReturnNull();

}  // namespace vxr_1_0_64
