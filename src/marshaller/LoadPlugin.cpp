#include "marshaller/LoadPlugin.h"

#include "datacache/ToIntMsgVy.h"
#include "marshaller/Paths.h"

namespace marshaller {

using DataCache::cErrCodeVy;
using ky::korvex::PluginEntry;
using ky::lum::ErrorSite;

PluginEntry& LoadPlugin(DllHolder& library, const WideString& dllpath, const ErrorSite& loadSite,
                        const ErrorSite& entryPointSite) {
  if (!library.Load(ExpandPathPlaceholders(dllpath.c_str()).c_str())) {
    Raise(loadSite, cErrCodeVy::LoadFailed, L"Unable to load dll!");
  }
  PluginEntry* entry = nullptr;
  if (!library.GetProc(ky::korvex::kPluginEntryName, entry)) {
    Raise(entryPointSite, cErrCodeVy::LoadFailed, L"Entry point not found!");
  }
  return *entry;
}

}  // namespace marshaller
