#include "marshaller/Registry.h"

#include <array>

#include "lum/osdep/Owners.h"

namespace marshaller {

using ky::lum::osdep::OutParam;

std::wstring ReadRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* valueName,
                                REGSAM extraAccess) {
  ky::lum::osdep::UniqueKey key;
  if (RegOpenKeyExW(root, subKey, 0, KEY_READ | extraAccess, OutParam(key)) != ERROR_SUCCESS) {
    return {};
  }
  std::array<wchar_t, 2000> text{};
  DWORD size = sizeof text;
  auto* bytes = reinterpret_cast<BYTE*>(text.data());
  if (RegQueryValueExW(key.get(), valueName, nullptr, nullptr, bytes, &size) != ERROR_SUCCESS) {
    return {};
  }
  text.back() = L'\0';  // a stored text need not be terminated
  return text.data();
}

}  // namespace marshaller
