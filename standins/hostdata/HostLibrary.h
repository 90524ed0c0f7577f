// The program's side of the stand-in zelex.dll, which finds it the way the stand-in plug-in finds
// its script.

#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "standins/FromProgram.h"
#include "standins/PrivateRegistry.h"

namespace standins {

// There must be one whenever the DLL is loaded, which reports to the newest.
struct HostLibrary {
  enum class Variant { Complete, WithoutCreateContainerList };

  // Points "binDir" at that variant of the DLL.
  explicit HostLibrary(PrivateRegistry& registry, Variant variant = Variant::Complete);
  HostLibrary(const HostLibrary&) = delete;
  HostLibrary& operator=(const HostLibrary&) = delete;
  ~HostLibrary();

  // For the DLL's side.
  static HostLibrary& Current() { return FromProgram<HostLibrary>("CurrentHostLibrary"); }

  static bool IsDllLoaded() { return GetModuleHandleW(L"zelex.dll") != nullptr; }

  std::atomic<int> loads = 0;
  std::atomic<int> inits = 0;
  std::atomic<int> cleanups = 0;
  std::function<void()> onInit;
  std::function<void()> onCleanup;

  // What the factories report. They make nothing: zelGetEnvironment gives back its second argument,
  // and the others their own name.
  int32_t factoryError = 0;
};

}  // namespace standins
