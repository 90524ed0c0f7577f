#include "lum/Utf8.h"

#include "lum/Exception.h"
#include "lum/TextBuffer.h"

namespace ky::lum {
namespace {

using exception::BufferOverflow;
using exception::InvalidArgument;
using exception::InvalidSequence;
using exception::ThrowAt;

constexpr unsigned kPayloadBits = 6;
constexpr unsigned kPayloadMask = 0x3F;
constexpr unsigned kContinuation = 0x80;

constexpr size_t EncodedSize(unsigned unit) { return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3; }

}  // namespace

namespace Utf8ToWide {
namespace {

constexpr ErrorSite kTwoByteSite{"Utf8ToWide", 61};
constexpr ErrorSite kThreeByteSite{"Utf8ToWide", 75};
constexpr ErrorSite kLongSequenceSite{"Utf8ToWide", 150};
constexpr ErrorSite kCountPastEndSite{"Utf8ToWide", 171};
constexpr ErrorSite kAllocateLeftOverSite{"Utf8ToWide", 243};
constexpr ErrorSite kOutputSite{"Utf8ToWide", 272};
constexpr ErrorSite kLeftOverSite{"Utf8ToWide", 298};
constexpr ErrorSite kStepPastEndSite{"Utf8ToWide", 322};

// Decodes one sequence and steps over it. Requires p != last.
wchar_t Decode(const char*& p, const char* last, const ErrorSite& pastEndSite) {
  const unsigned lead = static_cast<uint8_t>(*p);
  if (lead < 0x80) return static_cast<wchar_t>(*p++);
  if (lead < 0xC2) ThrowAt(kTwoByteSite, InvalidSequence());
  if (lead >= 0xF0) ThrowAt(kLongSequenceSite, InvalidSequence());

  const size_t size = lead < 0xE0 ? 2 : 3;
  if (static_cast<size_t>(last - p) < size) ThrowAt(pastEndSite, InvalidSequence());

  const ErrorSite& site = size == 2 ? kTwoByteSite : kThreeByteSite;
  unsigned unit = lead & (0x7Fu >> size);
  for (size_t i = 1; i < size; ++i) {
    const unsigned byte = static_cast<uint8_t>(p[i]);
    if ((byte & ~kPayloadMask) != kContinuation) ThrowAt(site, InvalidSequence());
    unit = unit << kPayloadBits | (byte & kPayloadMask);
  }
  if (EncodedSize(unit) != size) ThrowAt(site, InvalidSequence());
  p += size;
  return static_cast<wchar_t>(unit);
}

size_t ConvertAll(const char* first, const char* last, wchar_t* out, wchar_t* outEnd,
                  const ErrorSite& leftOverSite) {
  const size_t written = ConvertCheckedInPlace(first, last, out, outEnd);
  if (first && first != last) ThrowAt(leftOverSite, BufferOverflow());
  return written;
}

}  // namespace

size_t Count(const char* first, const char* last) {
  size_t count = 0;
  for (; first && first != last; ++count) Decode(first, last, kCountPastEndSite);
  return count;
}

size_t Convert(const char*& cursor, const char* last, wchar_t* out, wchar_t* outEnd) {
  size_t written = 0;
  while (cursor != last && out + written != outEnd) {
    out[written++] = Decode(cursor, last, kCountPastEndSite);
  }
  return written;
}

size_t ConvertCheckedInPlace(const char*& cursor, const char* last, wchar_t* out, wchar_t* outEnd) {
  if (!out || out > outEnd) ThrowAt(kOutputSite, InvalidArgument());
  return cursor ? Convert(cursor, last, out, outEnd) : 0;
}

size_t ConvertChecked(const char* first, const char* last, wchar_t* out, wchar_t* outEnd) {
  return ConvertAll(first, last, out, outEnd, kLeftOverSite);
}

std::unique_ptr<wchar_t[]> Allocate(const char* s, size_t n) {
  const char* last = s ? s + n : s;
  const size_t count = Count(s, last);
  auto text = NewTextBuffer<wchar_t>(count);
  ConvertAll(s, last, text.get(), text.get() + count, kAllocateLeftOverSite);
  return text;
}

const char* NextUnit(const char* p, const char* last, wchar_t& unit) {
  unit = p && p != last ? Decode(p, last, kStepPastEndSite) : L'\0';
  return p;
}

}  // namespace Utf8ToWide

namespace WideToUtf8 {
namespace {

constexpr ErrorSite kAllocateLeftOverSite{"WideToUtf8", 204};
constexpr ErrorSite kOutputSite{"WideToUtf8", 230};
constexpr ErrorSite kLeftOverSite{"WideToUtf8", 262};

size_t ConvertAll(const wchar_t* first, const wchar_t* last, char* out, char* outEnd,
                  const ErrorSite& leftOverSite) {
  const size_t written = ConvertCheckedInPlace(first, last, out, outEnd);
  if (first && first != last) ThrowAt(leftOverSite, BufferOverflow());
  return written;
}

}  // namespace

size_t Size(const wchar_t* first, const wchar_t* last, size_t limit) noexcept {
  size_t size = 0;
  for (; first && first != last && EncodedSize(*first) <= limit - size; ++first) {
    size += EncodedSize(*first);
  }
  return size;
}

size_t Encode(const wchar_t*& cursor, const wchar_t* last, char* out, char* outEnd) noexcept {
  constexpr unsigned kLeadBySize[] = {0, 0x00, 0xC0, 0xE0};
  const auto room = static_cast<size_t>(outEnd - out);
  size_t written = 0;
  for (; cursor != last && EncodedSize(*cursor) <= room - written; ++cursor) {
    unsigned unit = *cursor;
    const size_t size = EncodedSize(unit);
    for (size_t i = size - 1; i > 0; --i, unit >>= kPayloadBits) {
      out[written + i] = static_cast<char>(kContinuation | (unit & kPayloadMask));
    }
    out[written] = static_cast<char>(kLeadBySize[size] | unit);
    written += size;
  }
  return written;
}

size_t ConvertCheckedInPlace(const wchar_t*& cursor, const wchar_t* last, char* out, char* outEnd) {
  if (!out || out > outEnd) ThrowAt(kOutputSite, InvalidArgument());
  return cursor ? Encode(cursor, last, out, outEnd) : 0;
}

size_t ConvertChecked(const wchar_t* first, const wchar_t* last, char* out, char* outEnd) {
  return ConvertAll(first, last, out, outEnd, kLeftOverSite);
}

std::unique_ptr<char[]> Allocate(const wchar_t* first, const wchar_t* last) {
  const size_t size = Size(first, last);
  auto text = NewTextBuffer<char>(size);
  ConvertAll(first, last, text.get(), text.get() + size, kAllocateLeftOverSite);
  return text;
}

}  // namespace WideToUtf8

}  // namespace ky::lum
