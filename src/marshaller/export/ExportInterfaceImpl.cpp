/*
 * Carries out one export in a single pass: it reads the configuration, loads the plug-in, gets a
 * marshaller from its entry point, finds a root for the source and has the marshaller write it. A
 * step that yields nothing ends the export with an error that names its own site. Calls into the
 * plug-in go through CallPlugin, which decides whether the library may still be unloaded after an
 * exception.
 */
#include "marshaller/export/ExportInterfaceImpl.h"

#include "marshaller/LoadPlugin.h"
#include "marshaller/MarshallerConfig.h"
#include "marshaller/export/IRootImpl.h"

namespace marshaller {
namespace {

using namespace ky::lum::osdep;
using DataCache::cErrCodeVy;
using korvex::IRoot;
using korvex::IVxrMarshaller;
using ky::lum::ErrorSite;

constexpr ErrorSite kNothingToLoadSite{"ExportInterfaceImpl", 66};
constexpr ErrorSite kLoadLibrarySite{"ExportInterfaceImpl", 72};
constexpr ErrorSite kEntryPointSite{"ExportInterfaceImpl", 78};
constexpr ErrorSite kNoMarshallerSite{"ExportInterfaceImpl", 84};
constexpr ErrorSite kNoRootSite{"ExportInterfaceImpl", 104};
constexpr ErrorSite kMarshalSite{"ExportInterfaceImpl", 112};

// An exception needs the module that threw it until the host has finished with it, which is after
// `library` is gone. A lack of memory we can throw anew as our own; anything else has to pass.
template <typename Call>
HRESULT CallPlugin(DllHolder& library, Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    throw std::bad_alloc();
  } catch (...) {
    // Must precede the rethrow, because unwinding destroys the holder in Export.
    library.LeaveLoaded();
    throw;
  }
}

// A source that is already a plug-in's root is used as it is; only otherwise is an adapter built
// over the host's data.
ComPtr<IRoot> FindRoot(IUnknown& source) {
  ComPtr<IRoot> root = Query<IRoot>(source);
  return root ? root : Adopt(CreateRootFromHost(source));
}

}  // namespace

void ExportInterfaceImpl::Export(IUnknown* source, const WideString& configA,
                                 const WideString& configB) {
  MarshallerConfig config;
  config.Read(configA);
  config.Read(configB);
  if (config.DllPath().empty()) {
    Raise(kNothingToLoadSite, cErrCodeVy::LoadFailed, L"No dll name given to marshall!");
  }

  // Declared before the marshaller, the root and the texts, so that it is destroyed after them,
  // while their release may still need the plug-in's code.
  DllHolder library;
  korvex::PluginEntry& entry =
      LoadPlugin(library, config.DllPath(), kLoadLibrarySite, kEntryPointSite);
  // Starts as null so that an entry point that delivers nothing is caught by the check below.
  void* delivered = nullptr;
  CallPlugin(library, [&] { return entry(&IVxrMarshaller::kIid, &delivered); });
  const auto writer = Adopt(static_cast<IVxrMarshaller*>(delivered));
  if (!writer) {
    Raise(kNoMarshallerSite, cErrCodeVy::LoadFailed,
          L"Query interface succeeded but returned no interface!");
  }

  const ComPtr<IRoot> root = source ? FindRoot(*source) : nullptr;
  if (!root) Raise(kNoRootSite, cErrCodeVy::LoadFailed, L"Unknown VXR interface!");

  UniqueBstr errorText;
  // The plug-in may replace these texts, so it gets copies. Marshal takes B before A, the reverse
  // of Export.
  UniqueBstr textB = MakeBstr(configB.c_str());
  UniqueBstr textA = MakeBstr(configA.c_str());
  const HRESULT result = CallPlugin(library, [&] {
    return writer->Marshal(InOutParam(textB), InOutParam(textA), root.Get(), OutParam(errorText));
  });
  // S_FALSE counts as a failure too.
  if (result != S_OK) Raise(kMarshalSite, cErrCodeVy::Failed, L"Export failed: ", errorText.get());
}

}  // namespace marshaller
