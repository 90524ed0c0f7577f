// The strings of every interface: one template for UTF-16 and for three narrow encodings.
//
// Beware that ==, < and > ignore case. To tell case apart, compare the `view()`s.

#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "lum/Compare.h"

namespace ky::lum {

enum class Encoding { Utf16, SystemCodePage, UsAscii, Utf8 };

template <Encoding kEncoding>
class StringBase;

using WideString = StringBase<Encoding::Utf16>;
using LocaleString = StringBase<Encoding::SystemCodePage>;
using AsciiString = StringBase<Encoding::UsAscii>;
using Utf8String = StringBase<Encoding::Utf8>;

// `text` up to its first NUL; null is the empty text.
template <typename Unit>
constexpr std::basic_string_view<Unit> ViewOf(const Unit* text) {
  if (text) return text;
  if constexpr (std::same_as<Unit, char>) {
    return "";
  } else {
    return L"";
  }
}

// A string always owns one terminated buffer from the task allocator, even when empty; the host
// frees and reallocates such buffers too. That is why there are no move operations.
//
// The text may hold NULs. A null pointer stands for the empty text, and an argument may point into
// the string itself. A position past the end throws OutOfRange2, a count is cut to what is there.
// Whatever is thrown, the text stays as it was.
template <Encoding kEncoding>
class StringBase {
  static constexpr bool kIsWide = kEncoding == Encoding::Utf16;
  template <Encoding kOther>
  static constexpr bool kWidensFrom =
      (kOther == Encoding::UsAscii || kOther == Encoding::Utf8) && kIsWide;

 public:
  using Unit = std::conditional_t<kIsWide, wchar_t, char>;
  using View = std::basic_string_view<Unit>;

  // Text of the other width, which is converted on its way in. For a wide string that is text in
  // the system's code page.
  using ForeignUnit = std::conditional_t<kIsWide, char, wchar_t>;
  using ForeignString = std::conditional_t<kIsWide, LocaleString, WideString>;

  static constexpr uint32_t npos = 0xFFFFFFFF;

  // With this mode a text that gets shorter gives back its spare room as an assignment does. Any
  // other mode keeps the buffer.
  static constexpr int32_t kShrinkToFit = 1;

  // A new string has exactly the capacity that its text needs.
  StringBase() : StringBase(Room{0}) {}
  explicit StringBase(View text);
  StringBase(const StringBase& s) : StringBase(s.view()) {}
  StringBase(const StringBase& s, uint32_t pos, uint32_t count) : StringBase(s.Slice(pos, count)) {}
  StringBase(const StringBase& a, const StringBase& b);
  StringBase(uint32_t count, Unit ch);
  StringBase(const Unit* first, const Unit* last) : StringBase(Range(first, last - first)) {}
  StringBase(const Unit* s) : StringBase(ViewOf(s)) {}
  StringBase(const Unit* s, uint32_t n) : StringBase(Range(s, n)) {}

  explicit StringBase(const ForeignString& s) : StringBase(s.begin(), s.end()) {}
  StringBase(const ForeignUnit* first, const ForeignUnit* last);
  explicit StringBase(const ForeignUnit* s) : StringBase(ViewOf(s).data(), EndOf(ViewOf(s))) {}
  StringBase(const ForeignUnit* s, uint32_t n) : StringBase(s, s ? s + n : s) {}

  // A wide string from either of the other encodings, and UTF-8 from its subset.
  template <Encoding kNarrow>
  explicit StringBase(const StringBase<kNarrow>& s) requires kWidensFrom<kNarrow>
      : StringBase(Converted<kNarrow>(s.view())) {}
  template <std::same_as<AsciiString> Ascii>
  explicit StringBase(const Ascii& s) requires(kEncoding == Encoding::Utf8)
      : StringBase(s.view()) {}

  ~StringBase();

  // Keeps the buffer when the text fills at least half of it, else takes one of the exact size.
  // From the start of this string it keeps the first `n` units; an `n` of the whole length or more
  // changes nothing, not even the buffer.
  StringBase& assign(const Unit* src, uint32_t n);
  StringBase& operator=(const StringBase& s) { return assign(s.begin(), s.length()); }
  StringBase& operator=(const Unit* s);

  // Converted text always gets a new buffer.
  StringBase& assign(const ForeignUnit* s, uint32_t n) { return Become(StringBase(s, n)); }
  StringBase& operator=(const ForeignUnit* s) { return Become(StringBase(s)); }

