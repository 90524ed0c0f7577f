// The export: loads a data plug-in and has its marshaller write the host's data.

#pragma once

#include <new>

#include "lum/osdep/Com.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IExportInterface.h"

namespace marshaller {

// It keeps nothing between calls, and calls may overlap.
class ExportInterfaceImpl final
    : public ky::lum::osdep::AtomicRefCounted<ExportInterfaceImpl,
                                              DataCache::plugin::IExportInterface> {
 public:
  // With one reference; null when memory is short.
  static ExportInterfaceImpl* Create() { return new (std::nothrow) ExportInterfaceImpl; }

  // Knows its own ID alone, not even that of IUnknown.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    return ky::lum::osdep::AnswerQuery(iid == kIid ? this : nullptr, out);
  }

  // `source` is a plug-in's IRoot or the host's IZelContainer. The plug-in is freed at the end,
  // unless an exception other than std::bad_alloc comes out of it: that may need its code, so it
  // then stays loaded for good.
  void Export(IUnknown* source, const ky::lum::WideString& configA,
              const ky::lum::WideString& configB) override;

 private:
  ExportInterfaceImpl() = default;
};

}  // namespace marshaller
