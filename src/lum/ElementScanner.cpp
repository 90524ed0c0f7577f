#include "lum/ElementScanner.h"

#include "lum/TextTokenizer.h"
#include "lum/TextUtilities.h"

namespace ky::lum {
namespace {

constexpr uint32_t kNotFound = WideString::npos;
constexpr wchar_t kWhiteSpace[] = L" \n\r\t";

// The next attribute value without its quotes; empty when the text is used up.
WideString NextValue(TextTokenizer& tokenizer) {
  const WideString* token = tokenizer.NextToken(L" =\t\n\r", L" \t\n\r");
  if (!token) return {};

  WideString value(*token);
  const wchar_t quote[] = {value[0], L'\0'};
  const bool isQuoted = quote[0] == L'"' || quote[0] == L'\'';
  if (isQuoted && (value.length() == 1 || !value.view().ends_with(quote))) {
    if (const WideString* rest = tokenizer.NextToken(L"", quote)) value += L" " + *rest;
  }
  return Trim(Trim(value, kWhiteSpace), L"\"'");
}

}  // namespace

bool ElementScanner::NextElement() {
  const uint32_t open = text_.find(L'<', pos_);
  if (open == kNotFound) return false;
  tagStart_ = open + 1;
  const uint32_t close = text_.find(L'>', tagStart_);
  if (close == kNotFound) return false;
  tagLen_ = close - tagStart_;

  const WideString endTag = L"</" + TagName() + L">";
  const uint32_t contentEnd = text_.find(endTag, close + 1);
  if (contentEnd == kNotFound) return false;
  contentStart_ = close + 1;
  contentLen_ = contentEnd - contentStart_;
  pos_ = contentEnd + endTag.length();
  return true;
}

WideString ElementScanner::TagName() const {
  const uint32_t nameEnd = text_.find_first_of(L" >\t\n\r", tagStart_);
  return nameEnd == kNotFound ? WideString() : text_.substr(tagStart_, nameEnd - tagStart_);
}

WideString ElementScanner::Content() const {
  const WideString content = text_.substr(contentStart_, contentLen_);
  return trim_ ? Trim(content, L" \t") : content;
}

WideString ElementScanner::AttributeText() const {
  const WideString tag = text_.substr(tagStart_, tagLen_);
  const uint32_t separator = tag.find_first_of(L" \t");
  return separator == kNotFound ? WideString() : tag.substr(separator + 1);
}

ElementScanner::Attributes ElementScanner::ParseAttributes() const {
  Attributes attributes;
  TextTokenizer tokenizer(AttributeText());
  while (const WideString* token = tokenizer.NextToken(L" \t", L"=\r\n")) {
    const WideString name = Trim(*token, kWhiteSpace);
    attributes.insert_or_assign(name, NextValue(tokenizer));
  }
  return attributes;
}

bool ElementScanner::FindChild(const WideString& name, WideString& content,
                               WideString& attributes) const {
  const auto child = ScanTo(name);
  if (!child) return false;
  content = child->Content();
  attributes = child->AttributeText();
  return true;
}

bool ElementScanner::FindChildWithAttributes(const WideString& name, WideString& content,
                                             Attributes& attributes) const {
  const auto child = ScanTo(name);
  if (!child) return false;
  content = child->Content();
  attributes = child->ParseAttributes();
  return true;
}

std::optional<ElementScanner> ElementScanner::ScanTo(const WideString& name) const {
  ElementScanner scanner(text_, trim_);
  while (scanner.NextElement()) {
    if (scanner.TagName().view() == name.view()) return scanner;
  }
  return std::nullopt;
}

}  // namespace ky::lum
