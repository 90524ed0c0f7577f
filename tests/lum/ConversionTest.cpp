/*
 * Checks the conversions between UTF-16, UTF-8 and ANSI code pages, both on bare ranges and
 * through the string classes, whose constructors convert. The code page calls on bare ranges also
 * hand back, through a reference, the end of what they wrote. Failures are matched by exception
 * type together with the source name and site number the exception carries, so a throw that
 * reports another number fails here.
 */
#include <windows.h>

#include <map>
#include <numeric>
#include <vector>

#include "lum/CodePage.h"
#include "lum/Utf8.h"
#include "lum/osdep/WinError.h"
#include "tests/Matchers.h"

namespace ky::lum {
namespace {

using exception::BufferOverflow;
using exception::InvalidArgument;
using exception::InvalidLocale;
using osdep::WinError;

TEST(Utf8, EveryUnitSurvivesTheRoundTrip) {
  std::wstring units(0x10000, 0);
  std::iota(units.begin(), units.end(), L'\0');
  const Utf8String narrow((WideString(units)));
  // Each 16-bit value is encoded on its own: 0x80 of them need one byte, the 0x780 up to 0x7FF
  // two, and the remaining 0xF800 three. The run includes NUL and the neighbours 0xDBFF and
  // 0xDC00, a valid surrogate pair, which still count as three bytes each.
  EXPECT_EQ(narrow.length(), 0x80u + 2 * 0x780 + 3 * 0xF800);
  EXPECT_EQ(Exact(WideString(narrow)), units);
  // A surrogate pair is not joined into one four-byte sequence: D83D becomes ED A0 BD and DE00
  // becomes ED B8 80.
  EXPECT_EQ(Exact(Utf8String(L"aé€\xD83D\xDE00")), "a\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80");
}

TEST(Utf8, BadSequencesNameTheirSite) {
  // Overlong forms are refused like broken ones: C1 80 would decode to 0x40, which fits one byte,
  // and E0 9F 80 to 0x7C0, which fits two. A four-byte lead is refused even in a well-formed
  // sequence, and input that ends inside a sequence has a site of its own.
  const std::pair<const char*, uint32_t> cases[] = {
      {"\x80", 61},         {"\xC1\x80", 61},          {"\xC3z", 61}, {"\xE0\x9F\x80", 75},
      {"\xE2\x82\xC0", 75}, {"\xF0\x9F\x98\x80", 150}, {"\xC3", 171}, {"a\xE2\x82", 171},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { WideString(Utf8String(c.first)); },
                ThrowsAt<exception::InvalidSequence>("Utf8ToWide", c.second));
  }
}

TEST(Utf8, ShortOutputStopsOrThrows) {
  const wchar_t wide[] = L"a€";
  const char narrow[] = "a\xE2\x82\xAC";
  char bytes[3];
  wchar_t unit;

  const wchar_t* wideCursor = wide;
  // The a takes one of the three bytes and the euro sign needs three more, so the call stops
  // before it, leaves the cursor there and returns 1 instead of writing part of a character.
  EXPECT_EQ(WideToUtf8::ConvertCheckedInPlace(wideCursor, wide + 2, bytes, bytes + 3), 1u);
  EXPECT_EQ(wideCursor, wide + 1);
  EXPECT_EQ(WideToUtf8::Size(wide, wide + 2, 3), 1u);
  const char* cursor = narrow;
  EXPECT_EQ(Utf8ToWide::ConvertCheckedInPlace(cursor, narrow + 4, &unit, &unit + 1), 1u);
  EXPECT_EQ(cursor, narrow + 1);

  EXPECT_THAT([&] { WideToUtf8::ConvertChecked(wide, wide + 2, bytes, bytes + 3); },
              ThrowsAt<BufferOverflow>("WideToUtf8", 262));
  EXPECT_THAT([&] { WideToUtf8::ConvertChecked(wide, wide + 2, bytes + 1, bytes); },
              ThrowsAt<InvalidArgument>("WideToUtf8", 230));
  EXPECT_THAT([&] { Utf8ToWide::ConvertChecked(narrow, narrow + 4, &unit, &unit + 1); },
              ThrowsAt<BufferOverflow>("Utf8ToWide", 298));
  EXPECT_THAT([&] { Utf8ToWide::ConvertChecked(narrow, narrow + 4, nullptr, nullptr); },
              ThrowsAt<InvalidArgument>("Utf8ToWide", 272));
}

TEST(Conversion, AllocatingFormsTerminateTheirText) {
  const wchar_t wide[] = L"あx";
  EXPECT_STREQ(Utf8ToWide::Allocate("\xC3\xA9xy", 3).get(), L"éx");
  EXPECT_STREQ(Utf8ToWide::Allocate(nullptr, 3).get(), L"");
  EXPECT_STREQ(WideToUtf8::Allocate(wide, wide + 1).get(), "\xE3\x81\x82");
  EXPECT_STREQ(AnsiToWide::Allocate("\x82\xA0\0x", 4, kShiftJis).get(), L"あ");
  EXPECT_STREQ(AnsiToWide::Allocate("abc", 2, kUsAscii).get(), L"ab");
  // A negative length gives empty text; it does not mean a terminated string, as it does to
  // Windows.
  EXPECT_STREQ(AnsiToWide::Allocate("abc", -1, kUsAscii).get(), L"");
  EXPECT_STREQ(WideToAnsi::Allocate(wide, wide, kSystemCodePage).get(), "");

  char* end = nullptr;
  const auto text = WideToAnsi::Allocate(wide, wide + 2, kShiftJis, end);
  EXPECT_STREQ(text.get(), "\x82\xA0x");
  EXPECT_EQ(end, text.get() + 3);
}

TEST(Conversion, StringsConvertByTheirEncoding) {
  EXPECT_EQ(Exact(AsciiString(L"aあ")), "a?");
  const std::string ascii = Exact(AsciiString(L"éÿ"));
  // The bytes are compared as unsigned, since a negative char such as 0xE9 would also be less than
  // 0x80.
  EXPECT_THAT(std::vector<uint8_t>(ascii.begin(), ascii.end()), testing::Each(testing::Lt(0x80)));
  EXPECT_EQ(Exact(WideString(AsciiString("ab"))), L"ab");
  EXPECT_EQ(Exact(Utf8String(AsciiString("ab")).append(WideString(L"x€y"), 1, 1)),
            "ab\xE2\x82\xAC");

  // A LocaleString is in the process's ANSI code page, for which this needs a sample.
  const std::map<UINT, std::pair<std::wstring, std::string>> samples = {{1252, {L"é", "\xE9"}},
                                                                        {932, {L"ア", "\x83\x41"}}};
  const auto sample = samples.find(GetACP());
  if (sample == samples.end()) GTEST_SKIP() << "no sample of code page " << GetACP();
  const auto& [wide, narrow] = sample->second;
  EXPECT_EQ(Exact(LocaleString(wide.c_str()) + WideString(L"x") + L"y" + 'z'), narrow + "xyz");
  EXPECT_EQ(Exact(WideString(narrow.c_str()) + LocaleString("x") + "y"), wide + L"xy");
}

// Too little room is always ERROR_INSUFFICIENT_BUFFER, also where Windows is not asked, or would
// only count.
TEST(CodePage, FailuresNameTheirSite) {
  const char narrow[] = "ab";
  const wchar_t wide[] = L"ab";
  const auto toWide = [&](auto convert, const char* name, int room) {
    // Captures by copy, because the matcher runs the closure after toWide has returned and its
    // parameters are gone.
    return [=] {
      wchar_t out[2], *end = out + room;
      // Clears the last error so that a code left by an earlier call cannot pass for this one's.
      SetLastError(ERROR_SUCCESS);
      convert(narrow, narrow + 2, name, out, end);
    };
  };
  const auto toAnsi = [&](auto convert, const char* name, int room) {
    return [=] {
      char out[2], *end = out + room;
      SetLastError(ERROR_SUCCESS);
      convert(wide, wide + 2, name, out, end);
    };
  };
  const auto tooLittleRoom = [](const char* source, uint32_t line) {
    return testing::AllOf(ThrowsAt<WinError>(source, line),
                          testing::Throws<WinError>(testing::Property(
                              &WinError::GetOSErrorCode, uint32_t{ERROR_INSUFFICIENT_BUFFER})));
  };
  EXPECT_THAT(toWide(AnsiToWide::Convert, "CP932", 2),
              ThrowsAt<InvalidLocale>("_GetCodePageID", 58));
  for (const int room : {0, 1}) {
    EXPECT_THAT(toWide(AnsiToWide::Convert, "", room), tooLittleRoom("AnsiToWide", 173));
    EXPECT_THAT(toAnsi(WideToAnsi::Convert, "", room), tooLittleRoom("WideToAnsi", 178));
  }
  EXPECT_THAT(toWide(AnsiToWide::Widen, "cp932", 2), ThrowsAt<InvalidLocale>("AnsiToWide", 103));
  EXPECT_THAT(toWide(AnsiToWide::Widen, "", 1), tooLittleRoom("AnsiToWide", 111));
  EXPECT_THAT(toAnsi(WideToAnsi::Narrow, "cp932", 2), ThrowsAt<InvalidLocale>("WideToAnsi", 104));
  EXPECT_THAT(toAnsi(WideToAnsi::Narrow, "", 1), tooLittleRoom("WideToAnsi", 112));
  // The trailing parentheses run the closure. Two units fit exactly, so no room is needed for a
  // terminator.
  EXPECT_NO_THROW(toWide(AnsiToWide::Widen, "", 2)());
  EXPECT_NO_THROW(toAnsi(WideToAnsi::Narrow, "", 2)());
}

// An empty range converts to nothing, and the end of the output comes back at its start.
TEST(CodePage, AnEmptyRangeEndsTheOutputAtItsStart) {
  const char narrow[] = "a";
  const wchar_t wide[] = L"a";
  const auto toWide = [&](auto convert) {
    // The end starts one past the beginning, so a converter that leaves it alone is noticed.
    wchar_t units[1], *end = units + 1;
    const size_t written = convert(narrow, narrow, "", units, end);
    return std::pair(written, end - units);
  };
  const auto toAnsi = [&](auto convert) {
    char bytes[1], *end = bytes + 1;
    const size_t written = convert(wide, wide, "", bytes, end);
    return std::pair(written, end - bytes);
  };
  const auto nothing = std::pair<size_t, ptrdiff_t>(0, 0);
  EXPECT_EQ(toWide(AnsiToWide::Convert), nothing);
  EXPECT_EQ(toWide(AnsiToWide::Widen), nothing);
  EXPECT_EQ(toAnsi(WideToAnsi::Convert), nothing);
  EXPECT_EQ(toAnsi(WideToAnsi::Narrow), nothing);
}

TEST(CodePage, WideningAndNarrowingKeepValuesBelow256) {
  const char narrow[] = "a\x80";
  wchar_t units[4], *unitsEnd = units + 4;
  // 0x80 is no ASCII character, yet it is widened to 0x0080; sign extension of a char would give
  // 0xFF80.
  AnsiToWide::Widen(narrow, narrow + 2, kUsAscii, units, unitsEnd);
  EXPECT_EQ(std::wstring(units, unitsEnd), L"a\x80");

  const wchar_t wide[] = L"\xFF\x100";
  char bytes[4], *bytesEnd = bytes + 4;
  // 0xFF still fits a byte and is kept, while 0x100 does not and becomes a question mark.
  WideToAnsi::Narrow(wide, wide + 2, kSystemCodePage, bytes, bytesEnd);
  EXPECT_EQ(std::string(bytes, bytesEnd), "\xFF?");
}

}  // namespace
}  // namespace ky::lum
