// How the channel file reports a failure.

#pragma once

#include <cstdint>

#include "lum/StringBase.h"

namespace ky::util::file {

using lum::WideString;

enum class ErrorCode : int32_t {
  OutOfMemory = -1,
  TypeMismatch = -2,
  ChannelDeleted = -3,
  OpenFailed = -4,  // also a compact file that cannot take the old one's place
  ResizeFailed = -5,
  UnknownType = -6,
  ForeignChannel = -7,
  BadRange = -8,
  WriteProtected = -12,
  ReadFailed = -14,
  WriteFailed = -15,
  FileOperationFailed = -16,  // closing, deleting, flushing or asking for the size
  AccessDenied = -17,
  BadPosition = -18,  // ranges that overlap, or a failed seek
  InvalidArgument = -21,
  NotImplemented = -3000,
};

// Not a std::exception. Apart from it, only std::bad_alloc and the base library's OutOfRange leave
// this library.
class Exception {
 public:
  Exception(ErrorCode code, const WideString& message) : message_(message), code_(code) {}
  Exception(const Exception&) = default;
  Exception& operator=(const Exception&) = default;
  virtual ~Exception() = default;

  ErrorCode Code() const noexcept { return code_; }
  const WideString& Message() const noexcept { return message_; }

 private:
  WideString message_;
  ErrorCode code_;
};

}  // namespace ky::util::file
