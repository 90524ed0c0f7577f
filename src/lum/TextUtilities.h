// Small operations on text and paths.

#pragma once

#include <type_traits>

#include "lum/StringBase.h"

namespace ky::lum {

// For a WideString or a std::wstring. Text that was just put in is not searched again, and an
// empty pattern changes nothing.
template <typename String>
void ReplaceAllInPlace(String& text, const std::type_identity_t<String>& pattern,
                       const std::type_identity_t<String>& replacement) {
  if (pattern.empty()) return;
  for (auto pos = text.find(pattern); pos != text.npos; pos = text.find(pattern, pos)) {
    text.replace(pos, pattern.size(), replacement);
    pos += replacement.size();
  }
}

WideString ReplaceAll(const WideString& text, const WideString& pattern,
                      const WideString& replacement);

// `text` without the characters of `set` at either end.
WideString Trim(const WideString& text, const wchar_t* set);

// Decodes the five predefined markup entities, one level deep.
WideString DecodeEntities(const WideString& text);

// Cuts a path into four parts that join back into it; `drive` keeps its colon, `directory` its
// last separator and `extension` its dot. True when the path has all of these three.
bool SplitPath(const WideString& path, WideString& drive, WideString& directory, WideString& name,
               WideString& extension);

}  // namespace ky::lum
