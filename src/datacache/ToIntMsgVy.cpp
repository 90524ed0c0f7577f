/*
 * Builds an error message: a code and a wide text that grows piece by piece. Init starts the text
 * anew with the place and code of the error, and the stream operators append to it, each returning
 * the message so that calls chain. Numbers are first formatted into a local buffer, then appended
 * as wide text.
 */
#include "datacache/ToIntMsgVy.h"

#include <string_view>

#include "datacache/FormatWide.h"

namespace DataCache {
namespace {

template <typename Number>
ToIntMsgVy& AppendNumber(ToIntMsgVy& message, const wchar_t* format, Number number) {
  FormatBuffer buffer = {};
  FormatWide(buffer, format, number);
  return message << buffer;
}

std::string_view BaseName(std::string_view path) {
  // Without a separator, npos + 1 wraps to 0 and nothing is removed. Directories go first, so that
  // a dot in their names cannot end the result: "a.b/Store.cpp" gives "Store".
  path.remove_prefix(path.find_last_of("/\\") + 1);
  return path.substr(0, path.rfind('.'));
}

}  // namespace

ToIntMsgVy& ToIntMsgVy::AssignCode(cErrCodeVy code) {
  SetCode(code);
  return *this;
}

void ToIntMsgVy::Set(cErrCodeVy code, const WideString& text) {
  SetCode(code);
  SetText(text);
}

void ToIntMsgVy::Clear() {
  code_ = cErrCodeVy::Ok;
  text_ = L"";
}

ToIntMsgVy& ToIntMsgVy::Init(const char* sourcePath, long line, cErrCodeVy code) {
  const std::string_view name = BaseName(ky::lum::ViewOf(sourcePath));
  // The end is passed as well, because the characters of the path run on after the name.
  Set(code, WideString(name.data(), name.data() + name.size()));
  return *this << L"(" << line << L"): ERROR(" << static_cast<int32_t>(code) << L"): ";
}

ToIntMsgVy& ToIntMsgVy::operator<<(int number) { return AppendNumber(*this, L"%d", number); }
ToIntMsgVy& ToIntMsgVy::operator<<(unsigned number) { return AppendNumber(*this, L"%u", number); }
// The braces compile only where long is no wider than int, as on Windows, so no digits are lost.
ToIntMsgVy& ToIntMsgVy::operator<<(long number) { return *this << int{number}; }
ToIntMsgVy& ToIntMsgVy::operator<<(unsigned long number) { return *this << unsigned{number}; }
ToIntMsgVy& ToIntMsgVy::operator<<(int64_t number) { return AppendNumber(*this, L"%lld", number); }
ToIntMsgVy& ToIntMsgVy::operator<<(uint64_t number) { return AppendNumber(*this, L"%llu", number); }
ToIntMsgVy& ToIntMsgVy::operator<<(double number) { return AppendNumber(*this, L"%g", number); }

ToIntMsgVy& ToIntMsgVy::operator<<(const char* text) {
  text_ += text;
  return *this;
}

ToIntMsgVy& ToIntMsgVy::operator<<(const wchar_t* text) {
  text_ += text;
  return *this;
}

ToIntMsgVy& ToIntMsgVy::operator<<(const WideString& text) {
  text_ += text;
  return *this;
}

}  // namespace DataCache
