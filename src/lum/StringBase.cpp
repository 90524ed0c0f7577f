#include "lum/StringBase.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "lum/CodePage.h"
#include "lum/Compare.h"
#include "lum/Exception.h"
#include "lum/Memory.h"
#include "lum/NumericCast.h"
#include "lum/SafeInteger.h"
#include "lum/Serialization.h"
#include "lum/Utf8.h"

namespace ky::lum {
namespace {

using exception::ThrowAt;

constexpr ErrorSite kSliceSite{"StringBase", 699};
constexpr ErrorSite kCopySite{"StringBase", 1183};
constexpr ErrorSite kEraseSite{"StringBase", 1355};
constexpr ErrorSite kReplaceSite{"StringBase", 1391};
constexpr ErrorSite kTooLargeSite{"StringBase", 1397};
constexpr ErrorSite kTerminatorSite{"StringBase", 1660};

constexpr uint32_t kCountSize = sizeof(uint32_t);

template <Encoding kEncoding>
constexpr bool kStoresTerminator =
    kEncoding == Encoding::SystemCodePage || kEncoding == Encoding::UsAscii;

// How many of `count` units from `pos` on a text of `length` units has.
uint32_t CountFrom(uint32_t pos, uint32_t count, uint32_t length, const ErrorSite& site) {
  if (pos > length) ThrowAt(site, exception::OutOfRange2("String offset out of range"));
  return std::min(count, length - pos);
}

uint32_t Sum(uint32_t a, uint32_t b) { return (SafeInteger(a) + b).Value(); }

template <typename Unit>
uint32_t BufferSize(uint32_t capacity) {
  const SafeInteger units = SafeInteger(capacity) + 1;
  return sizeof(Unit) == 1 ? units.Value() : units.Doubled().Value();
}

// Copies units, also between ranges that overlap, and gives the end of the copy.
template <typename Unit>
Unit* Put(Unit* dest, std::basic_string_view<Unit> text) {
  return std::char_traits<Unit>::move(dest, text.data(), text.size()) + text.size();
}

// Converts between UTF-16 and a narrow encoding, in the direction that the arguments ask for.
template <Encoding kNarrow>
struct Converter {
  static constexpr const char* kName = kNarrow == Encoding::UsAscii ? kUsAscii : kSystemCodePage;

