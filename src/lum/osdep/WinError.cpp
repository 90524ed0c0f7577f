#include "lum/osdep/WinError.h"

#include <windows.h>

#include <string_view>

#include "lum/osdep/Owners.h"

namespace ky::lum::osdep {
namespace {

constexpr char kUnknownError[] = "Unknown error";

constexpr struct {
  uint32_t osError;
  int32_t code;
} kCodes[] = {
    {ERROR_SUCCESS, 0},
    {ERROR_FILE_NOT_FOUND, 7},
    {ERROR_PATH_NOT_FOUND, 7},
    {ERROR_INVALID_DRIVE, 7},
    {ERROR_TOO_MANY_OPEN_FILES, 11},
    {ERROR_ACCESS_DENIED, E_ACCESSDENIED},
    {ERROR_INVALID_HANDLE, 1},
    {ERROR_INVALID_PARAMETER, 1},
    {ERROR_NOT_ENOUGH_MEMORY, 2},
    {ERROR_OUTOFMEMORY, 2},
    {ERROR_BAD_FORMAT, 23},
    {ERROR_CURRENT_DIRECTORY, 8},
    {ERROR_WRITE_PROTECT, 8},
    {ERROR_SHARING_VIOLATION, 8},
    {ERROR_LOCK_VIOLATION, 8},
    {ERROR_BAD_UNIT, 37},
    {ERROR_CRC, -508},
    {ERROR_HANDLE_EOF, 4},
    {ERROR_HANDLE_DISK_FULL, 9},
    {ERROR_FILE_EXISTS, -98},
};

// The number of bytes of the character that `lead` starts.
size_t CharacterLength(char lead, uint32_t codePage) {
  const auto byte = static_cast<unsigned char>(lead);
  if (codePage == CP_UTF8) return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
  return IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
}

// The first line of the system's text, without its full stop.
LocaleString SystemText(uint32_t osErrorCode) {
  constexpr DWORD kFlags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  char* buffer = nullptr;
  const DWORD length =
      FormatMessageA(kFlags, nullptr, osErrorCode, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  const UniqueLocal<char> owner(buffer);
  if (length == 0) return kUnknownError;
  return LocaleString(FirstLineWithoutItsLastCharacter(std::string_view(buffer, length), GetACP()));
}

}  // namespace

std::string_view FirstLineWithoutItsLastCharacter(std::string_view text, uint32_t codePage) {
  const size_t lineEnd = text.find('\r');
  if (lineEnd == text.npos) return text;
  // No byte of a character in these code pages is a carriage return, but a trail byte may look
  // like a lead byte, so the characters are counted from the start.
  size_t last = 0;
  for (size_t next = 0; next < lineEnd; next += CharacterLength(text[next], codePage)) last = next;
  return text.substr(0, last);
}

OSException::OSException() : OSException(kUnknownError, 0) {}

WinError::WinError() : WinError(GetLastError()) {}

WinError::WinError(uint32_t osErrorCode) : OSException(SystemText(osErrorCode), osErrorCode) {}

int32_t WinError::GetCode() const noexcept {
  for (const auto& [osError, code] : kCodes) {
    if (osError == GetOSErrorCode()) return code;
  }
  return OSException::GetCode();
}

}  // namespace ky::lum::osdep