  // When the room is short, the capacity becomes twice the new length if that can be had.
  StringBase& append(const StringBase& s) { return AppendRaw(s.view()); }
  StringBase& append(const StringBase& s, uint32_t pos, uint32_t count) {
    return AppendRaw(s.Slice(pos, count));
  }
  StringBase& append(const Unit* s) { return AppendRaw(ViewOf(s)); }
  StringBase& append(const Unit* s, uint32_t n) { return AppendRaw(Range(s, n)); }
  StringBase& append(uint32_t count, Unit ch) { return AppendFill(count, ch); }

  StringBase& append(const ForeignString& s) { return AppendConverted(s.view()); }
  StringBase& append(const ForeignString& s, uint32_t pos, uint32_t count) {
    return AppendConverted(s.Slice(pos, count));
  }
  StringBase& append(const ForeignUnit* s) { return AppendConverted(ViewOf(s)); }
  StringBase& append(const ForeignUnit* s, uint32_t n) { return AppendConverted(Range(s, n)); }

  StringBase& operator+=(const StringBase& s) { return append(s); }
  StringBase& operator+=(const Unit* s) { return append(s); }
  StringBase& operator+=(Unit ch) { return append(1, ch); }
  StringBase& operator+=(const ForeignString& s) { return append(s); }
  StringBase& operator+=(const ForeignUnit* s) { return append(s); }

  friend StringBase operator+(const StringBase& a, const StringBase& b) { return {a, b}; }
  friend StringBase operator+(const Unit* a, const StringBase& b) { return {StringBase(a), b}; }
  StringBase operator+(const Unit* b) const { return Plus(b); }
  StringBase operator+(Unit b) const { return Plus(b); }
  StringBase operator+(const ForeignString& b) const { return Plus(b); }
  StringBase operator+(const ForeignUnit* b) const { return Plus(b); }

  const Unit* c_str() const noexcept { return begin_; }
  View view() const noexcept { return View(begin_, length()); }
  uint32_t length() const noexcept { return static_cast<uint32_t>(end_ - begin_); }
  uint32_t size() const noexcept { return length(); }
  uint32_t capacity() const noexcept { return static_cast<uint32_t>(capEnd_ - begin_); }
  bool empty() const noexcept { return begin_ == end_; }
  bool HasEmbeddedNul() const noexcept { return find(Unit{}) != npos; }

  // Requires i <= length().
  Unit& operator[](uint32_t i) noexcept { return begin_[i]; }
  const Unit& operator[](uint32_t i) const noexcept { return begin_[i]; }

  Unit* begin() noexcept { return begin_; }
  Unit* end() noexcept { return end_; }
  const Unit* begin() const noexcept { return begin_; }
  const Unit* end() const noexcept { return end_; }

  void swap(StringBase& other) noexcept;
  friend void swap(StringBase& a, StringBase& b) noexcept { a.swap(b); }

  // Ordinal. Against a pointer, both texts end at their first NUL.
  int32_t compare(const StringBase& other) const requires(kIsWide) {
    return CompareOrdinal(view(), other.view());
  }
  int32_t compare(const Unit* s) const requires(kIsWide) {
    return std::clamp(CompareOrdinal(ViewOf(c_str()), ViewOf(s)), -1, 1);
  }

  // In the order of the user's locale; only the sign counts. An `n` of npos takes `s` up to its
  // NUL.
  int32_t CompareNoCase(const StringBase& other) const;
  int32_t CompareNoCase(const Unit* s) const;
  int32_t CompareNoCase(uint32_t pos, uint32_t count, const Unit* s, uint32_t n) const;

  bool operator==(const StringBase& other) const { return CompareNoCase(other) == 0; }
  bool operator<(const StringBase& other) const { return CompareNoCase(other) < 0; }
  bool operator>(const StringBase& other) const { return CompareNoCase(other) > 0; }
  bool operator==(const Unit* s) const { return CompareNoCase(s) == 0; }
  bool operator<(const Unit* s) const { return CompareNoCase(s) < 0; }
  bool operator>(const Unit* s) const { return CompareNoCase(s) > 0; }

