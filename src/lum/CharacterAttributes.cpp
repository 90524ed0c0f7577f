#include "lum/CharacterAttributes.h"

#include <stdexcept>

#include "lum/Exception.h"

namespace ky::lum {
namespace {

constexpr ErrorSite kLocaleNameSite{"CharacterAttributes", 110};

std::locale UserLocale() {
  try {
    return std::locale("");
  } catch (const std::exception&) {
    return std::locale("C");
  }
}

// The runtime's own texts differ between runtimes; an unknown name reads the same everywhere.
std::locale NamedLocale(const char* name) {
  try {
    return std::locale(name);
  } catch (const std::runtime_error&) {
    exception::ThrowAt(kLocaleNameSite, exception::InvalidArgument2("bad locale name"));
  } catch (const std::exception& error) {
    exception::ThrowAt(kLocaleNameSite, exception::InvalidArgument2(error.what()));
  }
}

}  // namespace

const std::locale& BaseDefaultLocale() {
  static const std::locale locale = UserLocale();
  return locale;
}

CharacterAttributes::CharacterAttributes(const char* localeName)
    : locale_(NamedLocale(localeName)) {}

}  // namespace ky::lum
