// Failures of the operating system as exceptions.

#pragma once

#include <cstdint>
#include <string_view>

#include "lum/Exception.h"

namespace ky::lum::osdep {

class OSException : public exception::Exception {
 public:
  OSException();
  OSException(const LocaleString& message, uint32_t osErrorCode)
      : message_(message), osErrorCode_(osErrorCode) {}

  const char* what() const noexcept override { return message_.c_str(); }
  int32_t GetCode() const noexcept override { return 42; }
  virtual uint32_t GetOSErrorCode() const noexcept { return osErrorCode_; }

 private:
  LocaleString message_;
  uint32_t osErrorCode_;
};

class WinError : public OSException {
 public:
  // The calling thread's last error, with the system's text for it.
  WinError();
  explicit WinError(uint32_t osErrorCode);
  WinError(const LocaleString& message, uint32_t osErrorCode) : OSException(message, osErrorCode) {}

  // The library's own code for the Win32 error.
  int32_t GetCode() const noexcept override;
};

// The text up to its first carriage return, less the character before that, such as a full stop.
// `codePage` tells where a character of two or more bytes starts. Without a carriage return the
// text is whole.
std::string_view FirstLineWithoutItsLastCharacter(std::string_view text, uint32_t codePage);

}  // namespace ky::lum::osdep
