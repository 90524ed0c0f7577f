#include "lum/TextUtilities.h"

#include <algorithm>

namespace ky::lum {
namespace {

// The position behind a character that was searched for, or 0 when it was not found.
constexpr uint32_t Behind(uint32_t found) { return found == WideString::npos ? 0 : found + 1; }

}  // namespace

WideString ReplaceAll(const WideString& text, const WideString& pattern,
                      const WideString& replacement) {
  WideString result(text);
  ReplaceAllInPlace(result, pattern, replacement);
  return result;
}

WideString Trim(const WideString& text, const wchar_t* set) {
  const WideString unwanted(set);
  WideString result(text);
  result.erase(0, result.find_first_not_of(unwanted));
  result.erase(Behind(result.find_last_not_of(unwanted)), WideString::npos);
  return result;
}

WideString DecodeEntities(const WideString& text) {
  // The ampersand comes last, or it would start entities that were not there.
  constexpr const wchar_t* kEntities[][2] = {
      {L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&apos;", L"'"}, {L"&quot;", L"\""}, {L"&amp;", L"&"}};
  WideString result(text);
  for (const auto& [entity, character] : kEntities) ReplaceAllInPlace(result, entity, character);
  return result;
}

bool SplitPath(const WideString& path, WideString& drive, WideString& directory, WideString& name,
               WideString& extension) {
  const WideString whole(path);  // `path` may be one of the outputs
  const uint32_t driveEnd = Behind(whole.find(L':'));
  const uint32_t separatorEnd = Behind(whole.find_last_of(L"\\/"));
  const uint32_t directoryEnd = std::max(driveEnd, separatorEnd);
  const uint32_t nameStart = separatorEnd != 0 ? separatorEnd : driveEnd;
  const uint32_t dot = whole.rfind(L'.');
  const uint32_t nameEnd = Behind(dot) > directoryEnd ? dot : whole.length();

  drive = whole.substr(0, driveEnd);
  directory = whole.substr(driveEnd, directoryEnd - driveEnd);
  name = whole.substr(nameStart, nameEnd - nameStart);
  extension = whole.substr(nameEnd);
  return driveEnd != 0 && separatorEnd != 0 && !extension.empty();
}

}  // namespace ky::lum
