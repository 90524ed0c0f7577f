// Conversion between UTF-16 and Windows code pages.
//
// An unknown code page name throws InvalidLocale, a failed conversion or too little room WinError.
// Empty text converts to empty text without a call to Windows.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ky::lum {

inline constexpr char kSystemCodePage[] = "";
inline constexpr char kUsAscii[] = "US-ASCII";
inline constexpr char kShiftJis[] = "cp932";

// The number that Windows has for one of the three names above.
uint32_t _GetCodePageID(const char* name);

namespace AnsiToWide {

size_t Count(const char* first, const char* last, const char* codePageName);

// Gives the number of units written and moves `outEnd` back to their end.
size_t Convert(const char* first, const char* last, const char* codePageName, wchar_t* out,
               wchar_t*& outEnd);

// The converted text with a terminator, at which `outEnd` is made to point.
std::unique_ptr<wchar_t[]> Allocate(const char* first, const char* last, const char* codePageName);
std::unique_ptr<wchar_t[]> Allocate(const char* first, const char* last, const char* codePageName,
                                    wchar_t*& outEnd);
// Takes `s` up to its first NUL, but no more than `n` bytes.
std::unique_ptr<wchar_t[]> Allocate(const char* s, int32_t n, const char* codePageName);

// Convert without Windows: every byte keeps its value. Only for kSystemCodePage and kUsAscii.
size_t Widen(const char* first, const char* last, const char* codePageName, wchar_t* out,
             wchar_t*& outEnd);

}  // namespace AnsiToWide

// The mirror image of AnsiToWide.
namespace WideToAnsi {

size_t Count(const wchar_t* first, const wchar_t* last, const char* codePageName);
size_t Convert(const wchar_t* first, const wchar_t* last, const char* codePageName, char* out,
               char*& outEnd);
std::unique_ptr<char[]> Allocate(const wchar_t* first, const wchar_t* last,
                                 const char* codePageName);
std::unique_ptr<char[]> Allocate(const wchar_t* first, const wchar_t* last,
                                 const char* codePageName, char*& outEnd);

// A unit above 255 becomes a question mark.
size_t Narrow(const wchar_t* first, const wchar_t* last, const char* codePageName, char* out,
              char*& outEnd);

}  // namespace WideToAnsi

}  // namespace ky::lum
