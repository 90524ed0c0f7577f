// An error code with a text: thrown for a failure that needs words, and the host's error record.

#pragma once

#include <cstdint>
#include <type_traits>

#include "datacache/cErrCodeVy.h"
#include "lum/ErrorSite.h"
#include "lum/StringBase.h"

namespace DataCache {

using ky::lum::ErrorSite;
using ky::lum::WideString;

class ToIntMsgVy {
 public:
  ToIntMsgVy() = default;
  explicit ToIntMsgVy(cErrCodeVy code) : code_(code) {}
  // For a text that comes from elsewhere: it gets no prefix.
  ToIntMsgVy(cErrCodeVy code, const WideString& text) : code_(code), text_(text) {}

  cErrCodeVy Code() const { return code_; }
  WideString Text() const { return text_; }

  // Both leave the text alone.
  void SetCode(cErrCodeVy code) { code_ = code; }
  ToIntMsgVy& AssignCode(cErrCodeVy code);

  void SetText(const WideString& text) { text_ = text; }
  void Set(cErrCodeVy code, const WideString& text);
  void Clear();

  bool operator==(cErrCodeVy code) const { return code_ == code; }

  // Starts over with "name(line): ERROR(code): ", the name being that of `sourcePath` without
  // directory and extension. `sourcePath` may be null.
  ToIntMsgVy& Init(const char* sourcePath, long line, cErrCodeVy code);

  // Integers narrower than int arrive here by promotion, and so does float.
  ToIntMsgVy& operator<<(int number);
  ToIntMsgVy& operator<<(unsigned number);
  ToIntMsgVy& operator<<(long number);
  ToIntMsgVy& operator<<(unsigned long number);
  ToIntMsgVy& operator<<(int64_t number);
  ToIntMsgVy& operator<<(uint64_t number);
  ToIntMsgVy& operator<<(double number);
  ToIntMsgVy& operator<<(const char* text);
  ToIntMsgVy& operator<<(const wchar_t* text);
  ToIntMsgVy& operator<<(const WideString& text);

 private:
  cErrCodeVy code_ = cErrCodeVy::Ok;
  WideString text_;
};

static_assert(sizeof(ToIntMsgVy) == 32 && std::is_standard_layout_v<ToIntMsgVy>);

// Throws a message of our own: the prefix for `site`, then each of `words`.
template <typename... Words>
[[noreturn]] void Raise(const ErrorSite& site, cErrCodeVy code, const Words&... words) {
  ToIntMsgVy message;
  (message.Init(site.source, static_cast<long>(site.line), code) << ... << words);
  throw message;
}

}  // namespace DataCache
