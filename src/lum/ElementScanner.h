// Reads a flat run of markup elements, such as a configuration text or an instance key.
//
// It is no XML parser: it does not look into an element's content, decodes no entities, and stops
// for good at the first start tag that has no matching end tag.

#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "lum/StringBase.h"

namespace ky::lum {

class ElementScanner {
 public:
  // Names that differ only in case are one key.
  using Attributes = std::map<WideString, WideString>;

  // With `trim`, an element's content comes without blanks and tabs at its ends.
  ElementScanner(const WideString& text, bool trim) : text_(text), trim_(trim) {}

  bool NextElement();

  // Of the element that NextElement found.
  WideString TagName() const;
  WideString Content() const;
  WideString AttributeText() const;
  Attributes ParseAttributes() const;

  // Looks through the whole text for the first element of exactly this name, without moving the
  // scanner. The outputs change only when there is one.
  bool FindChild(const WideString& name, WideString& content, WideString& attributes) const;
  bool FindChildWithAttributes(const WideString& name, WideString& content,
                               Attributes& attributes) const;

 private:
  std::optional<ElementScanner> ScanTo(const WideString& name) const;

  WideString text_;
  uint32_t pos_ = 0;
  uint32_t tagStart_ = 0;  // the start tag without its angle brackets
  uint32_t tagLen_ = 0;
  uint32_t contentStart_ = 0;
  uint32_t contentLen_ = 0;
  bool trim_;
};

}  // namespace ky::lum
