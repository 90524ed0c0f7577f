#include "datacache/Int128.h"

#include <bit>
#include <cmath>
#include <type_traits>

#include "datacache/Tolerance.h"

namespace DataCache {
namespace {

// Unsigned, because no Int128 holds the magnitude of Int128::Min().
template <typename Whole>
UInt128 Magnitude(BasicInt128<Whole> value) {
  if (value.IsNegative()) value.Negate();
  return UInt128::FromBits(static_cast<uint64_t>(value.High()), value.Low());
}

template <typename Whole>
BasicInt128<Whole> WithSign(UInt128 magnitude, bool negative) {
  const auto value = BasicInt128<Whole>::FromBits(magnitude.High(), magnitude.Low());
  return negative ? -value : value;
}

// All 256 bits of a product, the most significant word first: two words of overflow, the four of
// the result, and two that lie below its last step.
class WideProduct {
 public:
  WideProduct(UInt128 a, UInt128 b) {
    const auto aWords = a.Words();
    const auto bWords = b.Words();
    for (size_t i = aWords.size(); i-- > 0;) {
      uint32_t carry = 0;
      for (size_t j = bWords.size(); j-- > 0;) {
        const uint64_t sum = uint64_t{aWords[i]} * bWords[j] + words_[i + j + 1] + carry;
        words_[i + j + 1] = LowHalf(sum);
        carry = HighHalf(sum);
      }
      words_[i] = carry;
    }
  }

  bool Overflows() const { return words_[0] != 0 || words_[1] != 0; }

  UInt128 Rounded() const {
    const uint32_t halfStep = words_[6] >> 31;
    return UInt128(words_[2], words_[3], words_[4], words_[5]) + UInt128::FromBits(0, halfStep);
  }

