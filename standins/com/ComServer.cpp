#include "standins/com/ComServer.h"

#include "standins/host/MarshallerDll.h"

namespace standins {

std::wstring ComServer::DllPath() { return BesideProgram(kDllName); }

std::wstring ComServer::Configuration() {
  return L"<progid>" + std::wstring(kProgId) + L"</progid><dllpath>" + DllPath() + L"</dllpath>";
}

}  // namespace standins
