/*
 * Pins what a caller can read from an exception: its text, its numeric code, the system error
 * behind it and the place it was thrown from. A WinError is given a system error or picks up the
 * last one, maps it to a code, and takes its text from Windows. The checked integers at the end
 * throw OutOfRange on overflow or, in their quiet forms, set a flag.
 */
#include "lum/Exception.h"

#include <windows.h>

#include <string_view>
#include <tuple>
#include <utility>

#include "lum/NumericCast.h"
#include "lum/SafeInteger.h"
#include "lum/osdep/Owners.h"
#include "lum/osdep/WinError.h"
#include "tests/Matchers.h"

namespace ky::lum::exception {
namespace {

using osdep::OSException;
using osdep::WinError;

void ExpectSays(const Exception& error, const char* text, uint32_t code) {
  EXPECT_STREQ(error.what(), text);
  // Compared as unsigned, so that negative codes can be written in hex; the default code of -1 is
  // 0xFFFFFFFF.
  EXPECT_EQ(static_cast<uint32_t>(error.GetCode()), code) << text;
}

TEST(Exception, TextsAndCodes) {
  ExpectSays(Exception(), "unspecified exception", 0xFFFFFFFF);
  ExpectSays(OutOfRange2(""), "Out of range: ", 0x8ABC7007);
  ExpectSays(BoundExceeded2("x"), "A request was made that would exceed the bounds: x", 0x8ABC7007);
  ExpectSays(InvalidArgument2("x"), "Invalid argument(s): x", 0x8ABC700F);
  ExpectSays(BufferOverflow(), "Buffer overflowed", 0x8ABC7017);
  ExpectSays(DeserializationError(), "Failed to deserialize", 0x8ABC7014);
  ExpectSays(InvalidSequence(), "Invalid UTF8 encoding sequence", 0x8ABC7030);
  ExpectSays(InvalidLocale(), "Invalid locale", 0x8ABC7024);
  ExpectSays(OSException(), "Unknown error", 42);
  // An OSException reports 42 although it is given a system error, while a WinError maps the same
  // error to 7.
  ExpectSays(OSException("x", ERROR_FILE_NOT_FOUND), "x", 42);
  ExpectSays(WinError("x", ERROR_FILE_NOT_FOUND), "x", 7);
  ExpectSays(WinError(0x2FFFFFFF), "Unknown error", 42);
}

TEST(Exception, AWinErrorMapsItsOSErrorCode) {
  const std::pair<uint32_t, int32_t> cases[] = {
      {ERROR_SUCCESS, 0},
      {ERROR_INVALID_FUNCTION, 42},
      {ERROR_FILE_NOT_FOUND, 7},
      {ERROR_PATH_NOT_FOUND, 7},
      {ERROR_INVALID_DRIVE, 7},
      {ERROR_TOO_MANY_OPEN_FILES, 11},
      {ERROR_ACCESS_DENIED, static_cast<int32_t>(0x80070005)},
      {ERROR_INVALID_HANDLE, 1},
      {ERROR_INVALID_PARAMETER, 1},
      {ERROR_NOT_ENOUGH_MEMORY, 2},
      {ERROR_OUTOFMEMORY, 2},
      {ERROR_BAD_FORMAT, 23},
      {ERROR_CURRENT_DIRECTORY, 8},
      {ERROR_WRITE_PROTECT, 8},
      {ERROR_SHARING_VIOLATION, 8},
      {ERROR_LOCK_VIOLATION, 8},
      {ERROR_BAD_UNIT, 37},
      {ERROR_CRC, -508},
      {ERROR_HANDLE_EOF, 4},
      {ERROR_HANDLE_DISK_FULL, 9},
      {ERROR_FILE_EXISTS, -98},
      {ERROR_INVALID_NAME, 42},
  };
  for (const auto& [osError, code] : cases) {
    const WinError error("x", osError);
    EXPECT_EQ(error.GetCode(), code) << osError;
    // Several errors share one code, as those for a missing file, path or drive share 7, so the
    // original number has to stay readable.
    EXPECT_EQ(error.GetOSErrorCode(), osError);
    EXPECT_EQ(OSException("x", osError).GetCode(), 42);
  }
}

TEST(Exception, TheLocationIsSetOnlyByCopyWithLocationAndCopiesKeepEverything) {
  const OutOfRange2 plain("x");
  EXPECT_EQ(plain.GetFile(), nullptr);
  EXPECT_EQ(plain.GetLine(), 0u);

  static constexpr char kSource[] = "Source";
  try {
    throw CopyWithLocation(plain, kSource, 9);
  } catch (const OutOfRange& caught) {
    // Compares pointers: the exception keeps the address it was given, so the name must outlive
    // it, as static storage does.
    EXPECT_EQ(caught.GetFile(), kSource);
    EXPECT_EQ(caught.GetLine(), 9u);
    const OutOfRange2 copy(dynamic_cast<const OutOfRange2&>(caught));
    EXPECT_STREQ(copy.what(), "Out of range: x");
    EXPECT_NE(copy.what(), caught.what());
    EXPECT_EQ(copy.GetLine(), 9u);
  }
}

// In the user's language: the text is compared with the first line of the wide one, less its full
// stop.
TEST(Exception, AWinErrorTakesTheLastErrorAndItsTextWithoutTheFullStop) {
  for (const DWORD osError : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_INVALID_PARAMETER}) {
    // The default constructor reads the thread's last error, so nothing that may change it can
    // come in between.
    SetLastError(osError);
    const WinError error;
    EXPECT_EQ(error.GetOSErrorCode(), osError);

    wchar_t* buffer = nullptr;
    // Windows allocates the buffer and stores its address through the argument, hence the cast.
    // Inserts are ignored because no values for them are passed.
    ASSERT_NE(FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                                 FORMAT_MESSAGE_FROM_SYSTEM,
                             nullptr, osError, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr),
              0u);
    const osdep::UniqueLocal<wchar_t> owner(buffer);
    std::wstring_view line(buffer);
    line = line.substr(0, line.find(L'\r'));
    EXPECT_TRUE(line.ends_with(L'.') || line.ends_with(L'。')) << osError;
    line.remove_suffix(1);
    // With no output buffer this returns the units needed, terminator included, or 0 for invalid
    // bytes, such as a character cut in half.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, error.what(), -1, nullptr, 0),
              static_cast<int>(line.size() + 1))
        << osError;
    EXPECT_EQ(Exact(WideString(LocaleString(error.what()))), line) << osError;
  }
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(WinError().GetCode(), E_ACCESSDENIED);
}

