// The locale by which the base library maps the case of single characters.

#pragma once

#include <locale>

namespace ky::lum {

// The process locale: the runtime's "C" locale with the case mapping that Windows has for the
// user's default locale when this is first called, which no setlocale changes. The runtime's own
// locale for the user is not asked for, since a runtime that does not know the name that the
// environment gives it could only say so by throwing. The first call builds it, and the module
// makes that call while it loads. Without the memory for that, it is the runtime's own "C" locale,
// whose case mapping follows setlocale; default-built CharacterAttributes then go by the letters of
// ASCII alone.
const std::locale& BaseDefaultLocale();

// What BaseDefaultLocale holds, for a Windows locale name such as "en-US". A name that Windows does
// not know, or null, gives the case mapping of "C": only the letters of ASCII change. Throws
// std::bad_alloc.
std::locale ProcessLocale(const wchar_t* windowsLocaleName);

class CharacterAttributes {
 public:
  // The process locale and its case mapping.
  CharacterAttributes();

  // The runtime's locale of that name, and its case mapping. Throws InvalidArgument2 for a name
  // that the runtime does not know.
  explicit CharacterAttributes(const char* localeName);

  const std::locale& Locale() const { return locale_; }
  wchar_t ToUpper(wchar_t unit) const;

 private:
  std::locale locale_;
  const std::ctype<wchar_t>* caseMapping_;  // the locale's, or null for the letters of ASCII alone
};

}  // namespace ky::lum
