#include "datacache/TimeValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/Values.h"

namespace DataCache {
namespace {

constexpr double kEpoch = 60'084'288'000;

// One character of the buffer lies beyond what ToText may write.
std::string Buffer(const TimeValue& time, int32_t length) {
  std::string buffer(static_cast<size_t>(length + 2), '#');
  time.ToText(length, buffer.data());
  return buffer;
}

std::string Text(const TimeValue& time) { return Buffer(time, 23).c_str(); }

TimeValue At(const TimeFields& fields) { return TimeValue(fields); }

TimeValue FromOle(double date) {
  TimeValue time(0.0);
  time.SetOleDate(date);
  return time;
}

int64_t Ticks(FILETIME time) { return std::bit_cast<int64_t>(time); }

TEST(TimeValue, CountsFrom1904WhileDoublesCountFromYear0) {
  const TimeValue time(kEpoch - 0.25);
  EXPECT_EQ(time.Seconds(), -1);
  EXPECT_EQ(time.FractionWord(), 0xC000'0000'0000'0000);
  EXPECT_EQ(time.SecondsSinceYear0(), kEpoch - 1);
  EXPECT_EQ(time.ToDouble(), kEpoch - 0.25);
  EXPECT_EQ(time.SecondsSince(60'084'288'010), -10.25);
  EXPECT_EQ(time, At({1903, 12, 31, 23, 59, 59, 750}));
  EXPECT_LT(TimeValue(), time);
  EXPECT_LT(time, TimeValue(kEpoch));
  EXPECT_LT(TimeValue(kEpoch), TimeValue(kEpoch, 1e-18));
}

TEST(TimeValue, SecondsBeyondTheRangeStopAtItsEnds) {
  EXPECT_EQ(TimeValue(1e20), TimeValue::Max());
  EXPECT_EQ(TimeValue(1e20, 0.5), TimeValue::Max());
  EXPECT_EQ(TimeValue(-1e20, -0.5), TimeValue::Unset());
  TimeValue time = TimeValue::Max();
  time.SetFraction(0.5);
  EXPECT_EQ(time, TimeValue::Max());
  time.SetSeconds(-1e20);
  EXPECT_EQ(time, TimeValue::Unset());
}

TEST(TimeValue, SecondsAndFractionAreSetApart) {
  TimeValue time(uint64_t{5}, -0.25);
  EXPECT_EQ(time.ToDouble(), kEpoch + 5.75);
  // The whole number is dropped before the fraction is converted, and with it any overflow.
  for (const double fraction : {1e20, -1e20, 0x1p63, -0x1p63}) {
    EXPECT_EQ(TimeValue(uint64_t{5}, fraction), TimeValue(uint64_t{5}, 0.0)) << fraction;
  }
  time.SetSeconds(100.5);
  EXPECT_EQ(time.ToDouble(), 101.25);
  time.SetFraction(-0.5);
  EXPECT_EQ(time.ToDouble(), 100.5);
  time.SetSecondsWord(7);
  EXPECT_EQ(time.ToDouble(), kEpoch + 7.5);
}

TEST(TimeValue, SetTakesADateOrADuration) {
  TimeValue time;
  time.Set(2000, 3, 1, 0, 0, 0, -1.25);
  EXPECT_EQ(time, At({2000, 2, 29, 23, 59, 58, 750}));
  time.Set(0, 0, 1, -1, 2, 3, 0.5);
  EXPECT_EQ(time.ToDouble(), 82'923.5);
  // Long durations need more than 32 bits.
  for (const auto& [day, hour, minute] :
       {std::tuple{30'000, 0, 0}, {0, 720'000, 0}, {0, 0, 43'200'000}, {-30'000, 0, 0}}) {
    time.Set(0, 0, day, hour, minute, 0, 0.25);
    EXPECT_EQ(time.ToDouble(), (day < 0 ? -2'592'000'000 : 2'592'000'000) + 0.25) << day;
  }
  time.Set(0, 0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0);
  EXPECT_EQ(time.SecondsSinceYear0(), 2'147'483'647.0 * (86'400 + 3600 + 60 + 1));
  time.SetFromBase(-1e-17, 60);
  EXPECT_EQ(time, TimeValue(60.0));
  time.SetFromBase(NAN, 60);
  EXPECT_EQ(time, TimeValue::Unset());
}

TEST(TimeValue, FieldsAreRoundedToNanosecondsWithinTheirSecond) {
  EXPECT_EQ(Text({kEpoch, 0.0123456789}), "19040101000000012345679");
  EXPECT_EQ(Text({kEpoch, 0.0129999996}), "19040101000000013000000");
  EXPECT_EQ(Text({kEpoch, 0.9999999996}), "19040101000000999999999");
}

TEST(TimeValue, AFractionNextToOneLosesNoSecond) {
  for (const uint64_t word : {UINT64_MAX, UINT64_MAX - 4095}) {
    TimeValue time = At({1601, 1, 1});
    time.SetFractionWord(word);
    EXPECT_EQ(time.Fraction(), 0);
    EXPECT_EQ(time.ToDouble(), 50'522'659'201);
    EXPECT_DOUBLE_EQ(time.SecondsSince(50'522'659'200), 1);
    EXPECT_EQ(Text(time), "16010101000000999999999");
    EXPECT_EQ(Ticks(time.ToFileTime()), 10'000'000);
  }
}

TEST(TimeValue, SystemTimeAndFileTimeAgreeWithWindows) {
  for (const SYSTEMTIME& system :
       {SYSTEMTIME{1601, 1, 0, 1, 0, 0, 1, 0}, SYSTEMTIME{2024, 2, 0, 29, 13, 14, 15, 678},
        SYSTEMTIME{9999, 12, 0, 31, 23, 59, 59, 999}}) {
    FILETIME file, utc;
    ASSERT_TRUE(SystemTimeToFileTime(&system, &file) && LocalFileTimeToFileTime(&file, &utc));
    EXPECT_EQ(Ticks(TimeValue(system).ToFileTime()), Ticks(file));
    EXPECT_EQ(Ticks(TimeValue(system).ToFileTimeUtc()), Ticks(utc));
    using Words = std::array<WORD, 8>;
    EXPECT_EQ(std::bit_cast<Words>(TimeValue(file).ToSystemTime()), std::bit_cast<Words>(system));
  }
  for (const int64_t ticks : {INT64_C(-1), INT64_MAX}) {
    EXPECT_EQ(Ticks(TimeValue(std::bit_cast<FILETIME>(ticks)).ToFileTime()), ticks);
  }
  EXPECT_EQ(Ticks(At({31'000, 1, 1}).ToFileTime()), INT64_MIN);
  TimeValue lastSecond(std::bit_cast<FILETIME>(INT64_MAX / 10'000'000 * 10'000'000));
  lastSecond.SetFraction(0.9999999);
  EXPECT_EQ(Ticks(lastSecond.ToFileTime()), INT64_MIN);
}

TEST(TimeValue, TimeTIsLocalTimeInWinterAndInSummer) {
  _putenv("TZ=PST8PDT");
  _tzset();
  constexpr std::time_t kWinterNoon = 1'705'320'000, kSummerNoon = 1'721'044'800;  // in UTC
  EXPECT_EQ(TimeValue(kWinterNoon), At({2024, 1, 15, 4}));
  EXPECT_EQ(TimeValue(kSummerNoon), At({2024, 7, 15, 5}));
  EXPECT_EQ(TimeValue(kWinterNoon).ToTimeT(), kWinterNoon);
  EXPECT_EQ(TimeValue(kSummerNoon).ToTimeT(), kSummerNoon);
  EXPECT_EQ(TimeValue(kSummerNoon).ToTm().tm_isdst, 0);

  TimeValue time(5.0);
  time.SetTimeT(INT64_MAX);
  EXPECT_EQ(time, TimeValue(5.0));
}

TEST(TimeValue, KnownOleDatesConvertBothWays) {
  const std::pair<double, TimeFields> cases[] = {
      {0.25, {0, 1, 1, 6}},
      {2.5, {1900, 1, 1, 12}},
      {-1.25, {1899, 12, 29, 6}},
      {1, {1899, 12, 31}},
      {-1, {1899, 12, 29}},
      {-657'434.5, {100, 1, 1, 12}},
      {2'958'465.75, {9999, 12, 31, 18}},
      {45'261 + 0.063 / 86'400, {2023, 12, 1, 0, 0, 0, 63}},
  };
  for (const auto& [date, fields] : cases) {
    EXPECT_EQ(FromOle(date), At(fields));
    EXPECT_EQ(At(fields).ToOleDate(), date);
  }
  EXPECT_EQ(At({1899, 12, 30, 12}).ToOleDate(), 0.5);
  EXPECT_EQ(At({0, 1, 2}).ToOleDate(), -693'958);
  EXPECT_EQ(At({0, 3, 1}).ToOleDate(), -693'899);
  EXPECT_EQ(At({-4, 3, 1}).ToOleDate(), -695'360);
  EXPECT_EQ(FromOle(TimeValue::Unset().ToOleDate()), TimeValue::Unset());
}

TEST(TimeValue, OleDatesAreRoundedAndChecked) {
  EXPECT_EQ(FromOle(-0.25), At({0, 1, 1, 6}));
  EXPECT_EQ(FromOle(2.9999999999), At({1900, 1, 2}));
  EXPECT_EQ(FromOle(-2.9999999999), At({1899, 12, 29}));
  EXPECT_EQ(Text(FromOle(0.1234567)), "00000101025746658880000");
  for (const double date : {0.9999999999, -0.9999999999}) {
    EXPECT_EQ(Text(FromOle(date)), "00000101235959999991360");
  }
  EXPECT_NE(FromOle(0.5), FromOle(0.5 + 0.0001 / 86'400));
  EXPECT_EQ(Text(FromOle(std::nextafter(1.0, 0.0))), "00000101235959999999999");
  // Only what lies within half a nanosecond below the second is taken as that second.
  EXPECT_EQ(Text(FromOle((43'201 - 0.3e-9) / 86'400)), "00000101120001000000000");
  EXPECT_EQ(Text(FromOle((43'201 - 0.6e-9) / 86'400)), "00000101120000999999999");
  EXPECT_EQ(Text(FromOle((43'201 - 4e-7) / 86'400)), "00000101120000999999600");
  for (const double date : {-657'435.0, 2'958'466.0, 1e300, -HUGE_VAL, std::nan("")}) {
    EXPECT_EQ(FromOle(date), TimeValue::Unset()) << date;
  }
}

// The host reads the fields, and the plug-in gets back the OLE date. A bare time of day is kept
// finer than a millisecond, so only these can be compared.
bool ReadsAndExportsAs(const TimeValue& time, const TimeValue& expected) {
  return time.GetFields() == expected.GetFields() && time.ToOleDate() == expected.ToOleDate();
}

TEST(TimeValue, OleDatesKeepTheirMillisecondOnEveryDay) {
  using namespace std::chrono;
  const auto check = [](int32_t day, double sign, int32_t millisecond) {
    const double date = day + sign * (millisecond / 86'400'000.0);
    const year_month_day civil =
        day == 0 ? year{0} / 1 / 1 : year_month_day{sys_days{year{1899} / 12 / 30} + days{day}};
    const hh_mm_ss clock{milliseconds{millisecond}};
    const TimeValue expected(TimeFields::Narrowed(
        int{civil.year()}, unsigned{civil.month()}, unsigned{civil.day()}, clock.hours().count(),
        clock.minutes().count(), clock.seconds().count(), clock.subseconds().count()));
    return ReadsAndExportsAs(FromOle(date), expected) &&
           ReadsAndExportsAs(FromOle(expected.ToOleDate()), expected);
  };
  std::mt19937 random;
  const auto anyMillisecond = [&] { return static_cast<int32_t>(random() % 86'400'000); };
  for (int32_t day = -657'434; day <= 2'958'465; ++day) {
    ASSERT_TRUE(check(day, day < 0 ? -1 : 1, anyMillisecond())) << day;
  }
  for (const double sign : {1.0, -1.0}) {
    for (int32_t i = 0; i < 100'000; ++i) ASSERT_TRUE(check(0, sign, anyMillisecond())) << sign;
    // Their products with 86400 often fall just short of the whole second.
    for (int32_t second = 0; second < 86'400; ++second) {
      ASSERT_TRUE(check(0, sign, second * 1000)) << sign * second;
    }
  }
}

TEST(TimeValue, TextIsCutOrFilledToItsLength) {
  using namespace std::string_literals;
  const TimeValue time = At({2000, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(Buffer(time, 25), "20000102030405006007008\0\0\0#"s);
  EXPECT_EQ(Buffer(time, 8), "20000102\0#"s);
  EXPECT_EQ(Buffer(time, 0), "\0#"s);
  EXPECT_EQ(Buffer(time, -1), "#");
  EXPECT_EQ(Buffer(At({12'000, 3, 4}), 8), "99990304\0#"s);
  EXPECT_EQ(Buffer(At({10'000, 1, 1}), 8), "99990101\0#"s);
  EXPECT_EQ(Text(At({9999, 12, 31, 23, 59, 59, 999, 999, 999})), "99991231235959999999999");
  EXPECT_EQ(Buffer(At({-5, 3, 4}), 8), "00000304\0#"s);
  for (const int32_t year : {32'768, 40'000, 70'000, -40'000}) {
    const auto seconds = static_cast<double>(ComposeSeconds({.year = year, .month = 3, .day = 4}));
    EXPECT_EQ(Buffer(TimeValue(seconds), 8), (year < 0 ? "00000304\0#"s : "99990304\0#"s)) << year;
  }
  EXPECT_EQ(Text(TimeValue::Max()).substr(0, 4), "9999");
  EXPECT_EQ(Text(TimeValue::Unset()).substr(0, 4), "0000");
}

TEST(TimeValue, TextMayEndAnywhere) {
  const std::pair<const char*, TimeFields> cases[] = {
      {"20000102030405006007008999", {2000, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"200001020304055", {2000, 1, 2, 3, 4, 5, 500}},
      {"2000010203040500612", {2000, 1, 2, 3, 4, 5, 6, 120}},
      {"2000025", {2000, 2, 5}},
      {"20000000", {2000}},
      {"  99+3 4x5", {99, 3, 4}},
      {"20", {20}},
      {"-1230506", {}},
      {"", {}},
  };
  for (const auto& [text, fields] : cases) EXPECT_EQ(TimeValue(text), At(fields)) << text;
  EXPECT_EQ(TimeValue(static_cast<const char*>(nullptr)), TimeValue::Unset());
}

// Chiefly for the build that traps undefined behaviour.
TEST(TimeValue, ExtremesConvertWithoutHarm) {
  std::vector<TimeValue> times = {TimeValue::Unset(), TimeValue::Max()};
  for (const int32_t n : {INT32_MIN, -1, 0, INT32_MAX}) {
    times.emplace_back(std::tm{n, n, n, n, n, n, n, n, n});
    for (const double x : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -0x1p63, 0x1.fp62}) {
      times.emplace_back(x, x).SetFraction(x);
      times.emplace_back().SetSeconds(x);
      times.emplace_back().SetFromBase(x, n < 0 ? INT64_MIN : INT64_MAX);
      times.emplace_back().Set(n, n, n, n, n, n, x);
      times.emplace_back().Set(0, 0, n, n, n, n, x);
    }
  }
  for (const TimeValue& time : times) {
    EXPECT_EQ(Text(time).find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(std::isfinite(time.ToDouble() + time.SecondsSince(UINT64_MAX) + time.ToOleDate()));
    time.ToFileTimeUtc();
    time.ToTimeT();
  }
  EXPECT_GT(TimeValue::Max().ToDouble(), 0);
}

}  // namespace
}  // namespace DataCache
