#include "lum/CharacterAttributes.h"

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "lum/Exception.h"

namespace ky::lum {
namespace {

constexpr ErrorSite kLocaleNameSite{"CharacterAttributes", 110};

// Only the letters of ASCII change case.
wchar_t AsciiOnly(wchar_t unit, DWORD upperOrLower) {
  constexpr wchar_t kToLower = L'a' - L'A';
  if (upperOrLower == LCMAP_UPPERCASE) {
    return unit >= L'a' && unit <= L'z' ? static_cast<wchar_t>(unit - kToLower) : unit;
  }
  return unit >= L'A' && unit <= L'Z' ? static_cast<wchar_t>(unit + kToLower) : unit;
}

// The case of wide characters as Windows maps it for one locale, fixed when the facet is made: the
// C runtime's would follow whatever setlocale any module of the process calls. Without a locale
// that Windows knows, only the letters of ASCII change, as in "C". The mapping is the one by which
// Windows compares wide strings ignoring case, not a language's own rules, which would part i from
// I in Turkish.
class FixedCaseMapping : public std::ctype<wchar_t> {
 public:
  explicit FixedCaseMapping(std::wstring localeName) : localeName_(std::move(localeName)) {}

 protected:
  wchar_t do_toupper(wchar_t unit) const override { return Map(unit, LCMAP_UPPERCASE); }
  wchar_t do_tolower(wchar_t unit) const override { return Map(unit, LCMAP_LOWERCASE); }

  const wchar_t* do_toupper(wchar_t* first, const wchar_t* last) const override {
    for (; first != last; ++first) *first = do_toupper(*first);
    return last;
  }
  const wchar_t* do_tolower(wchar_t* first, const wchar_t* last) const override {
    for (; first != last; ++first) *first = do_tolower(*first);
    return last;
  }

 private:
  wchar_t Map(wchar_t unit, DWORD upperOrLower) const {
    wchar_t mapped = unit;
    if (!localeName_.empty() && LCMapStringEx(localeName_.c_str(), upperOrLower, &unit, 1, &mapped,
                                              1, nullptr, nullptr, 0) == 1) {
      return mapped;
    }
    return AsciiOnly(unit, upperOrLower);
  }

  std::wstring localeName_;
};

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

std::wstring UserLocaleName() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  return GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 ? name : L"";
}

// The process locale, and the case mapping that default-built attributes use with it.
struct ProcessRules {
  std::locale locale;
  const std::ctype<wchar_t>* caseMapping;  // null for the letters of ASCII alone
};

const ProcessRules& Process() {
  // The rules of ASCII need no memory, so that a module that loads short of it still has some.
  static const ProcessRules rules = []() noexcept -> ProcessRules {
    try {
      const std::locale locale = ProcessLocale(UserLocaleName().c_str());
      return {locale, &std::use_facet<std::ctype<wchar_t>>(locale)};
    } catch (...) {
      return {std::locale::classic(), nullptr};
    }
  }();
  return rules;
}

}  // namespace

std::locale ProcessLocale(const wchar_t* windowsLocaleName) {
  const bool known = windowsLocaleName && IsValidLocaleName(windowsLocaleName);
  auto caseMapping = std::make_unique<FixedCaseMapping>(known ? windowsLocaleName : L"");
  // A locale that could not be made has not taken the facet.
  std::locale locale(std::locale::classic(), caseMapping.get());
  static_cast<void>(caseMapping.release());
  return locale;
}

const std::locale& BaseDefaultLocale() { return Process().locale; }

CharacterAttributes::CharacterAttributes()
    : locale_(Process().locale), caseMapping_(Process().caseMapping) {}

CharacterAttributes::CharacterAttributes(const char* localeName)
    : locale_(NamedLocale(localeName)),
      caseMapping_(&std::use_facet<std::ctype<wchar_t>>(locale_)) {}

wchar_t CharacterAttributes::ToUpper(wchar_t unit) const {
  return caseMapping_ ? caseMapping_->toupper(unit) : AsciiOnly(unit, LCMAP_UPPERCASE);
}

}  // namespace ky::lum
