// Names in the temporary folder that belong to one test alone.

#pragma once

#include <objbase.h>

#include <filesystem>
#include <string>

namespace standins {

// The temporary folder, `stem`, a number of this call's own, and `extension`. A process id would
// not do: Windows gives the ids out again, and a run that was stopped leaves its files behind.
inline std::filesystem::path UniqueTempPath(const std::wstring& stem,
                                            const std::wstring& extension = L"") {
  GUID id;
  CoCreateGuid(&id);
  return std::filesystem::temp_directory_path() /
         (stem + std::to_wstring(id.Data1) + L'-' + std::to_wstring(id.Data2) + extension);
}

}  // namespace standins
