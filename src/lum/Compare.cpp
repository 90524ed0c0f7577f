#include "lum/Compare.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <functional>
#include <type_traits>

#include "lum/CharacterAttributes.h"
#include "lum/NumericCast.h"
#include "lum/Utf8.h"

namespace ky::lum {
namespace {

using std::string_view;
using std::wstring_view;

template <typename View>
int32_t LengthDifference(View a, View b) {
  return NumericCast<int32_t>(std::ssize(a) - std::ssize(b));
}

template <typename View, typename Fold>
int32_t CompareFolded(View a, View b, Fold fold) {
  using Unsigned = std::make_unsigned_t<typename View::value_type>;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const int32_t difference =
        fold(static_cast<Unsigned>(a[i])) - fold(static_cast<Unsigned>(b[i]));
    if (difference != 0) return difference;
  }
  return LengthDifference(a, b);
}

template <typename View, typename CompareFunction>
int32_t CollateRun(View a, View b, CompareFunction compare) {
  // An empty view may be null, which Windows refuses.
  constexpr typename View::value_type kNothing = 0;
  return SignOfCollation(compare(LOCALE_USER_DEFAULT, NORM_IGNORECASE,  //
                                 a.empty() ? &kNothing : a.data(), NumericCast<int32_t>(a.size()),
                                 b.empty() ? &kNothing : b.data(), NumericCast<int32_t>(b.size())));
}

template <typename View, typename CompareFunction>
int32_t CollateRuns(View a, View b, CompareFunction compare) {
  for (ptrdiff_t distance; (distance = DistanceToNul(a, b)) >= 0;) {
    const auto run = static_cast<size_t>(distance);
    if (const int32_t order = CollateRun(a.substr(0, run), b.substr(0, run), compare)) return order;
    a.remove_prefix(run);
    b.remove_prefix(run);
    if (const int32_t order = StepOverNuls(a, b)) return order;
  }
  return CollateRun(a, b, compare);
}

template <typename View>
ptrdiff_t FindNul(View a, View b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] == 0 || b[i] == 0) return static_cast<ptrdiff_t>(i);
  }
  return -1;
}

template <typename View>
int32_t SkipNuls(View& a, View& b) {
  for (; !a.empty() && !b.empty(); a.remove_prefix(1), b.remove_prefix(1)) {
    if (a[0] != 0 && b[0] != 0) return 0;
    if (a[0] != b[0]) return a[0] - b[0];
  }
  return LengthDifference(a, b);
}

}  // namespace

int32_t CompareOrdinal(string_view a, string_view b) {
  return CompareFolded(a, b, std::identity());
}

int32_t CompareOrdinal(wstring_view a, wstring_view b) {
  return CompareFolded(a, b, std::identity());
}

int32_t CompareOrdinalNoCase(string_view a, string_view b) {
  return CompareFolded(a, b, [](int byte) { return std::tolower(byte); });
}

int32_t CompareOrdinalNoCase(wstring_view a, wstring_view b) {
  return CompareFolded(a, b, [](wint_t unit) { return std::towlower(unit); });
}

int32_t CollateNoCase(string_view a, string_view b) { return CollateRuns(a, b, CompareStringA); }
int32_t CollateNoCase(wstring_view a, wstring_view b) { return CollateRuns(a, b, CompareStringW); }

ptrdiff_t DistanceToNul(string_view a, string_view b) { return FindNul(a, b); }
ptrdiff_t DistanceToNul(wstring_view a, wstring_view b) { return FindNul(a, b); }

int32_t StepOverNuls(string_view& a, string_view& b) { return SkipNuls(a, b); }
int32_t StepOverNuls(wstring_view& a, wstring_view& b) { return SkipNuls(a, b); }

int32_t CollateUnits(wchar_t a, wchar_t b) {
  return SignOfCollation(CompareStringW(LOCALE_USER_DEFAULT, 0, &a, 1, &b, 1));
}

int32_t SignOfCollation(int answer) {
  return answer == CSTR_LESS_THAN ? -1 : answer == CSTR_GREATER_THAN ? 1 : 0;
}

int32_t CompareUtf8(const char* aFirst, const char* aLast, const char* bFirst, const char* bLast,
                    bool ignoreCase, const CharacterAttributes* attributes) {
  const auto next = [&](const char*& cursor, const char* last) {
    wchar_t unit = 0;
    cursor = Utf8ToWide::NextUnit(cursor, last, unit);
    return ignoreCase ? attributes->ToUpper(unit) : unit;
  };
  while (aFirst != aLast && bFirst != bLast) {
    const wchar_t a = next(aFirst, aLast);
    const wchar_t b = next(bFirst, bLast);
    if (const int32_t order = CollateUnits(a, b)) return order;
  }
  return NumericCast<int32_t>((aLast - aFirst) - (bLast - bFirst));
}

int32_t CompareUtf8(string_view a, string_view b) {
  return CompareUtf8(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(), false, nullptr);
}

int32_t CompareUtf8NoCase(string_view a, string_view b) {
  const CharacterAttributes attributes;
  return CompareUtf8(a.data(), a.data() + a.size(), b.data(), b.data() + b.size(), true,
                     &attributes);
}

}  // namespace ky::lum
