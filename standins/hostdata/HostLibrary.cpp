/*
 * Publishes the newest HostLibrary through an exported function, where the DLL looks it up by
 * name, and points "binDir" at the chosen variant.
 */
#include "standins/hostdata/HostLibrary.h"

#include "standins/host/MarshallerDll.h"

namespace standins {
namespace {

HostLibrary* current = nullptr;

}  // namespace

extern "C" __declspec(dllexport) HostLibrary* CurrentHostLibrary() { return current; }

HostLibrary::HostLibrary(PrivateRegistry& registry, Variant variant) {
  registry.SetHostValue(L"binDir",
                        BesideProgram(variant == Variant::Complete ? L"zel" : L"zel_incomplete"));
  current = this;
}

HostLibrary::~HostLibrary() {
  // Checked before `current` is cleared, because a loaded DLL still needs it.
  Require(!IsDllLoaded(), "zelex.dll was never freed");
  current = nullptr;
}

}  // namespace standins
