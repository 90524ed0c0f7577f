#include "marshaller/HostContextPtr.h"

namespace marshaller {
namespace {

using DataCache::cErrCodeVy;
using DataCache::IZelHostContext;

FARPROC exportedNew = nullptr;
FARPROC exportedDelete = nullptr;

}  // namespace

void HostContextPtr::Attach(IZelHostContext* context) {
  IZelHostContext* none = nullptr;
  if (context && context_.compare_exchange_strong(none, context)) context->AddRef();
}

IZelHostContext& HostContextPtr::Get() const {
  IZelHostContext* context = context_;
  if (!context) throw cErrCodeVy::Unavailable;
  return *context;
}

void HostContextPtr::Release() {
  if (IZelHostContext* context = context_.exchange(nullptr)) context->Release();
}

cErrCodeVy FindAllocatorExports(HMODULE module) {
  exportedNew = GetProcAddress(module, "VyNew");
  exportedDelete = GetProcAddress(module, "VyDelete");
  return exportedNew && exportedDelete ? cErrCodeVy::Ok : cErrCodeVy::NoSource;
}

}  // namespace marshaller
