// Conversion between UTF-16 and UTF-8, one UTF-16 unit at a time.
//
// A surrogate travels as a three-byte sequence of its own, so any run of units survives the round
// trip. Four-byte sequences are refused. Bad input throws InvalidSequence; a null `first` is the
// empty text.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ky::lum {

namespace Utf8ToWide {

// The number of units that the bytes make; checks every sequence.
size_t Count(const char* first, const char* last);

// Converts until the input or the room ends, moves `cursor` along and gives the units written.
size_t Convert(const char*& cursor, const char* last, wchar_t* out, wchar_t* outEnd);

// Convert, but throws InvalidArgument for an output that is no range.
size_t ConvertCheckedInPlace(const char*& cursor, const char* last, wchar_t* out, wchar_t* outEnd);

// The same, and throws BufferOverflow unless all of the input fits.
size_t ConvertChecked(const char* first, const char* last, wchar_t* out, wchar_t* outEnd);

// The converted text with a terminator.
std::unique_ptr<wchar_t[]> Allocate(const char* s, size_t n);

// Decodes the sequence at `p` and gives the position behind it. At the end `unit` becomes 0.
const char* NextUnit(const char* p, const char* last, wchar_t& unit);

}  // namespace Utf8ToWide

namespace WideToUtf8 {

// The number of bytes of as many units as fit into `limit` bytes.
size_t Size(const wchar_t* first, const wchar_t* last, size_t limit = SIZE_MAX) noexcept;

// Encodes the units that fit whole, moves `cursor` along and gives the bytes written.
size_t Encode(const wchar_t*& cursor, const wchar_t* last, char* out, char* outEnd) noexcept;

// These three mirror their namesakes above.
size_t ConvertCheckedInPlace(const wchar_t*& cursor, const wchar_t* last, char* out, char* outEnd);
size_t ConvertChecked(const wchar_t* first, const wchar_t* last, char* out, char* outEnd);
std::unique_ptr<char[]> Allocate(const wchar_t* first, const wchar_t* last);

}  // namespace WideToUtf8

}  // namespace ky::lum
