#include "standins/PrivateRegistry.h"

#include "standins/Guards.h"

namespace standins {
namespace {

using ky::lum::osdep::OutParam;
using ky::lum::osdep::UniqueKey;

UniqueKey CreateVolatileKey(HKEY parent, const wchar_t* path) {
  UniqueKey key;
  const LSTATUS status = RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_VOLATILE,
                                         KEY_ALL_ACCESS, nullptr, OutParam(key), nullptr);
  Require(status == ERROR_SUCCESS, "cannot create a registry key");
  return key;
}

}  // namespace

PrivateRegistry::PrivateRegistry()
    : path_(L"Software\\VxrStandIn" + std::to_wstring(GetCurrentProcessId())) {
  RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());  // a crashed process may have had our number
  root_ = CreateVolatileKey(HKEY_CURRENT_USER, path_.c_str());
  Require(RegOverridePredefKey(HKEY_LOCAL_MACHINE, root_.get()) == ERROR_SUCCESS,
          "cannot override the registry");
}

PrivateRegistry::~PrivateRegistry() {
  RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str());
}

void PrivateRegistry::SetHostValue(const wchar_t* name, const std::wstring& text) {
  SetVolatileValue(root_.get(), L"Software\\Korrinth\\Common\\ZEL", name, text);
}

void SetVolatileValue(HKEY parent, const std::wstring& path, const wchar_t* name,
                      const std::wstring& text) {
  const UniqueKey key = CreateVolatileKey(parent, path.c_str());
  const auto size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  Require(RegSetValueExW(key.get(), name, 0, REG_SZ, bytes, size) == ERROR_SUCCESS,
          "cannot set a registry value");
}

}  // namespace standins