 private:
  std::array<uint32_t, 8> words_{};
};

// Binary long division, with the divisor first moved up to the top bit.
UInt128 Quotient(UInt128 rest, UInt128 divisor) {
  const int32_t leadingZeros =
      divisor.High() != 0 ? std::countl_zero(divisor.High()) : 64 + std::countl_zero(divisor.Low());
  divisor.Shift(-leadingZeros, false);

  UInt128 quotient;
  bool carry = false;  // the 129th bit of `rest`
  for (int32_t bit = leadingZeros + 64; bit >= 0; --bit) {
    quotient += quotient;
    if (carry || rest >= divisor) {
      rest -= divisor;
      quotient.Increment();
    }
    carry = rest.High() >> 63 != 0;
    rest += rest;
  }
  return quotient;
}

}  // namespace

template <std::integral Whole>
BasicInt128<Whole> BasicInt128<Whole>::FromDouble(double number) {
  constexpr int32_t kMantissaBits = 52;
  constexpr uint64_t kImplicitBit = uint64_t{1} << kMantissaBits;
  constexpr int32_t kNotFinite = 0x7FF;
  constexpr int32_t kExponentOfSteps = 1011;  // with this one, the mantissa counts steps

  // The magnitude of the first whole number that the high word cannot hold.
  constexpr double kBeyondWhole = std::is_signed_v<Whole> ? 0x1p63 : 0x1p64;

  const auto bits = std::bit_cast<uint64_t>(number);
  const bool negative = bits >> 63 != 0;
  const int32_t exponent = static_cast<int32_t>(bits >> kMantissaBits) & kNotFinite;
  if (exponent == kNotFinite || std::abs(number) >= kBeyondWhole) return negative ? Min() : Max();

  UInt128 mantissa = UInt128::FromBits(0, kImplicitBit | bits % kImplicitBit);
  return WithSign<Whole>(mantissa.Shift(kExponentOfSteps - exponent, false), negative);
}

template <std::integral Whole>
BasicInt128<Whole> BasicInt128<Whole>::FromDoubleSum(double a, double b) {
  const BasicInt128 first = FromDouble(a);
  const BasicInt128 second = FromDouble(b);
  const BasicInt128 sum = first + second;
  const bool upwards = second >= 0;
  if (upwards ? sum < first : sum > first) return upwards ? Max() : Min();
  return sum;
}

template <std::integral Whole>
BasicInt128<Whole> BasicInt128<Whole>::FromCount(int64_t count, TimeUnit unit, StatusWord* status) {
  BasicInt128 value = count;
  ConvertUnit(UnitDirection::ToSeconds, unit, value, status);
  return value;
}

template <std::integral Whole>
double BasicInt128<Whole>::ToDouble() const {
  const auto [w3, w2, w1, w0] = Magnitude(*this).Words();
  const double magnitude = w0 * 0x1p-64 + w1 * 0x1p-32 + w2 + w3 * 0x1p32;
  return IsNegative() ? -magnitude : magnitude;
}

template <std::integral Whole>
Whole BasicInt128<Whole>::ToInt64() const {
  return ToIntegerInUnit(TimeUnit::Second, RoundingMode::TowardsZero);
}

template <std::integral Whole>
Whole BasicInt128<Whole>::WholeSecondsRounded() const {
  const Whole whole = ToInt64();
  if (IsBelowOne(Magnitude(*this).RawFractionToDouble()) || whole == Max().High()) return whole;
  return IsNegative() ? whole - 1 : whole + 1;
}

template <std::integral Whole>
Whole BasicInt128<Whole>::ToIntegerInUnit(TimeUnit unit, RoundingMode mode,
                                          StatusWord* status) const {
  BasicInt128 count = *this;
  ConvertUnit(UnitDirection::FromSeconds, unit, count, status);
  RoundToInteger(mode, Max().High(), Min(), count, status);
  return count.High();
}

template <std::integral Whole>
BasicInt128<Whole> BasicInt128<Whole>::FractionPart(TimeUnit unit, StatusWord* status) const {
  if (unit == TimeUnit::Second) return FromBits(0, low_);
  BasicInt128 wholeUnits = ToIntegerInUnit(unit, RoundingMode::TowardsZero, status);
  ConvertUnit(UnitDirection::ToSeconds, unit, wholeUnits, status);
  return *this - wholeUnits;
}

template <std::integral Whole>
double BasicInt128<Whole>::RawFractionToDouble() const {
  return HighHalf(low_) * 0x1p-32 + LowHalf(low_) * 0x1p-64;
}

template <std::integral Whole>
double BasicInt128<Whole>::FractionToDouble() const {
  const double fraction = RawFractionToDouble();
  return IsBelowOne(fraction) ? fraction : 0;
}

template <std::integral Whole>
BasicInt128<Whole>& BasicInt128<Whole>::Shift(int32_t bits, bool signFill) {
  const uint64_t fill = signFill && IsNegative() ? ~uint64_t{0} : 0;
  // The value goes on without end: zeros below it, `fill` above.
  const auto wordAt = [&](int64_t index) -> uint64_t {
    if (index < 0) return 0;
    return index == 0 ? low_ : index == 1 ? high_ : fill;
  };
  const auto wordFromBit = [&](int64_t first) {
    const int64_t index = first >> 6;
    const int64_t offset = first & 63;
    return offset == 0 ? wordAt(index)
                       : wordAt(index) >> offset | wordAt(index + 1) << (64 - offset);
  };
  return *this = FromBits(wordFromBit(int64_t{bits} + 64), wordFromBit(bits));
}

template <std::integral Whole>
BasicInt128<Whole>& BasicInt128<Whole>::Multiply(BasicInt128 factor) {
  const WideProduct product(Magnitude(*this), Magnitude(factor));
  return *this = WithSign<Whole>(product.Rounded(), IsNegative() != factor.IsNegative());
}

template <std::integral Whole>
BasicInt128<Whole> BasicInt128<Whole>::Divide(BasicInt128 dividend, BasicInt128 divisor,
                                              BasicInt128* remainder) {
  const UInt128 a = Magnitude(dividend);
  const UInt128 b = Magnitude(divisor);
  const UInt128 quotient = Quotient(a, b);
  if (remainder) *remainder = WithSign<Whole>(a - quotient * b, dividend.IsNegative());
  return WithSign<Whole>(quotient, dividend.IsNegative() != divisor.IsNegative());
}

template <std::integral Whole>
void BasicInt128<Whole>::ConvertUnit(UnitDirection direction, TimeUnit unit, BasicInt128& value,
                                     StatusWord* status) {
  if (unit == TimeUnit::Second) return;
  const int64_t factor = UnitFactor(unit);
  if (factor == 0) return ReportFailure(status, StatusWord::UnknownCode);

  const bool toSeconds = direction != UnitDirection::FromSeconds;
  if (toSeconds == IsShorterThanSecond(unit)) {
    value /= factor;
    return;
  }

  const bool negative = value.IsNegative();
  const WideProduct product(Magnitude(value), factor);
  value = WithSign<Whole>(product.Rounded(), negative);
  if (product.Overflows() || value.IsNegative() != negative) {
    ReportFailure(status, StatusWord::OutOfRange);
  }
}

template <std::integral Whole>
void BasicInt128<Whole>::RoundToInteger(RoundingMode mode, BasicInt128 max, BasicInt128 min,
                                        BasicInt128& value, StatusWord* status) {
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  const bool negative = value.IsNegative();
  const UInt128 magnitude = Magnitude(value);
  const uint64_t dropped = magnitude.Low();

  bool awayFromZero = false;
  switch (mode) {
    case RoundingMode::HalfToEven:
      awayFromZero = dropped > kHalf || (dropped == kHalf && magnitude.IsWholePartOdd());
      break;
    case RoundingMode::TowardsZero:
      break;
    case RoundingMode::Up:
      awayFromZero = dropped != 0 && !negative;
      break;
    case RoundingMode::Down:
      awayFromZero = dropped != 0 && negative;
      break;
    default:
      ReportFailure(status, StatusWord::UnknownCode);
  }

  // Min() is whole, so only the upper end can be overstepped.
  const bool wraps = awayFromZero && value.High() == Max().High();
  value = WithSign<Whole>(magnitude.High() + WordFromBool(awayFromZero), negative);
  if (wraps || value > max || value < min) ReportFailure(status, StatusWord::OutOfRange);
}

template class BasicInt128<int64_t>;
template class BasicInt128<uint64_t>;

}  // namespace DataCache
