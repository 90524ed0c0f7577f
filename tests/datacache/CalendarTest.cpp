#include "datacache/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>

namespace DataCache {
namespace {

TEST(Calendar, AgreesWithChronoOnEveryDayButTheLeapDayOfYear0) {
  using namespace std::chrono;
  const sys_days origin = year{0} / 1 / 1;
  const sys_days missing = year{0} / 2 / 29;
  for (sys_days today = year{-1201} / 1 / 1; today < year{10'001} / 1 / 1; today += days{1}) {
    if (today == missing) continue;
    const year_month_day date = today;
    const int64_t midnight = seconds{today - origin - days{today > missing}}.count();
    const CalendarTime first{int{date.year()}, static_cast<int32_t>(unsigned{date.month()}),
                             unsigned{date.day()}};
    const CalendarTime last{first.year, first.month, first.day, 23, 59, 59};
    ASSERT_EQ(SplitSeconds(midnight), first) << midnight;
    ASSERT_EQ(SplitSeconds(midnight + 86'399), last) << midnight;
    ASSERT_EQ(ComposeSeconds(last), midnight + 86'399);
  }
}

TEST(Calendar, FieldsOutOfRangeAreNotRejected) {
  const int64_t newYear = ComposeSeconds({2000, 1, 1});
  EXPECT_EQ(ComposeSeconds({2000, 0, 0}), newYear);
  EXPECT_EQ(ComposeSeconds({2000, 13, 1}), newYear);
  EXPECT_EQ(ComposeSeconds({1999, 12, 31, 22, 119, 60}), newYear);
  EXPECT_EQ(ComposeSeconds({1999, 12, 32}), newYear);
  EXPECT_EQ(ComposeSeconds({2000, 1, UINT32_MAX}), ComposeSeconds({1999, 12, 30}));
}

TEST(Calendar, TheEndsOfTheRangeSplitLikeTheSameDayOfANearCycle) {
  constexpr int64_t kCycle = 12'622'780'800;
  for (const int64_t seconds : {INT64_MIN, INT64_MAX}) {
    CalendarTime expected = SplitSeconds(seconds % kCycle);
    expected.year = static_cast<int32_t>(expected.year + seconds / kCycle * 400);
    EXPECT_EQ(SplitSeconds(seconds), expected);
  }
}

}  // namespace
}  // namespace DataCache
