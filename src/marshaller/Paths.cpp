#include "marshaller/Paths.h"

#include "lum/TextUtilities.h"
#include "marshaller/Registry.h"

namespace marshaller {

std::wstring ExpandPathPlaceholders(const wchar_t* path) {
  constexpr const wchar_t* kPlaceholders[][2] = {{L"@ZELPLUGINDIREX@", kPluginDirValue},
                                                 {L"@ZELBINDIR@", kBinDirValue}};
  std::wstring expanded(path);
  for (const auto& [placeholder, valueName] : kPlaceholders) {
    if (expanded.find(placeholder) == expanded.npos) continue;
    const std::wstring directory = ReadMachineRegistryString(kHostKey, valueName);
    if (!directory.empty()) ky::lum::ReplaceAllInPlace(expanded, placeholder, directory);
  }
  return GetFullPath(expanded.c_str());
}

std::wstring GetFullPath(const wchar_t* path) {
  std::wstring full(1024, L'\0');
  const auto ask = [&] {
    return GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
  };
  size_t length = ask();
  if (length >= full.size()) {
    full.resize(length + 1);
    length = ask();
  }
  full.resize(length < full.size() ? length : 0);
  return full;
}

void SplitDirAndName(const WideString& path, WideString* directory, WideString* name) {
  WideString drive, folders, stem, extension;
  SplitPath(path, drive, folders, stem, extension);
  if (directory) *directory = drive + folders;
  if (name) *name = stem + extension;
}

}  // namespace marshaller
