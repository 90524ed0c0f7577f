// printf for the few characters of a number.

#pragma once

#include <cwchar>

namespace DataCache {

using FormatBuffer = wchar_t[64];

// The number of characters written, or -1 when they do not fit.
template <typename... Arguments>
int FormatWide(FormatBuffer& buffer, const wchar_t* format, Arguments... arguments) {
  constexpr size_t kSize = sizeof buffer / sizeof *buffer;
  const int written = std::swprintf(buffer, kSize, format, arguments...);
  buffer[kSize - 1] = L'\0';
  return static_cast<size_t>(written) < kSize ? written : -1;
}

}  // namespace DataCache
