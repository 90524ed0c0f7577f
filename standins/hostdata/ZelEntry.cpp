// zelex.dll

#include "standins/hostdata/HostLibrary.h"

namespace {

using standins::HostLibrary;

// The constructor of this global runs as the DLL is loaded, so each load counts once.
const struct CountLoad {
  CountLoad() { ++HostLibrary::Current().loads; }
} kCountLoad;

// Sets the scripted error code and passes the object through, even when that code tells of an
// error.
const void* Report(const void* object, int32_t* error) {
  *error = HostLibrary::Current().factoryError;
  return object;
}

}  // namespace

extern "C" {

__declspec(dllexport) void Init() {
  HostLibrary& library = HostLibrary::Current();
  ++library.inits;
  if (library.onInit) library.onInit();
}

__declspec(dllexport) void Cleanup() {
  HostLibrary& library = HostLibrary::Current();
  ++library.cleanups;
  if (library.onCleanup) library.onCleanup();
}

__declspec(dllexport) const void* zelGetEnvironment(uint32_t, void* b, uint32_t, int32_t* error) {
  return Report(b, error);
}

// The function's own name serves as the object: a static array, never null, and different for each
// factory.
__declspec(dllexport) const void* zelCreateContainer(int32_t* error) {
  return Report(__func__, error);
}

__declspec(dllexport) const void* zelCreateInstList(int32_t* error) {
  return Report(__func__, error);
}

#ifndef ZEL_INCOMPLETE
// A build with ZEL_INCOMPLETE lacks this export.
__declspec(dllexport) const void* zelCreateContainerList(int32_t* error) {
  return Report(__func__, error);
}
#endif

}  // extern "C"
