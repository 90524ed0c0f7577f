#include "marshaller/VariantConversion.h"

#include <algorithm>

#include "lum/osdep/Owners.h"
#include "standins/plugin/PluginScript.h"
#include "tests/Values.h"

namespace marshaller {
namespace {

using namespace DataCache;
using standins::Numbers;
using standins::Scalar;
using standins::Whole;
using VariantConversion = LeakCheckedTest;

standins::Value Decimal(uint32_t high, uint64_t low, uint8_t scale, uint8_t sign) {
  return [=](VARIANT* out) {
    out->decVal.Hi32 = high, out->decVal.Lo64 = low;
    out->decVal.scale = scale, out->decVal.sign = sign;
    out->vt = VT_DECIMAL;
    return S_OK;
  };
}

TEST_F(VariantConversion, ScalarsAndEmptyValues) {
  const std::pair<standins::Value, ValueArray> cases[] = {
      {Scalar<int8_t>(VT_I1, -2), Of<int8_t>({-2})},
      {Scalar(VT_R4, 1.5f), Of({1.5f})},
      {Scalar(VT_INT, -3), Of({-3})},
      {Scalar(VT_UINT, 3u), Of({3u})},
      {Scalar(VT_DATE, 2.5), Of({TimeValue("1900010112")})},
      {Scalar(VT_BSTR, BSTR{}), OfTexts({L""})},
      {Decimal(0, UINT64_MAX, 0, 0), Of({UINT64_MAX})},
      {Decimal(0, 125, 2, DECIMAL_NEG), Of({-1.25})},
      {Decimal(0, 125, 0, DECIMAL_NEG), Of({-125.0})},
      {Decimal(1, 0, 0, 0), Of({0x1p64})},
      {Scalar(VT_EMPTY, 0), {}},
      {Whole(Numbers<DATE>(VT_DATE, {})), Of<TimeValue>({})},
      {Whole(standins::Strings({})), OfTexts({})},
  };
  for (const auto& [make, expected] : cases) {
    ky::lum::osdep::UniqueVariant value;
    make(&value);
    ValueArray out = Of({99});
    EXPECT_EQ(VariantToPropertyValue(value, out), cErrCodeVy::Ok);
    EXPECT_EQ(out, expected);
  }
}

TEST_F(VariantConversion, WhatIsNotWhatItSaysIsLeftUnread) {
  double numbers[2] = {1, 2};
  const SAFEARRAY good = {1, FADF_STATIC, sizeof(double), 0, numbers, {{2, 5}}};
  const std::function<void(VARIANT&, SAFEARRAY&)> spoilers[] = {
      [](auto&, auto& array) { array.cDims = 0; },
      [](auto&, auto& array) { array.cDims = 2; },
      [](auto&, auto& array) { array.cbElements = 4; },
      [](auto&, auto& array) { array.pvData = nullptr; },
      [](auto&, auto& array) { array.rgsabound[0].cElements = 0x80000000; },
      [](auto& value, auto&) { value.parray = nullptr; },
      [](auto& value, auto&) { value.vt |= VT_BYREF; },
      [](auto& value, auto&) { value.vt = VT_BYREF | VT_R8; },
      [](auto& value, auto&) { value.vt = VT_VECTOR | VT_R8; },
      [](auto& value, auto&) { value.vt = VT_ARRAY | VT_CY; },
      [](auto& value, auto&) { value.vt = VT_NULL; },
  };
  const auto convert = [&](const auto& spoil, ValueVector& out) {
    SAFEARRAY array = good;
    VARIANT value{};
    value.vt = VT_ARRAY | VT_R8, value.parray = &array;
    spoil(value, array);
    return VariantToArray(value, out);
  };

  ValueVector out;
  EXPECT_EQ(convert([](auto&, auto&) {}, out), cErrCodeVy::Ok);
  for (const auto& spoil : spoilers) {
    EXPECT_EQ(convert(spoil, out), cErrCodeVy{21}) << "case " << &spoil - spoilers;
    EXPECT_THAT(Contents<double>(out), testing::ElementsAre(1, 2));
  }
}

// Nothing is read through the pointer of an empty value, whatever its flags say.
TEST_F(VariantConversion, AnEmptyValueIsNoValuesWhateverItsFlags) {
  for (const VARTYPE flag : {VT_ARRAY, VT_VECTOR, VT_BYREF}) {
    VARIANT value{};
    value.vt = flag | VT_EMPTY;
    value.byref = reinterpret_cast<void*>(uintptr_t{0x10});
    ValueVector out = Of<double, ValueVector>({1});
    EXPECT_EQ(VariantToArray(value, out), cErrCodeVy::Ok) << flag;
    EXPECT_EQ(out.Count(), 0);
    ValueArray property = Of({1});
    EXPECT_EQ(VariantToPropertyValue(value, property), cErrCodeVy::Ok) << flag;
    EXPECT_EQ(property.Count(), 0);
  }
}

// The elements are read as what the VARIANT says: an integer taken for a BSTR is an address.
TEST_F(VariantConversion, AnArrayOfAnotherStatedFormIsLeftUnread) {
  const std::pair<VARTYPE, VARTYPE> cases[] = {
      {VT_BSTR, VT_I8}, {VT_BSTR, VT_UNKNOWN}, {VT_R8, VT_I8},     {VT_I4, VT_R4},
      {VT_I4, VT_UI4},  {VT_R8, VT_CY},        {VT_INT, VT_I4},    {VT_UINT, VT_UINT},
      {VT_DATE, VT_I8}, {VT_VARIANT, VT_R8},   {VT_R8, VT_VARIANT}};
  for (const auto& [said, held] : cases) {
    ky::lum::osdep::UniqueVariant value;
    value.parray = SafeArrayCreateVector(held, 0, 1);
    value.vt = VT_ARRAY | said;
    if (held == VT_I8) static_cast<int64_t*>(value.parray->pvData)[0] = 0x10;
    ValueVector out;
    EXPECT_EQ(VariantToArray(value, out), cErrCodeVy{21}) << said << " over " << held;
    EXPECT_EQ(out.Count(), 0);
  }
}

// Types that differ in name only are read as the VARIANT says, either way round.
TEST_F(VariantConversion, AnArrayOfTheSameFormIsRead) {
  const auto convert = [](VARTYPE said, VARTYPE held, auto element) {
    ky::lum::osdep::UniqueVariant value;
    value.parray = SafeArrayCreateVector(held, 0, 2);
    value.vt = VT_ARRAY | said;
    std::fill_n(static_cast<decltype(element)*>(value.parray->pvData), 2, element);
    ValueArray out;
    EXPECT_EQ(VariantToPropertyValue(value, out), cErrCodeVy::Ok) << said << " over " << held;
    return out;
  };
  EXPECT_EQ(convert(VT_I4, VT_INT, -7), Of({-7, -7}));
  EXPECT_EQ(convert(VT_UI4, VT_UINT, 7u), Of({7u, 7u}));
  EXPECT_EQ(convert(VT_R8, VT_DATE, 2.5), Of({2.5, 2.5}));
  EXPECT_EQ(convert(VT_DATE, VT_R8, 2.5), Of({TimeValue("1900010112"), TimeValue("1900010112")}));
}

TEST_F(VariantConversion, PropertyNamesKeepLettersDigitsAndLittleElse) {
  WideString name(L"\t /09:@AZ[^_`az{}~\x7Fß");
  EXPECT_TRUE(SanitizePropertyName(name));
  EXPECT_EQ(Exact(name), L"___09__AZ___`az__~\x7Fß");
  EXPECT_FALSE(SanitizePropertyName(name));
}

}  // namespace
}  // namespace marshaller
