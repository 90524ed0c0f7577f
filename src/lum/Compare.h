// Comparisons of text. Each result is negative when `a` sorts first, 0 when the two are equal and
// positive otherwise. To compare texts that end at a NUL and may be null, pass their ViewOf.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ky::lum {

class CharacterAttributes;

// By the unsigned value of each unit; then the longer text sorts last.
int32_t CompareOrdinal(std::string_view a, std::string_view b);
int32_t CompareOrdinal(std::wstring_view a, std::wstring_view b);

// The same after the C runtime has put each unit in lower case.
int32_t CompareOrdinalNoCase(std::string_view a, std::string_view b);
int32_t CompareOrdinalNoCase(std::wstring_view a, std::wstring_view b);

// In the order of the user's locale, ignoring case. Windows would overlook NULs, so it is given
// only the runs between them, and a NUL is compared by its value.
int32_t CollateNoCase(std::string_view a, std::string_view b);
int32_t CollateNoCase(std::wstring_view a, std::wstring_view b);

// The first position at which either text has a NUL; -1 when one of them ends before that.
ptrdiff_t DistanceToNul(std::string_view a, std::string_view b);
ptrdiff_t DistanceToNul(std::wstring_view a, std::wstring_view b);

// Drops the NULs that both texts start with. Gives their order if that is clear by then, else 0.
int32_t StepOverNuls(std::string_view& a, std::string_view& b);
int32_t StepOverNuls(std::wstring_view& a, std::wstring_view& b);

// Two units in the order of the user's locale, where case counts.
int32_t CollateUnits(wchar_t a, wchar_t b);

// -1, 0 or 1 for an answer of CompareString. A failed call counts as equal.
int32_t SignOfCollation(int answer);

// Decodes both texts and compares unit with unit in the order of the user's locale. `attributes`
// is needed only to ignore case. Throws InvalidSequence.
int32_t CompareUtf8(const char* aFirst, const char* aLast, const char* bFirst, const char* bLast,
                    bool ignoreCase, const CharacterAttributes* attributes);
int32_t CompareUtf8(std::string_view a, std::string_view b);
int32_t CompareUtf8NoCase(std::string_view a, std::string_view b);

}  // namespace ky::lum
