// The tables of a loaded module.

#pragma once

#include <windows.h>

namespace standins {

template <typename T>
T* InModule(HMODULE module, size_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

// `directory` is an IMAGE_DIRECTORY_ENTRY_ constant.
template <typename Entry>
const Entry* ModuleTable(HMODULE module, int directory) {
  const auto headersAt = static_cast<size_t>(InModule<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  const auto& headers = InModule<IMAGE_NT_HEADERS>(module, headersAt)->OptionalHeader;
  return InModule<Entry>(module, headers.DataDirectory[directory].VirtualAddress);
}

}  // namespace standins
