// The objects of the stand-in data plug-in.

#pragma once

#include "standins/plugin/PluginScript.h"

namespace standins {

// Each comes with one reference.
ky::korvex::IRoot* NewPluginRoot(PluginScript& script);
ky::korvex::IVxrMarshaller* NewPluginMarshaller(PluginScript& script);

}  // namespace standins
