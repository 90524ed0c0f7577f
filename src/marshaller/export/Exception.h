// How the host's library and its data objects report a failure.

#pragma once

#include <cstdint>

#include "lum/StringBase.h"

namespace ky::zel {

// The host throws it and we catch it, so both its name and its layout are fixed.
class Exception {
 public:
  Exception(const lum::WideString& message, int32_t code) : code_(code), message_(message) {}
  Exception(const Exception&) = default;
  virtual ~Exception() = default;

  int32_t Code() const { return code_; }
  // May be empty.
  const lum::WideString& Message() const { return message_; }

 private:
  int32_t code_;
  lum::WideString message_;
};

static_assert(sizeof(Exception) == 40);

}  // namespace ky::zel
