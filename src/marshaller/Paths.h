// From the path in a configuration to one that Windows can load.

#pragma once

#include <string>

#include "lum/StringBase.h"

namespace marshaller {

using ky::lum::WideString;

// The full path, with the host's directories in the place of @ZELPLUGINDIREX@ and @ZELBINDIR@. A
// placeholder whose directory is not in the registry stays.
std::wstring ExpandPathPlaceholders(const wchar_t* path);

// Empty when Windows cannot make sense of `path`.
std::wstring GetFullPath(const wchar_t* path);

// `directory` gets the drive too, and `name` the extension. Either may be null.
void SplitDirAndName(const WideString& path, WideString* directory, WideString* name);

}  // namespace marshaller
