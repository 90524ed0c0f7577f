#include "lum/Exception.h"

#include <windows.h>

#include <utility>

#include "lum/NumericCast.h"
#include "lum/SafeInteger.h"
#include "lum/osdep/WinError.h"
#include "tests/Matchers.h"

namespace ky::lum::exception {
namespace {

using osdep::OSException;
using osdep::WinError;

void ExpectSays(const Exception& error, const char* text, uint32_t code) {
  EXPECT_STREQ(error.what(), text);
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
    EXPECT_EQ(caught.GetFile(), kSource);
    EXPECT_EQ(caught.GetLine(), 9u);
    const OutOfRange2 copy(dynamic_cast<const OutOfRange2&>(caught));
    EXPECT_STREQ(copy.what(), "Out of range: x");
    EXPECT_NE(copy.what(), caught.what());
    EXPECT_EQ(copy.GetLine(), 9u);
  }
}

TEST(Exception, AWinErrorTakesTheLastErrorAndItsTextWithoutTheFullStop) {
  SetLastError(ERROR_ACCESS_DENIED);
  const WinError error;
  EXPECT_EQ(error.GetOSErrorCode(), 5u);
  EXPECT_EQ(error.GetCode(), E_ACCESSDENIED);
  EXPECT_THAT(error.what(), testing::EndsWith("denied"));
}

TEST(CheckedIntegers, ThrowExactlyWhereTheValueStopsFitting) {
  const SafeInteger<uint32_t> half(0x7FFFFFFF);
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
  bool overflow = true;
  n.Double(overflow);
  EXPECT_FALSE(overflow);
  n.Multiply(2, overflow);
  EXPECT_TRUE(overflow);
  n.Add(0x80000000, overflow);
  EXPECT_TRUE(overflow);
  EXPECT_EQ(n.Value(), 0x80000000);
}

}  // namespace
}  // namespace ky::lum::exception
