// The exceptions of the base library.

#pragma once

#include <concepts>
#include <cstdint>
#include <exception>

#include "lum/ErrorSite.h"
#include "lum/StringBase.h"

namespace ky::lum::exception {

class Exception : public std::exception {
 public:
  const char* what() const noexcept override { return "unspecified exception"; }
  virtual int32_t GetCode() const noexcept { return -1; }

  // Null and 0 unless the exception went through CopyWithLocation.
  const char* GetFile() const noexcept { return file_; }
  uint32_t GetLine() const noexcept { return line_; }

  template <std::derived_from<Exception> E>
  friend E CopyWithLocation(E error, const char* file, uint32_t line);

 protected:
  static constexpr int32_t LibraryCode(uint16_t number) {
    return static_cast<int32_t>(0x8ABC0000 | number);
  }

 private:
  uint32_t line_ = 0;
  const char* file_ = nullptr;
};

// `file` is not copied: it must be a static text.
template <std::derived_from<Exception> E>
E CopyWithLocation(E error, const char* file, uint32_t line) {
  Exception& base = error;
  base.file_ = file;
  base.line_ = line;
  return error;
}

template <std::derived_from<Exception> E>
[[noreturn]] void ThrowAt(const ErrorSite& site, const E& error) {
  throw CopyWithLocation(error, site.source, site.line);
}

class OutOfRange : public Exception {
 public:
  const char* what() const noexcept override { return "Out of range"; }
  int32_t GetCode() const noexcept override { return LibraryCode(0x7007); }
};

class BoundExceeded : public Exception {
 public:
  const char* what() const noexcept override {
    return "A request was made that would exceed the bounds";
  }
  int32_t GetCode() const noexcept override { return LibraryCode(0x7007); }
};

class BufferOverflow : public Exception {
 public:
  const char* what() const noexcept override { return "Buffer overflowed"; }
  int32_t GetCode() const noexcept override { return LibraryCode(0x7017); }
};

class DeserializationError : public Exception {
 public:
  const char* what() const noexcept override { return "Failed to deserialize"; }
  int32_t GetCode() const noexcept override { return LibraryCode(0x7014); }
};

class InvalidArgument : public Exception {
 public:
  const char* what() const noexcept override { return "Invalid argument(s)"; }
  int32_t GetCode() const noexcept override { return LibraryCode(0x700F); }
};

class InvalidSequence : public Exception {
 public:
  const char* what() const noexcept override { return "Invalid UTF8 encoding sequence"; }
  int32_t GetCode() const noexcept override { return LibraryCode(0x7030); }
};

class InvalidLocale : public Exception {
 public:
  const char* what() const noexcept override { return "Invalid locale"; }
  int32_t GetCode() const noexcept override { return LibraryCode(0x7024); }
};

// A `Base` whose text goes on with a colon and a detail.
template <std::derived_from<Exception> Base>
class WithDetail : public Base {
 public:
  explicit WithDetail(const LocaleString& detail = {})
      : message_(LocaleString(Base::what()) + ": " + detail) {}

  const char* what() const noexcept override { return message_.c_str(); }

 private:
  LocaleString message_;
};

class OutOfRange2 : public WithDetail<OutOfRange> {
 public:
  using WithDetail::WithDetail;
};

class BoundExceeded2 : public WithDetail<BoundExceeded> {
 public:
  using WithDetail::WithDetail;
};

class InvalidArgument2 : public WithDetail<InvalidArgument> {
 public:
  using WithDetail::WithDetail;
};

}  // namespace ky::lum::exception