  // Searches tell case apart and give npos for "not found". Forwards, nothing is found from the end
  // on, not even the empty pattern.
  uint32_t find(const StringBase& pattern, uint32_t pos = 0) const noexcept {
    return pos < length() ? Position(view().find(pattern.view(), pos)) : npos;
  }
  uint32_t find(Unit ch, uint32_t pos = 0) const noexcept { return Position(view().find(ch, pos)); }
  uint32_t rfind(const StringBase& pattern, uint32_t pos = npos) const noexcept {
    return Position(view().rfind(pattern.view(), pos));
  }
  uint32_t rfind(Unit ch, uint32_t pos = npos) const noexcept {
    return Position(view().rfind(ch, pos));
  }
  uint32_t find_first_of(const StringBase& set, uint32_t pos = 0) const noexcept {
    return Position(view().find_first_of(set.view(), pos));
  }
  uint32_t find_first_not_of(const StringBase& set, uint32_t pos = 0) const noexcept {
    return Position(view().find_first_not_of(set.view(), pos));
  }
  uint32_t find_last_of(const StringBase& set, uint32_t pos = npos) const noexcept {
    return Position(view().find_last_of(set.view(), pos));
  }
  uint32_t find_last_of(Unit ch, uint32_t pos = npos) const noexcept { return rfind(ch, pos); }
  uint32_t find_last_not_of(const StringBase& set, uint32_t pos = npos) const noexcept {
    return Position(view().find_last_not_of(set.view(), pos));
  }
  uint32_t find_last_not_of(Unit ch, uint32_t pos = npos) const noexcept {
    return Position(view().find_last_not_of(ch, pos));
  }

  StringBase& erase(uint32_t pos, uint32_t count, int32_t shrinkMode = kShrinkToFit);
  // Gives the position of `first` in the buffer, which may have moved.
  Unit* erase(const Unit* first, const Unit* last, int32_t shrinkMode = kShrinkToFit);
  StringBase& replace(uint32_t pos, uint32_t count, const StringBase& src, uint32_t srcPos = 0,
                      uint32_t srcCount = npos);
  void resize(uint32_t n, Unit ch, int32_t shrinkMode = kShrinkToFit);
  void reserve(uint32_t n);

  // Throws OutOfRange when pos + count overflows, unless `count` is npos.
  StringBase substr(uint32_t pos, uint32_t count = npos) const;
  // Writes no terminator; gives the number of units written.
  uint32_t copy(Unit* dest, uint32_t count, uint32_t pos = 0) const;

  // The stored form is a 32-bit byte count and the bytes: UTF-8 for a wide string, and with their
  // terminator for a LocaleString or AsciiString. `cursor` moves past it, unless these throw
  // BufferOverflow, DeserializationError or InvalidSequence.
  uint32_t SerializedSize() const noexcept;
  void Serialize(uint8_t*& cursor, const uint8_t* end) const;
  const uint8_t* Deserialize(const uint8_t*& cursor, const uint8_t* end);

 private:
  template <Encoding>
  friend class StringBase;

  // Makes a terminated text of `length` units that are still to be written.
  struct Room {
    uint32_t length;
  };
  explicit StringBase(Room room);

  template <typename U>
  static std::basic_string_view<U> Range(const U* s, ptrdiff_t n) {
    return s ? std::basic_string_view<U>(s, static_cast<size_t>(n)) : ViewOf(s);
  }
  template <typename U>
  static const U* EndOf(std::basic_string_view<U> text) {
    return text.data() + text.size();
  }
  // The view's own "not found" narrows to ours.
  static uint32_t Position(size_t found) { return static_cast<uint32_t>(found); }

  template <typename T>
  StringBase Plus(const T& tail) const {
    StringBase sum(*this);
    sum += tail;
    return sum;
  }

  StringBase& Become(StringBase other) noexcept {
    swap(other);
    return *this;
  }

  template <Encoding kNarrow>
  static StringBase Converted(std::basic_string_view<ForeignUnit> text);

  View Slice(uint32_t pos, uint32_t count) const;
  bool Contains(const Unit* p) const noexcept;
  bool Fit(uint32_t n) const noexcept;
  void SetLength(uint32_t n) noexcept;
  void MoveTo(void* block, uint32_t oldLength, uint32_t newCapacity) noexcept;
  void Grow(uint32_t required);
  void MakeRoomFor(uint32_t count);
  void Splice(uint32_t pos, uint32_t removed, View inserted, bool fit);
  StringBase& AppendRaw(View text);
  StringBase& AppendFill(uint32_t count, Unit ch);
  StringBase& AppendConverted(std::basic_string_view<ForeignUnit> text);

  Unit* begin_;
  Unit* end_;     // always points at a NUL
  Unit* capEnd_;  // the buffer has one unit more, for the terminator
};

static_assert(sizeof(WideString) == 24 && std::is_standard_layout_v<WideString>);

}  // namespace ky::lum
