// What tests of every layer use to look at strings.

#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "lum/Exception.h"
#include "lum/StringBase.h"

namespace ky::lum {

template <Encoding E>
void PrintTo(const StringBase<E>& text, std::ostream* out) {
  *out << testing::PrintToString(std::basic_string(text.view()));
}

// The strings' own == ignores case; tests compare what this gives.
template <Encoding E>
auto Exact(const StringBase<E>& text) {
  return std::basic_string(text.view());
}

// Matches a function that throws a base-library exception from the given site.
template <typename Error>
auto ThrowsAt(const char* source, uint32_t line) {
  return testing::Throws<Error>(
      testing::AllOf(testing::Property(&exception::Exception::GetFile, testing::StrEq(source)),
                     testing::Property(&exception::Exception::GetLine, line)));
}

}  // namespace ky::lum
