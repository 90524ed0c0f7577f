// The host's context, which the library keeps from the first call that brings one until it is
// unloaded.

#pragma once

#include <windows.h>

#include <atomic>

#include "datacache/cErrCodeVy.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IZelHostContext.h"

namespace marshaller {

class HostContextPtr {
 public:
  // Forgets the context without releasing it.
  void Reset() { context_ = nullptr; }

  // Takes a reference on the first context that is not null, and ignores all others.
  void Attach(DataCache::IZelHostContext* context);

  // Throws Unavailable while there is none.
  DataCache::IZelHostContext& Get() const;

  void Release();

 private:
  std::atomic<DataCache::IZelHostContext*> context_ = nullptr;
};

// Looks up a module's exports "VyNew" and "VyDelete" and keeps their addresses. NoSource unless it
// has both.
DataCache::cErrCodeVy FindAllocatorExports(HMODULE module);

}  // namespace marshaller
