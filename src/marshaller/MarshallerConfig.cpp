#include "marshaller/MarshallerConfig.h"

#include "lum/TextUtilities.h"

namespace marshaller {
namespace {

using ky::lum::ElementScanner;

constexpr wchar_t kSwitchWord[] = L"" VXR_SWITCH_WORD;

void Update(WideString& field, const WideString& content) {
  if (!content.empty()) field = content;
}

}  // namespace

void MarshallerConfig::Read(const WideString& text) {
  ElementScanner scanner(text, true);
  if (!scanner.NextElement()) return Update(filename_, text);

  Update(filename_, ReadFileName(scanner));
  Update(dllpath_, DecodeEntities(ReadChildContent(scanner, L"dllpath")));
  Update(progid_, ReadChildContent(scanner, L"progid"));
  const WideString word = ReadChildContent(scanner, L"mabo");
  if (!word.empty()) switchOn_ = word == kSwitchWord;
}

WideString ReadChildContent(const ElementScanner& scanner, const WideString& name) {
  WideString content, attributes;
  scanner.FindChild(name, content, attributes);
  return content;
}

WideString ReadFileName(const ElementScanner& scanner) {
  bool readOnly = false;
  return ReadFileNameElement(scanner, readOnly);
}

WideString ReadFileNameElement(const ElementScanner& scanner, bool& readOnly) {
  WideString content;
  ElementScanner::Attributes attributes;
  scanner.FindChildWithAttributes(L"filename", content, attributes);
  readOnly = attributes[L"readonly"] == L"yes";
  return DecodeEntities(content);
}

}  // namespace marshaller
