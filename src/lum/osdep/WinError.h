// Failures of the operating system as exceptions.

#pragma once

#include <cstdint>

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

}  // namespace ky::lum::osdep
