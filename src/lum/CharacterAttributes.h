// The locale by which the base library maps the case of single characters.

#pragma once

#include <locale>

namespace ky::lum {

// The user's default locale, or "C" where the runtime has no such thing. It is built while the
// module loads and never changes.
const std::locale& BaseDefaultLocale();

class CharacterAttributes {
 public:
  CharacterAttributes() : locale_(BaseDefaultLocale()) {}

  // Throws InvalidArgument2 for a name that the runtime does not know.
  explicit CharacterAttributes(const char* localeName);

  const std::locale& Locale() const { return locale_; }
  wchar_t ToUpper(wchar_t unit) const { return std::toupper(unit, locale_); }

 private:
  std::locale locale_;
};

}  // namespace ky::lum
