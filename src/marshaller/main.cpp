// The DLL: its two exports, its start and end, and the functions that the layers below leave to it.

#include <cstdlib>

#include "datacache/HostMemory.h"
#include "lum/CharacterAttributes.h"
#include "marshaller/EntryPoints.h"
#include "marshaller/HostContextPtr.h"
#include "marshaller/ToRootData.h"
#include "marshaller/export/ExportInterfaceImpl.h"
#include "marshaller/export/ZelLibrary.h"
#include "plugins/util/vxr_1_0_64_plugin/ToVXRDriver.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Hooks.h"

namespace {

using DataCache::cErrCodeVy;
using DataCache::ToIntMsgVy;

constinit marshaller::HostContextPtr hostContext;

void ReleaseHostContextAtExit() { hostContext.Release(); }

// False when the release cannot be registered.
bool InitHostContextHolder() {
  hostContext.Reset();
  return std::atexit(ReleaseHostContextAtExit) == 0;
}

// What DllMain answers to the load.
bool startedUp = false;

// The library's one start-up of its own; the time constants need none, being constants of the
// image. Exit functions and the destructors of statics run in the reverse order, so the locale goes
// first, then the host library's loader, and the host's context is the last of ours to go. A step
// that cannot be done leaves nothing of its own; the load then fails, and the runtime runs the exit
// functions registered so far, which undo the steps before. The process locale makes do without.
const struct StartUp {
  StartUp() noexcept {
    try {
      startedUp = InitHostContextHolder() && marshaller::InitZelLibraryMutex();
      if (startedUp) static_cast<void>(ky::lum::BaseDefaultLocale());
    } catch (...) {
      startedUp = false;
    }
  }
} kStartUp;

// The phase plays no part.
void ResetErrorCode(uint32_t /*phase*/, ToIntMsgVy& record) { record.SetCode(cErrCodeVy::Ok); }

void* CreatePluginInterface() { return vxr_1_0_64::ToVXRDriver::CreateInstance(); }

// Null when the object cannot be had.
void* CreateObject(const GUID& iid) {
  using namespace DataCache::plugin;
  if (iid == IInterface::kIid) return CreatePluginInterface();
  if (iid == IFileListProvider::kIid) return vxr_1_0_64::ReturnNull();
  if (iid == IExportInterface::kIid) return vxr_1_0_64::CreateExportInterface();
  throw cErrCodeVy::NotSupported;
}

}  // namespace

void* DataCache::VyNew(DataType type, int32_t count) {
  return hostContext.Get().Allocate(type, count);
}

void DataCache::VyDelete(DataType type, void* block) { hostContext.Get().Free(type, block); }

vxr_1_0_64::UniqueRootData vxr_1_0_64::CreateRootData() { return marshaller::ToRootData::Create(); }

void* vxr_1_0_64::CreateExportInterface() {
  return static_cast<DataCache::plugin::IExportInterface*>(
      marshaller::ExportInterfaceImpl::Create());
}

void* vxr_1_0_64::ReturnNull() { return nullptr; }

extern "C" {

// The runtime calls it after the start-up. A start-up that could not finish fails the load whole.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  return reason != DLL_PROCESS_ATTACH || startedUp;
}

__declspec(dllexport) marshaller::DriverInitEntry ZEL_130_DriverInit;
__declspec(dllexport) marshaller::GetInterfaceEntry ZEL_130_WKB;

void ZEL_130_DriverInit(uint64_t, int16_t phase, ToIntMsgVy* record) {
  if (phase != marshaller::kStartPhase && phase != marshaller::kEndPhase) {
    record->SetCode(cErrCodeVy::UnknownPhase);
  } else if (phase == marshaller::kStartPhase && cErrCodeVy::Ok != *record) {
    record->SetText(L"Unable to initialize the memory methods");
  } else {
    ResetErrorCode(static_cast<uint32_t>(phase), *record);
  }
}

void ZEL_130_WKB(DataCache::IZelHostContext* context, uint64_t, const GUID* iid, void** out,
                 ToIntMsgVy* record) {
  try {
    hostContext.Attach(context);
    *out = nullptr;
    *out = CreateObject(*iid);
    // No object is 62, whether this library provides none or there was no memory for it.
    if (!*out) record->AssignCode(cErrCodeVy::Unavailable);
  } catch (cErrCodeVy code) {
    record->AssignCode(code);
  } catch (const ToIntMsgVy& message) {
    *record = message;
  }
}

}  // extern "C"
