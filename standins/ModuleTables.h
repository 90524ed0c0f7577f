// The tables of a loaded module.

#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

namespace standins {

template <typename T>
T* InModule(HMODULE module, size_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<char*>(module) + offset);
}

inline const IMAGE_OPTIONAL_HEADER& OptionalHeader(HMODULE module) {
  const auto headersAt = static_cast<size_t>(InModule<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  return InModule<IMAGE_NT_HEADERS>(module, headersAt)->OptionalHeader;
}

// `directory` is an IMAGE_DIRECTORY_ENTRY_ constant.
template <typename Entry>
const Entry* ModuleTable(HMODULE module, int directory) {
  return InModule<Entry>(module, OptionalHeader(module).DataDirectory[directory].VirtualAddress);
}

// Points the module's import of the function `name`, from whichever library, at `target`. False
// when it imports no function of that name.
template <typename Function>
bool RedirectImport(HMODULE module, std::string_view name, Function* target) {
  auto* library = ModuleTable<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
  for (; library->Name != 0; ++library) {
    const auto* imported = InModule<ULONGLONG>(module, library->OriginalFirstThunk);
    for (auto* slot = InModule<Function*>(module, library->FirstThunk); *imported != 0;
         ++imported, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*imported)) continue;
      if (InModule<char>(module, *imported + offsetof(IMAGE_IMPORT_BY_NAME, Name)) != name) {
        continue;
      }
      DWORD protection = 0;
      VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
      *slot = target;
      VirtualProtect(slot, sizeof *slot, protection, &protection);
      return true;
    }
  }
  return false;
}

// The entry of the module's export `name` in its table of addresses: the export's offset from the
// module's base. Null when it exports nothing of that name.
inline DWORD* ExportEntry(HMODULE module, std::string_view name) {
  const auto* exports = ModuleTable<IMAGE_EXPORT_DIRECTORY>(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
  const auto* names = InModule<DWORD>(module, exports->AddressOfNames);
  const auto* ordinals = InModule<WORD>(module, exports->AddressOfNameOrdinals);
  for (DWORD index = 0; index < exports->NumberOfNames; ++index) {
    if (InModule<char>(module, names[index]) == name) {
      return InModule<DWORD>(module, exports->AddressOfFunctions) + ordinals[index];
    }
  }
  return nullptr;
}

}  // namespace standins
