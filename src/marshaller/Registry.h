// The host's directories, which its installer leaves in the registry.

#pragma once

#include <windows.h>

#include <string>

namespace marshaller {

// Under HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kHostKey[] = L"Software\\Korrinth\\Common\\ZEL";
inline constexpr wchar_t kBinDirValue[] = L"binDir";
inline constexpr wchar_t kPluginDirValue[] = L"pluginDirEx";

// Empty when the value cannot be read or has more than 1999 characters.
std::wstring ReadRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* valueName,
                                REGSAM extraAccess = 0);

inline std::wstring ReadMachineRegistryString(const wchar_t* subKey, const wchar_t* valueName) {
  return ReadRegistryString(HKEY_LOCAL_MACHINE, subKey, valueName);
}

}  // namespace marshaller
