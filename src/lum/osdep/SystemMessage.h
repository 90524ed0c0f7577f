// What Windows has to say about an error.

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lum/osdep/Owners.h"

namespace ky::lum::osdep {

// The whole text for a Win32 error or an HRESULT, in the user's language and without its last line
// end.
inline std::optional<std::wstring> SystemMessage(DWORD error) {
  constexpr DWORD kFlags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(kFlags, nullptr, error, LANG_USER_DEFAULT,
                                      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  const UniqueLocal<wchar_t> owner(buffer);
  if (length == 0) return std::nullopt;

  std::wstring_view text(buffer, length);
  if (text.ends_with(L'\n')) text.remove_suffix(text.ends_with(L"\r\n") ? 2 : 1);
  return std::wstring(text);
}

}  // namespace ky::lum::osdep