  static size_t Count(const char* first, const char* last) {
    return AnsiToWide::Count(first, last, kName);
  }
  static size_t Count(const wchar_t* first, const wchar_t* last) {
    return WideToAnsi::Count(first, last, kName);
  }
  static size_t Convert(const char* first, const char* last, wchar_t* out, wchar_t* outEnd) {
    return AnsiToWide::Convert(first, last, kName, out, outEnd);
  }
  static size_t Convert(const wchar_t* first, const wchar_t* last, char* out, char* outEnd) {
    return WideToAnsi::Convert(first, last, kName, out, outEnd);
  }
};

template <>
struct Converter<Encoding::Utf8> {
  static size_t Count(const char* first, const char* last) {
    return Utf8ToWide::Count(first, last);
  }
  static size_t Count(const wchar_t* first, const wchar_t* last) {
    return WideToUtf8::Size(first, last);
  }
  static size_t Convert(const char* first, const char* last, wchar_t* out, wchar_t* outEnd) {
    return Utf8ToWide::ConvertChecked(first, last, out, outEnd);
  }
  static size_t Convert(const wchar_t* first, const wchar_t* last, char* out, char* outEnd) {
    return WideToUtf8::ConvertChecked(first, last, out, outEnd);
  }
};

// The narrow side of the conversions between a string and its foreign text.
template <Encoding E>
constexpr Encoding kNarrowSide = E == Encoding::Utf16 ? Encoding::SystemCodePage : E;

template <Encoding E, typename View>
int32_t CompareIgnoringCase(View a, View b) {
  if constexpr (E == Encoding::Utf8) {
    return CompareUtf8NoCase(a, b);
  } else {
    return CollateNoCase(a, b);
  }
}

}  // namespace

// Storage

template <Encoding E>
StringBase<E>::StringBase(Room room)
    : begin_(static_cast<Unit*>(MemAlloc(BufferSize<Unit>(room.length)))),
      end_(begin_ + room.length),
      capEnd_(end_) {
  *end_ = 0;
}

template <Encoding E>
StringBase<E>::~StringBase() {
  MemFree(std::exchange(begin_, nullptr));
}

template <Encoding E>
void StringBase<E>::swap(StringBase& other) noexcept {
  std::swap(begin_, other.begin_);
  std::swap(end_, other.end_);
  std::swap(capEnd_, other.capEnd_);
}

template <Encoding E>
auto StringBase<E>::Slice(uint32_t pos, uint32_t count) const -> View {
  const uint32_t n = CountFrom(pos, count, length(), kSliceSite);
  return View(begin_ + pos, n);
}

template <Encoding E>
bool StringBase<E>::Contains(const Unit* p) const noexcept {
  return std::less_equal<>()(begin_, p) && std::less_equal<>()(p, end_);
}

// Whether the buffer suits a text of `n` units: large enough, and at least half full.
template <Encoding E>
bool StringBase<E>::Fit(uint32_t n) const noexcept {
  return n <= capacity() && capacity() - n <= n;
}

template <Encoding E>
void StringBase<E>::SetLength(uint32_t n) noexcept {
  end_ = begin_ + n;
  *end_ = 0;
}

// Follows the buffer to where a reallocation has put it.
template <Encoding E>
void StringBase<E>::MoveTo(void* block, uint32_t oldLength, uint32_t newCapacity) noexcept {
  begin_ = static_cast<Unit*>(block);
  end_ = begin_ + oldLength;
  capEnd_ = begin_ + newCapacity;
}

template <Encoding E>
void StringBase<E>::reserve(uint32_t n) {
  if (n <= capacity()) return;
  const uint32_t oldLength = length();
  MoveTo(MemRealloc(begin_, BufferSize<Unit>(n)), oldLength, n);
}

template <Encoding E>
void StringBase<E>::Grow(uint32_t required) {
  const uint32_t oldLength = length();
  const uint64_t generousSize = (2 * uint64_t{required} + 1) * sizeof(Unit);
  void* block =
      std::in_range<uint32_t>(generousSize) ? MemTryRealloc(begin_, generousSize) : nullptr;
  if (block) {
    MoveTo(block, oldLength, 2 * required);
  } else {
    reserve(required);
  }
}

template <Encoding E>
void StringBase<E>::MakeRoomFor(uint32_t count) {
  if (capacity() - length() < count) Grow(Sum(length(), count));
}

// Puts `inserted` in place of `removed` units. With `fit`, a buffer that does not suit the result
// is exchanged; without, it must be large enough. Only text that does not make the string longer
// may lie in the string itself.
template <Encoding E>
void StringBase<E>::Splice(uint32_t pos, uint32_t removed, View inserted, bool fit) {
  const View tail = view().substr(pos + removed);
  const auto newLength = NumericCast<uint32_t>(pos + inserted.size() + tail.size());
  if (fit && !Fit(newLength)) {
    StringBase result(Room{newLength});
    Put(Put(Put(result.begin_, view().substr(0, pos)), inserted), tail);
    swap(result);
  } else if (inserted.size() <= removed) {
    Put(Put(begin_ + pos, inserted), tail);
  } else {
    Put(begin_ + pos + inserted.size(), tail);
    Put(begin_ + pos, inserted);
  }
  SetLength(newLength);
}

// Construction

template <Encoding E>
StringBase<E>::StringBase(View text) : StringBase(Room{NumericCast<uint32_t>(text.size())}) {
  Put(begin_, text);
}

template <Encoding E>
StringBase<E>::StringBase(const StringBase& a, const StringBase& b)
    : StringBase(Room{Sum(a.length(), b.length())}) {
  Put(Put(begin_, a.view()), b.view());
}

template <Encoding E>
StringBase<E>::StringBase(uint32_t count, Unit ch) : StringBase(Room{count}) {
  std::fill(begin_, end_, ch);
}

template <Encoding E>
template <Encoding kNarrow>
auto StringBase<E>::Converted(std::basic_string_view<ForeignUnit> text) -> StringBase {
  StringBase result(
      Room{NumericCast<uint32_t>(Converter<kNarrow>::Count(text.data(), EndOf(text)))});
  Converter<kNarrow>::Convert(text.data(), EndOf(text), result.begin_, result.end_);
  return result;
}

template <Encoding E>
StringBase<E>::StringBase(const ForeignUnit* first, const ForeignUnit* last)
    : StringBase(Converted<kNarrowSide<E>>(Range(first, last - first))) {}

// Assigning and appending

template <Encoding E>
auto StringBase<E>::assign(const Unit* src, uint32_t n) -> StringBase& {
  // Beyond its end this string holds no text to take.
  if (src == begin_ && n >= length()) return *this;
  Splice(0, length(), Range(src, n), true);
  return *this;
}

template <Encoding E>
auto StringBase<E>::operator=(const Unit* s) -> StringBase& {
  return assign(s, NumericCast<uint32_t>(ViewOf(s).size()));
}

template <Encoding E>
auto StringBase<E>::AppendRaw(View text) -> StringBase& {
  const auto count = NumericCast<uint32_t>(text.size());
  const ptrdiff_t ownOffset = Contains(text.data()) ? text.data() - begin_ : -1;
  MakeRoomFor(count);
  Put(end_, ownOffset < 0 ? text : View(begin_ + ownOffset, count));
  SetLength(length() + count);
  return *this;
}

template <Encoding E>
auto StringBase<E>::AppendFill(uint32_t count, Unit ch) -> StringBase& {
  MakeRoomFor(count);
  std::fill_n(end_, count, ch);
  SetLength(length() + count);
  return *this;
}

template <Encoding E>
auto StringBase<E>::AppendConverted(std::basic_string_view<ForeignUnit> text) -> StringBase& {
  using Conversion = Converter<kNarrowSide<E>>;
  const auto count = NumericCast<uint32_t>(Conversion::Count(text.data(), EndOf(text)));
  MakeRoomFor(count);
  try {
    Conversion::Convert(text.data(), EndOf(text), end_, end_ + count);
  } catch (...) {
    *end_ = 0;
    throw;
  }
  SetLength(length() + count);
  return *this;
}

// Comparison

template <Encoding E>
int32_t StringBase<E>::CompareNoCase(const StringBase& other) const {
  return CompareIgnoringCase<E>(view(), other.view());
}

template <Encoding E>
int32_t StringBase<E>::CompareNoCase(const Unit* s) const {
  return CompareIgnoringCase<E>(ViewOf(c_str()), ViewOf(s));
}

template <Encoding E>
int32_t StringBase<E>::CompareNoCase(uint32_t pos, uint32_t count, const Unit* s,
                                     uint32_t n) const {
  return CompareIgnoringCase<E>(Slice(pos, count), n == npos ? ViewOf(s) : Range(s, n));
}

// Editing

template <Encoding E>
auto StringBase<E>::erase(uint32_t pos, uint32_t count, int32_t shrinkMode) -> StringBase& {
  Splice(pos, CountFrom(pos, count, length(), kEraseSite), {}, shrinkMode == kShrinkToFit);
  return *this;
}

template <Encoding E>
auto StringBase<E>::erase(const Unit* first, const Unit* last, int32_t shrinkMode) -> Unit* {
  const auto pos = NumericCast<uint32_t>(first - begin_);
  erase(pos, NumericCast<uint32_t>(last - first), shrinkMode);
  return begin_ + pos;
}

template <Encoding E>
auto StringBase<E>::replace(uint32_t pos, uint32_t count, const StringBase& src, uint32_t srcPos,
                            uint32_t srcCount) -> StringBase& {
  if (&src == this) return replace(pos, count, StringBase(src), srcPos, srcCount);

  const uint32_t removed = CountFrom(pos, count, length(), kReplaceSite);
  const uint32_t added = CountFrom(srcPos, srcCount, src.length(), kReplaceSite);
  if (length() - removed >= npos - added) {
    ThrowAt(kTooLargeSite, exception::BoundExceeded2("Resulting string too large"));
  }
  Splice(pos, removed, View(src.begin_ + srcPos, added), added != removed);
  return *this;
}

template <Encoding E>
void StringBase<E>::resize(uint32_t n, Unit ch, int32_t shrinkMode) {
  if (n < length()) {
    erase(n, npos, shrinkMode);
  } else {
    AppendFill(n - length(), ch);
  }
}

template <Encoding E>
auto StringBase<E>::substr(uint32_t pos, uint32_t count) const -> StringBase {
  const bool toTheEnd = count == npos || Sum(pos, count) > length();
  return StringBase(Slice(pos, toTheEnd ? npos : count));
}

template <Encoding E>
uint32_t StringBase<E>::copy(Unit* dest, uint32_t count, uint32_t pos) const {
  const uint32_t n = CountFrom(pos, count, length(), kCopySite);
  Put(dest, View(begin_ + pos, n));
  return n;
}

// Serialisation

template <Encoding E>
uint32_t StringBase<E>::SerializedSize() const noexcept {
  size_t bytes = size_t{length()} + kStoresTerminator<E>;
  if constexpr (kIsWide) bytes = WideToUtf8::Size(begin_, end_, npos - kCountSize);
  return static_cast<uint32_t>(std::min<size_t>(kCountSize + bytes, npos));
}

template <Encoding E>
void StringBase<E>::Serialize(uint8_t*& cursor, const uint8_t* end) const {
  const uint32_t size = SerializedSize();
  if (!HasRoom(cursor, end, size)) throw exception::BufferOverflow();

  uint8_t* next = cursor;
  WriteUInt32(next, end, size - kCountSize);
  if constexpr (kIsWide) {
    char* out = reinterpret_cast<char*>(next);
    next += WideToUtf8::ConvertChecked(begin_, end_, out, out + (size - kCountSize));
  } else {
    WriteBytes(next, end, begin_, size_t{length()} + kStoresTerminator<E>);
  }
  cursor = next;
}

template <Encoding E>
const uint8_t* StringBase<E>::Deserialize(const uint8_t*& cursor, const uint8_t* end) {
  const uint8_t* next = cursor;
  const uint32_t count = ReadUInt32(next, end);
  if (!HasRoom(next, end, count)) throw exception::DeserializationError();

  std::string_view bytes(reinterpret_cast<const char*>(next), count);
  if constexpr (kStoresTerminator<E>) {
    if (!bytes.ends_with('\0')) ThrowAt(kTerminatorSite, exception::DeserializationError());
    bytes.remove_suffix(1);
  }
  if constexpr (kIsWide) {
    const auto units = NumericCast<uint32_t>(Utf8ToWide::Count(bytes.data(), EndOf(bytes)));
    if (!Fit(units)) Become(StringBase(Room{units}));
    SetLength(units);
    Utf8ToWide::ConvertChecked(bytes.data(), EndOf(bytes), begin_, end_);
  } else {
    Splice(0, length(), bytes, true);
  }
  return cursor = next + count;
}

template class StringBase<Encoding::Utf16>;
template class StringBase<Encoding::SystemCodePage>;
template class StringBase<Encoding::UsAscii>;
template class StringBase<Encoding::Utf8>;
template WideString WideString::Converted<Encoding::UsAscii>(std::string_view);
template WideString WideString::Converted<Encoding::Utf8>(std::string_view);

}  // namespace ky::lum
