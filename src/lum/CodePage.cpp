#include "lum/CodePage.h"

#include <windows.h>

#include <algorithm>

#include "lum/NumericCast.h"
#include "lum/TextBuffer.h"
#include "lum/osdep/WinError.h"

namespace ky::lum {
namespace {

using exception::InvalidLocale;
using exception::ThrowAt;
using osdep::WinError;

constexpr ErrorSite kCodePageNameSite{"_GetCodePageID", 58};

constexpr struct {
  const char* name;
  uint32_t id;
} kCodePages[] = {{kSystemCodePage, CP_ACP}, {kUsAscii, 20127}, {kShiftJis, 932}};

struct ToWide {
  using From = char;
  using To = wchar_t;

  static constexpr ErrorSite kPlainNameSite{"AnsiToWide", 103};
  static constexpr ErrorSite kPlainRoomSite{"AnsiToWide", 111};
  static constexpr ErrorSite kCountSite{"AnsiToWide", 142};
  static constexpr ErrorSite kConvertSite{"AnsiToWide", 173};

  static int AskWindows(UINT codePage, const From* in, int count, To* out, int room) {
    return MultiByteToWideChar(codePage, 0, in, count, out, room);
  }
  static To Plain(From byte) { return static_cast<uint8_t>(byte); }
};

struct ToAnsi {
  using From = wchar_t;
  using To = char;

  static constexpr ErrorSite kPlainNameSite{"WideToAnsi", 104};
  static constexpr ErrorSite kPlainRoomSite{"WideToAnsi", 112};
  static constexpr ErrorSite kCountSite{"WideToAnsi", 151};
  static constexpr ErrorSite kConvertSite{"WideToAnsi", 178};

  static int AskWindows(UINT codePage, const From* in, int count, To* out, int room) {
    return WideCharToMultiByte(codePage, 0, in, count, out, room, nullptr, nullptr);
  }
  static To Plain(From unit) { return unit < 256 ? static_cast<char>(unit) : '?'; }
};

template <typename Direction>
struct Conversion {
  using From = typename Direction::From;
  using To = typename Direction::To;

  static size_t Count(const From* first, const From* last, const char* name) {
    const uint32_t codePage = _GetCodePageID(name);
    return first == last ? 0 : Run(codePage, first, last, nullptr, 0, Direction::kCountSite);
  }

  static size_t Convert(const From* first, const From* last, const char* name, To* out,
                        To*& outEnd) {
    const uint32_t codePage = _GetCodePageID(name);
    size_t written = 0;
    if (first != last) {
      // Given no room at all, Windows would count instead, and call that a success.
      if (out == outEnd) ThrowAt(Direction::kConvertSite, WinError(ERROR_INSUFFICIENT_BUFFER));
      written = Run(codePage, first, last, out, outEnd - out, Direction::kConvertSite);
    }
    outEnd = out + written;
    return written;
  }

  static std::unique_ptr<To[]> Allocate(const From* first, const From* last, const char* name,
                                        To*& outEnd) {
    const size_t count = Count(first, last, name);
    auto text = NewTextBuffer<To>(count);
    To* end = text.get() + count;
    Convert(first, last, name, text.get(), end);
    outEnd = end;
    return text;
  }

  static size_t ConvertPlainly(const From* first, const From* last, const char* name, To* out,
                               To*& outEnd) {
    if (ViewOf(name) != kSystemCodePage && ViewOf(name) != kUsAscii) {
      ThrowAt(Direction::kPlainNameSite, InvalidLocale());
    }
    if (last - first > outEnd - out) {
      ThrowAt(Direction::kPlainRoomSite, WinError(ERROR_INSUFFICIENT_BUFFER));
    }
    outEnd = std::transform(first, last, out, Direction::Plain);
    return static_cast<size_t>(last - first);
  }

 private:
  static size_t Run(uint32_t codePage, const From* first, const From* last, To* out, ptrdiff_t room,
                    const ErrorSite& site) {
    const int count = Direction::AskWindows(codePage, first, NumericCast<int32_t>(last - first),
                                            out, NumericCast<int32_t>(room));
    if (count == 0) ThrowAt(site, WinError());
    return static_cast<size_t>(count);
  }
};

}  // namespace

uint32_t _GetCodePageID(const char* name) {
  for (const auto& codePage : kCodePages) {
    if (ViewOf(name) == codePage.name) return codePage.id;
  }
  ThrowAt(kCodePageNameSite, InvalidLocale());
}

namespace AnsiToWide {

size_t Count(const char* first, const char* last, const char* codePageName) {
  return Conversion<ToWide>::Count(first, last, codePageName);
}

size_t Convert(const char* first, const char* last, const char* codePageName, wchar_t* out,
               wchar_t*& outEnd) {
  return Conversion<ToWide>::Convert(first, last, codePageName, out, outEnd);
}

std::unique_ptr<wchar_t[]> Allocate(const char* first, const char* last, const char* codePageName) {
  wchar_t* outEnd = nullptr;
  return Allocate(first, last, codePageName, outEnd);
}

std::unique_ptr<wchar_t[]> Allocate(const char* first, const char* last, const char* codePageName,
                                    wchar_t*& outEnd) {
  return Conversion<ToWide>::Allocate(first, last, codePageName, outEnd);
}

std::unique_ptr<wchar_t[]> Allocate(const char* s, int32_t n, const char* codePageName) {
  const char* last = s;
  while (s && last - s < n && *last) ++last;
  return Allocate(s, last, codePageName);
}

size_t Widen(const char* first, const char* last, const char* codePageName, wchar_t* out,
             wchar_t*& outEnd) {
  return Conversion<ToWide>::ConvertPlainly(first, last, codePageName, out, outEnd);
}

}  // namespace AnsiToWide

namespace WideToAnsi {

size_t Count(const wchar_t* first, const wchar_t* last, const char* codePageName) {
  return Conversion<ToAnsi>::Count(first, last, codePageName);
}

size_t Convert(const wchar_t* first, const wchar_t* last, const char* codePageName, char* out,
               char*& outEnd) {
  return Conversion<ToAnsi>::Convert(first, last, codePageName, out, outEnd);
}

std::unique_ptr<char[]> Allocate(const wchar_t* first, const wchar_t* last,
                                 const char* codePageName) {
  char* outEnd = nullptr;
  return Allocate(first, last, codePageName, outEnd);
}

std::unique_ptr<char[]> Allocate(const wchar_t* first, const wchar_t* last,
                                 const char* codePageName, char*& outEnd) {
  return Conversion<ToAnsi>::Allocate(first, last, codePageName, outEnd);
}

size_t Narrow(const wchar_t* first, const wchar_t* last, const char* codePageName, char* out,
              char*& outEnd) {
  return Conversion<ToAnsi>::ConvertPlainly(first, last, codePageName, out, outEnd);
}

}  // namespace WideToAnsi

}  // namespace ky::lum
