#include "datacache/Int128.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "datacache/Tolerance.h"

namespace DataCache {

template <typename Whole>
void PrintTo(BasicInt128<Whole> value, std::ostream* out) {
  *out << value.High() << " + " << value.Low() << " steps";
}

namespace {

__extension__ using Native = __int128;
__extension__ using UNative = unsigned __int128;

constexpr Int128 kStep = Int128::FromBits(0, 1);
constexpr auto kUnknownUnit = TimeUnit{0x36CAD7C8};

Int128 Fixed(double number) { return Int128::FromDouble(number); }

template <typename Number = Int128>
Number FromNative(UNative bits) {
  return Number::FromBits(static_cast<uint64_t>(bits >> 64), static_cast<uint64_t>(bits));
}

// The ends of the range and bit patterns of every length, with both signs.
std::vector<UNative> Samples() {
  std::vector<UNative> samples = {0, 1, ~UNative{0}, UNative{1} << 127, ~UNative{0} >> 1};
  std::mt19937_64 random;
  for (int shift = 0; shift < 128; ++shift) {
    const UNative bits = (UNative{random()} << 64 | random()) >> shift;
    samples.insert(samples.end(), {bits, -bits});
  }
  return samples;
}

TEST(Int128, AddsAndComparesLikeTheCompiler) {
  const auto samples = Samples();
  for (const UNative a : samples) {
    for (const UNative b : samples) {
      ASSERT_EQ(FromNative(a) + FromNative(b), FromNative(a + b));
      ASSERT_EQ(FromNative(a) - FromNative(b), FromNative(a - b));
      ASSERT_EQ(FromNative(a) & ~FromNative(b), FromNative(a & ~b));
      ASSERT_EQ(FromNative(a) <=> FromNative(b), Native(a) <=> Native(b));
      ASSERT_EQ(FromNative<UInt128>(a) <=> FromNative<UInt128>(b), a <=> b);
    }
  }
  EXPECT_EQ(Int128(-1), Int128(UINT32_MAX, UINT32_MAX, 0, 0));
  EXPECT_EQ(Int128(UINT32_MAX), Int128(0, UINT32_MAX, 0, 0));
}

TEST(Int128, ShiftsLikeTheCompilerAndByAnyCount) {
  for (const UNative a : Samples()) {
    for (int32_t bits = 0; bits < 128; ++bits) {
      ASSERT_EQ(FromNative(a).Shift(bits, false), FromNative(a >> bits));
      ASSERT_EQ(FromNative(a) >> (bits + 128), FromNative(UNative(Native(a) >> bits)));
      ASSERT_EQ(FromNative(a) << (bits + 128), FromNative(a << bits));
      ASSERT_EQ(FromNative<UInt128>(a) >> bits, FromNative<UInt128>(a >> bits));
    }
  }
  for (const int32_t bits : {128, INT32_MAX}) {
    EXPECT_EQ(Int128(-5).Shift(bits, true), -kStep);
    EXPECT_EQ(Int128(-5).Shift(bits, false), 0);
  }
  for (const int32_t bits : {-128, INT32_MIN}) EXPECT_EQ((-kStep).Shift(bits, true), 0);
}

TEST(Int128, MultipliesAndDividesLikeTheCompiler) {
  const auto samples = Samples();
  for (const UNative a : samples) {
    for (const UNative b : samples) {
      const UNative aLow = uint64_t(a), bLow = uint64_t(b);
      const UNative product = (a >> 64) * b + aLow * (b >> 64) + (((aLow * bLow >> 63) + 1) >> 1);
      ASSERT_EQ(FromNative<UInt128>(a) * FromNative<UInt128>(b), FromNative<UInt128>(product));

      // In the native type, the divisor has to be either below 1 or whole.
      if (bLow == 0) continue;
      ASSERT_EQ(UInt128::Divide(FromNative<UInt128>(a), FromNative<UInt128>(bLow)),
                FromNative<UInt128>((a / bLow << 64) + (a % bLow << 64) / bLow));
      ASSERT_EQ(UInt128::Divide(FromNative<UInt128>(a), uint64_t(b)),
                FromNative<UInt128>(a / bLow));
    }
  }
}

TEST(Int128, ProductsAndQuotientsTreatBothSignsAlike) {
  EXPECT_EQ(Fixed(1.5) * Fixed(-2.5), Fixed(-3.75));
  EXPECT_EQ(Fixed(-1.5) * Fixed(-2.5), Fixed(3.75));
  EXPECT_EQ(-kStep * Fixed(0.5), -kStep);
  EXPECT_EQ(Int128::Min() * Fixed(-0.5), Fixed(0x1p62));
  EXPECT_EQ(Int128::Divide(Fixed(-3.75), Fixed(-2.5)), Fixed(1.5));

  const Int128 third = Int128::FromBits(0, 0x5555'5555'5555'5555);
  Int128 remainder;
  EXPECT_EQ(Int128::Divide(1, -3, &remainder), -third);
  EXPECT_EQ(remainder, kStep);
  EXPECT_EQ(Int128::Divide(-1, 3, &remainder), -third);
  EXPECT_EQ(remainder, -kStep);
  Int128::Divide(1, 0, &remainder);  // must return
}

TEST(Int128, ConvertsDoubles) {
  for (const double number : {0.1, -0.25, 1.5, -6e10 - 0.125, 0x1.fffffffffffffp62, -0x1p63,
                              0x1.8p-64, -0x1.8p-64, -0.0, 5e-324}) {
    const auto steps = static_cast<Native>(std::ldexp(number, 64));
    EXPECT_EQ(Fixed(number), FromNative(UNative(steps))) << number;
    EXPECT_EQ(Fixed(number).ToDouble(), std::ldexp(static_cast<double>(steps), -64));
  }
  EXPECT_EQ(Fixed(kInfinity), Int128::Max());
  EXPECT_EQ(Fixed(NAN), Int128::Max());
  EXPECT_EQ(Fixed(-kInfinity), Int128::Min());
  for (const double beyond : {0x1p63, 0x1p64, 1e300}) {
    EXPECT_EQ(Fixed(beyond), Int128::Max()) << beyond;
    EXPECT_EQ(Fixed(-beyond), Int128::Min()) << beyond;
  }
  EXPECT_EQ(Fixed(-0x1p100), Int128::Min());
  EXPECT_EQ(Int128(0x1.fffffffffffffp62, 0x1p62), Int128::Max());
  EXPECT_EQ(Int128(-0x1p63, -0x1p-60), Int128::Min());
  EXPECT_EQ(Int128(kInfinity, -0.5), Int128::Max() - Fixed(0.5));
  EXPECT_EQ(Int128(6e10, 0x1p-60), Int128::FromBits(60'000'000'000, 16));
}

TEST(Int128, SplitsIntoWholeAndFraction) {
  EXPECT_EQ(Fixed(-61.25).ToInt64(), -61);
  EXPECT_EQ(Fixed(-61.25).FractionToDouble(), 0.75);
  EXPECT_EQ(Fixed(-61.25).FractionPart(TimeUnit::Minute), Fixed(-1.25));

  const Int128 hair = Fixed(0x1p-60);
  EXPECT_EQ((6 - hair).FractionToDouble(), 0);
  EXPECT_EQ((6 - hair).RawFractionToDouble(), 1);
  for (const int64_t whole : {6, -6}) {
    EXPECT_EQ((whole - hair).WholeSecondsRounded(), whole);
    EXPECT_EQ((whole + hair).WholeSecondsRounded(), whole);
  }
  EXPECT_EQ(Fixed(-5.75).WholeSecondsRounded(), -5);
  EXPECT_EQ(Int128::Max().WholeSecondsRounded(), INT64_MAX);
}

TEST(Int128, ConvertsEveryUnitBothWays) {
  constexpr int32_t kSecond = 0x36CAD7C9;
  const auto expect = [](int32_t code, int64_t count, double seconds) {
    StatusWord status{7};
    EXPECT_EQ(Int128::FromCount(count, TimeUnit{code}, &status), Fixed(seconds));
    EXPECT_EQ(Fixed(seconds).ToIntegerInUnit(TimeUnit{code}, RoundingMode::Up, &status), count);
    EXPECT_EQ(status, StatusWord{7});
  };
  for (const int32_t digits : {3, 6, 7, 9, 12, 15, 18}) {
    expect(kSecond - digits, -15 * std::llround(std::pow(10.0, digits - 1)), -1.5);
  }
  expect(kSecond, 2, 2);
  expect(kSecond + 2, 120, 7200);
  expect(kSecond + 4, 2, 7200);
  expect(kSecond + 6, 2, 172'800);
}

TEST(Int128, ReportsEveryOverflowOfAUnit) {
  const auto statusOf = [](Int128 value, UnitDirection direction, TimeUnit unit) {
    StatusWord status = StatusWord::Ok;
    Int128::ConvertUnit(direction, unit, value, &status);
    return status;
  };
  for (int32_t seconds = -100; seconds <= 100; ++seconds) {
    EXPECT_EQ(statusOf(seconds, UnitDirection::FromSeconds, TimeUnit::Attosecond),
              StatusWord{std::abs(seconds) <= 9 ? 0 : -50175})
        << seconds;
  }
  EXPECT_EQ(statusOf(Int128::Max(), UnitDirection{9}, TimeUnit::Day), StatusWord::OutOfRange);
}

TEST(Int128, TheFirstFailureStays) {
  StatusWord status{7};
  EXPECT_EQ(Int128::FromCount(5, kUnknownUnit, &status), 5);
  Int128::FromCount(INT64_MAX, TimeUnit::Day, &status);
  EXPECT_EQ(status, StatusWord{-50003});
  EXPECT_EQ(Int128::FromCount(5, kUnknownUnit, nullptr), 5);

  EXPECT_EQ(CombineStatus(StatusWord{7}, StatusWord{8}), StatusWord{7});
  EXPECT_EQ(CombineStatus(StatusWord::Ok, StatusWord{8}), StatusWord{8});
}

TEST(Int128, RoundsLikeTheRuntime) {
  for (double number = -4; number <= 4; number += 0.25) {
    StatusWord status = StatusWord::Ok;
    const auto rounded = [&](uint32_t mode) {
      return Fixed(number).ToIntegerInUnit(TimeUnit::Second, RoundingMode{mode}, &status);
    };
    EXPECT_EQ(rounded(1), std::nearbyint(number)) << number;
    EXPECT_EQ(rounded(2), std::trunc(number));
    EXPECT_EQ(rounded(3), std::ceil(number));
    EXPECT_EQ(rounded(4), std::floor(number));
    EXPECT_EQ(status, StatusWord::Ok);
    EXPECT_EQ(rounded(5), std::trunc(number));
    EXPECT_EQ(status, StatusWord::UnknownCode);
  }
}

TEST(Int128, ReportsARoundedResultOutOfBounds) {
  const auto fails = [](Int128 value, RoundingMode mode, Int128 max, Int128 min) {
    StatusWord status = StatusWord::Ok;
    Int128::RoundToInteger(mode, max, min, value, &status);
    return status == StatusWord::OutOfRange;
  };
  EXPECT_TRUE(fails(Fixed(2.5), RoundingMode::Up, 2, -2));
  EXPECT_FALSE(fails(Fixed(-2.5), RoundingMode::Up, 2, -2));
  EXPECT_TRUE(fails(Fixed(-2.5), RoundingMode::Down, 2, -2));
  EXPECT_TRUE(fails(Int128::Max(), RoundingMode::Up, Int128::Max(), Int128::Min()));
  EXPECT_FALSE(fails(Int128::Min() + kStep, RoundingMode::Down, Int128::Max(), Int128::Min()));
}

TEST(Int128, ComesApartIntoWordsAndTellsItsSign) {
  const Int128 value(1, 2, 3, 4);
  EXPECT_EQ(value.Words(), (std::array<uint32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(value, Int128::FromBits(JoinHalves(1, 2), JoinHalves(3, 4)));
  EXPECT_EQ(Int128(-3).Words(), (std::array<uint32_t, 4>{UINT32_MAX, UINT32_MAX - 2, 0, 0}));

  EXPECT_TRUE(Int128(0).IsZero());
  EXPECT_FALSE(kStep.IsZero());
  EXPECT_TRUE((-kStep).IsNegative());
  EXPECT_FALSE(Int128::Max().IsNegative());
  EXPECT_TRUE(Fixed(-2.5).IsWholePartOdd());  // -3 + 0.5
  EXPECT_FALSE(Fixed(2.5).IsWholePartOdd());

  Int128 counted = -kStep;
  EXPECT_EQ(counted.Increment(), 0);
  EXPECT_EQ(counted.Negate().Increment(), kStep);
}

TEST(Words, FillAndCompare) {
  std::array<uint64_t, 3> wide;
  wide.fill(UINT64_MAX);
  FillWords(wide, UINT32_MAX);
  EXPECT_EQ(wide, (std::array<uint64_t, 3>{UINT32_MAX, UINT32_MAX, UINT32_MAX}));
  std::array<uint32_t, 2> narrow{};
  FillWords(narrow, 7);
  EXPECT_EQ(narrow, (std::array<uint32_t, 2>{7, 7}));

  const auto bytes = std::as_bytes(std::span(narrow));
  EXPECT_TRUE(BytesEqual(bytes, std::as_bytes(std::span(narrow))));
  EXPECT_FALSE(BytesEqual(bytes, bytes.first(4)));
  EXPECT_FALSE(BytesEqual(bytes, std::as_bytes(std::span(wide)).first(8)));
  EXPECT_EQ(WordFromBool(true) + WordFromBool(false), 1u);
}

TEST(Int128, IntervalsIncludeTheirEnds) {
  const Int128Interval interval{-1, 2};
  EXPECT_TRUE(interval.Overlaps({2, 3}));
  EXPECT_FALSE(interval.Overlaps({2 + kStep, 3}));
  EXPECT_TRUE(interval.Contains(interval));
  EXPECT_FALSE(interval.Contains({-1 - kStep, 0}));
}

TEST(Tolerance, GrowsWithTheOperands) {
  EXPECT_TRUE(NearlyEqual(-1e16, -1e16 - 2));
  EXPECT_FALSE(NearlyEqual(-1e16, -1e16 - 4));
  EXPECT_TRUE(NearlyEqual(-1e16, -1e16 - 4, 2));
  EXPECT_TRUE(WithinTolerance(1, 1.5, 0.5));
  EXPECT_FALSE(WithinTolerance(-1, -1.5, 0.25));
  EXPECT_EQ(Larger(Absolute(-3), 2), 3);
  EXPECT_FALSE(IsBelowOne(1 - kEpsilon));
  EXPECT_TRUE(IsBelowOne(1 - 1.5 * kEpsilon));
}

}  // namespace
}  // namespace DataCache
