#include "lum/Exception.h"

#include <windows.h>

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
