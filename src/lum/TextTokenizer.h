// Cuts a text into tokens, front to back.

#pragma once

#include <cstdint>

#include "lum/StringBase.h"

namespace ky::lum {

class TextTokenizer {
 public:
  explicit TextTokenizer(const WideString& text) : source_(text) {}

  // Passes over the characters of `skipSet`, then takes the text up to a character of `stopSet`
  // and consumes that one character. The token may be empty and is valid until the next call; null
  // means that the text is used up.
  const WideString* NextToken(const wchar_t* skipSet, const wchar_t* stopSet);

 private:
  WideString token_;
  WideString source_;
  uint32_t end_ = 0;  // where the next call starts
};

}  // namespace ky::lum