// Only whole characters are cut, here of Japanese text. A trail byte of 81 is also a lead byte.
TEST(Exception, ASystemTextIsCutByCharactersOfItsCodePage) {
  // In 83 81 81 42 the characters are 83 81 and 81 42, so two bytes go; seen from the end alone,
  // the middle 81 81 could pass for a character. A text without a line break comes back whole, and
  // an empty first line stays empty.
  const std::tuple<std::string_view, uint32_t, std::string_view> cases[] = {
      {"Access is denied.\r\n", 1252, "Access is denied"},
      {"\x83\x41\x83\x43\x81\x42\r\n", 932, "\x83\x41\x83\x43"},
      {"\x83\x81\x81\x42\r\n", 932, "\x83\x81"},
      {"\x83\x41\x81\x42", 932, "\x83\x41\x81\x42"},
      {"\xE3\x82\xA2\xE3\x80\x82\r\n", CP_UTF8, "\xE3\x82\xA2"},
      {"\xE0\xA4\x85\xE0\xA5\xA4\r\n", CP_UTF8, "\xE0\xA4\x85"},
      {"\xC3\xA9\xF0\x9F\x98\x80\r\n", CP_UTF8, "\xC3\xA9"},
      {"\r\nx", 1252, ""},
  };
  for (const auto& [text, codePage, cut] : cases) {
    EXPECT_EQ(osdep::FirstLineWithoutItsLastCharacter(text, codePage), cut) << codePage;
  }
}

TEST(CheckedIntegers, ThrowExactlyWhereTheValueStopsFitting) {
  const SafeInteger<uint32_t> half(0x7FFFFFFF);
  // Doubling 0x7FFFFFFF gives 0xFFFFFFFE, so adding 1 just reaches the maximum, and adding 2 below
  // goes past it.
  EXPECT_EQ((half.Doubled() + 1).Value(), 0xFFFFFFFF);
  EXPECT_EQ((SafeInteger(SIZE_MAX) * 0).Value(), 0u);
  EXPECT_EQ(NumericCast<int32_t>(int64_t{INT32_MIN}), INT32_MIN);

  EXPECT_THAT([&] { half.Doubled() + 2; }, ThrowsAt<OutOfRange>("SafeInteger", 125));
  EXPECT_THAT([&] { half * 3; }, ThrowsAt<OutOfRange>("SafeInteger", 163));
  EXPECT_THAT([&] { (half + 1).Doubled(); }, ThrowsAt<OutOfRange>("SafeInteger", 194));
  EXPECT_THAT([] { NumericCast<uint32_t>(size_t{1} << 32); },
              ThrowsAt<OutOfRange>("NumericCast", 67));
  EXPECT_THROW(NumericCast<int32_t>(int64_t{INT32_MIN} - 1), OutOfRange);
}

TEST(CheckedIntegers, TheQuietFormsKeepTheValueOnOverflow) {
  SafeInteger<uint32_t> n(0x40000000);
  // Starts as true to show that a call that succeeds clears the flag.
  bool overflow = true;
  n.Double(overflow);
  EXPECT_FALSE(overflow);
  n.Multiply(2, overflow);
  EXPECT_TRUE(overflow);
  // The value is still 0x80000000 after the failed Multiply, so this sum is 2^32 and is dropped
  // too.
  n.Add(0x80000000, overflow);
  EXPECT_TRUE(overflow);
  EXPECT_EQ(n.Value(), 0x80000000);
}

}  // namespace
}  // namespace ky::lum::exception
