/*
 * Loads the DLL from the program's own directory and brackets its use with a start and an end
 * call, the latter while the library is still loaded.
 */
#include "standins/host/MarshallerDll.h"

namespace standins {

std::wstring BesideProgram(const std::wstring& name) {
  std::wstring path(32768, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  // For C:\t\a.exe and "zel" this gives C:\t\zel.
  return path.substr(0, path.rfind(L'\\') + 1) + name;
}

MarshallerDll::MarshallerDll() {
  library_.Load(BesideProgram(L"vxr_marshaller.dll").c_str());
  Require(library_.GetProc("ZEL_130_DriverInit", driverInit) &&
              library_.GetProc("ZEL_130_WKB", getInterface),
          "cannot load vxr_marshaller.dll");
  driverInit(0, marshaller::kStartPhase, &record_);
}

MarshallerDll::~MarshallerDll() { driverInit(0, marshaller::kEndPhase, &record_); }

}  // namespace standins
