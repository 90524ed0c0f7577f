#include "lum/Compare.h"

#include <locale>
#include <set>

#include "lum/CharacterAttributes.h"
#include "tests/Matchers.h"

namespace ky::lum {
namespace {

using namespace std::literals;

TEST(Compare, OperatorsIgnoreCaseAndCompareDoesNot) {
  const WideString abc(L"abc");
  EXPECT_TRUE(abc == L"ABC" && abc < L"ABD" && abc > L"AB");
  EXPECT_TRUE(abc != WideString(L"abd") && abc < WideString(L"B") && abc > WideString());
  EXPECT_TRUE(LocaleString("abc") == "ABC" && AsciiString("a") < AsciiString("B"));
  EXPECT_EQ(abc.CompareNoCase(1, 9, L"BCD", 2), 0);
  EXPECT_LT(abc.CompareNoCase(1, 9, L"BCD", WideString::npos), 0);

  EXPECT_EQ(abc.compare(WideString(L"ABC")), 32);
  EXPECT_EQ(abc.compare(WideString(L"abcde")), -2);
  EXPECT_EQ(abc.compare(L"ABC"), 1);
  EXPECT_EQ(WideString(L"a\0b", 3).compare(L"a"), 0);

  EXPECT_EQ(std::set<WideString>({WideString(L"Name"), WideString(L"NAME")}).size(), 1u);
}

TEST(Compare, NulsSplitTheTextIntoRuns) {
  const std::tuple<std::wstring_view, std::wstring_view, int> cases[] = {
      {L"x\0"sv, L"xa", -0x61},  {L"a\0B"sv, L"A\0b"sv, 0},   {L"a\0b"sv, L"a\0c"sv, -1},
      {L"b\0a"sv, L"a\0b"sv, 1}, {L"a\0\0\0"sv, L"a\0"sv, 2}, {{}, L"a", -1},
  };
  for (const auto& [a, b, order] : cases) {
    EXPECT_EQ(CollateNoCase(a, b), order);
    EXPECT_EQ(CollateNoCase(b, a), -order);
  }
  EXPECT_EQ(CollateNoCase("A\0"sv, "A\xE9"sv), 23);
}

TEST(Compare, Ordinal) {
  EXPECT_GT(CompareOrdinal("\xE9", "a"), 0);
  EXPECT_EQ(CompareOrdinalNoCase("aB", "Abc"), -1);
  // Letters fold to lower case, so the signs between them and the capitals hold them apart.
  const std::tuple<const char*, const char*, int> folded[] = {
      {"_", "A", '_' - 'a'}, {"[", "a", '[' - 'a'}, {"`", "B", '`' - 'b'}, {"Z", "_", 'z' - '_'}};
  for (const auto& [a, b, order] : folded) EXPECT_EQ(CompareOrdinalNoCase(a, b), order) << a << b;
  EXPECT_EQ(CompareOrdinalNoCase(L"aB", L"Ab"), 0);
  EXPECT_LT(CompareOrdinalNoCase(L"a", L"B"), 0);
}

TEST(Compare, Utf8GoesUnitByUnit) {
  EXPECT_TRUE(Utf8String(L"abc€") == Utf8String(L"ABC€"));
  EXPECT_TRUE(Utf8String(L"straße") != "STRASSE");
  EXPECT_NE(CompareUtf8("a", "A"), 0);
  EXPECT_EQ(CompareUtf8("a\xE2\x82\xAC", "a"), 3);
  EXPECT_THAT([] { CompareUtf8("\xE2", "a"); },
              ThrowsAt<exception::InvalidSequence>("Utf8ToWide", 322));
}

TEST(CharacterAttributes, HoldsTheProcessLocaleOrANamedOne) {
  EXPECT_EQ(CharacterAttributes().Locale(), BaseDefaultLocale());
  EXPECT_EQ(CharacterAttributes("C").ToUpper(L'a'), L'A');
  EXPECT_THAT([] { CharacterAttributes("no-such-locale"); },
              testing::AllOf(ThrowsAt<exception::InvalidArgument2>("CharacterAttributes", 110),
                             testing::ThrowsMessage<exception::InvalidArgument2>(
                                 testing::StrEq("Invalid argument(s): bad locale name"))));
}

}  // namespace
}  // namespace ky::lum
