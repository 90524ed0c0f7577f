// The first step of an import and of an export: from a configured path to a plug-in's entry point.

#pragma once

#include "lum/ErrorSite.h"
#include "lum/StringBase.h"
#include "marshaller/DllHolder.h"
#include "marshaller/Korvex.h"

namespace marshaller {

// The entry point is good while `library` holds the plug-in. Throws a LoadFailed message from the
// site of the step that went wrong.
ky::korvex::PluginEntry& LoadPlugin(DllHolder& library, const ky::lum::WideString& dllpath,
                                    const ky::lum::ErrorSite& loadSite,
                                    const ky::lum::ErrorSite& entryPointSite);

}  // namespace marshaller
