// The host's library zelex.dll, which is loaded for as long as anything in the process uses it.

#pragma once

#include <cstdint>

#include "marshaller/export/ZelData.h"

namespace marshaller {

// A directory from under HKEY_LOCAL_MACHINE with a backslash at its end, or nothing.
ky::lum::WideString BinDirectory(const wchar_t* keyPath, const wchar_t* valueName);

// The bare file name when the host's directory is not known.
ky::lum::WideString ZelLibraryPath();

// Once, ahead of any use of ZelLibrary: makes the mutex, then the loader's state. Both last until
// this module is unloaded, and the state goes first. False, with no mutex left, when its end cannot
// be registered. Throws when the state cannot be made; the mutex still goes at unload.
[[nodiscard]] bool InitZelLibraryMutex();

// For any thread. No lock is held while a function of the library runs.
class ZelLibrary {
 public:
  ZelLibrary() = delete;

  // Takes a use, which Unload must give back whatever the answer. True when the library is there
  // with all its entry points. Only the first of overlapping uses tries to load it.
  static bool Load();
  static void Unload();

  // Load, and "Init" if that gave true. Should "Init" throw, this gives the use back and throws
  // ky::zel::Exception.
  static bool Startup();
  // "Cleanup" if the library has it, even where there was no "Init"; then Unload. Throws nothing.
  static void Shutdown();

  // The library's factories, for a caller that holds a use. They throw ky::zel::Exception with the
  // library's error code, or with -1006 when the entry point is not there.
  static ky::zel::IZelEnvironment* GetEnvironment(uint32_t a, void* b, uint32_t c);
  static void* CreateContainer();
  static void* CreateInstList();
  static void* CreateContainerList();
};

}  // namespace marshaller
