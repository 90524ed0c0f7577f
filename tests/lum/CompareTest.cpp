/*
 * Pins down how the string types and the free functions order text, often to the exact number
 * returned, and how the process locale maps case. It replaces the program's operator new, so that
 * one test can refuse memory while that locale is first made. Two tests switch the C runtime's
 * locale, which the whole process shares, and hold the results against Windows or a fixed table.
 * Those results must not follow setlocale, unless a locale of the runtime is asked for by name.
 */
#include "lum/Compare.h"

#include <windows.h>

#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <locale>
#include <new>
#include <set>
#include <string>
#include <utility>

#include "lum/CharacterAttributes.h"
#include "tests/Matchers.h"

namespace {
bool refuseObjects = false;
}  // namespace

// The C runtime's heap, as the runtime's own, unless `refuseObjects` is set.
void* operator new(size_t size) {
  // A request for 0 bytes must still give a block of its own, and malloc may return null for it.
  void* block = refuseObjects ? nullptr : std::malloc(size > 0 ? size : 1);
  if (!block) throw std::bad_alloc();
  return block;
}

namespace ky::lum {
namespace {

using namespace std::literals;

TEST(Compare, OperatorsIgnoreCaseAndCompareDoesNot) {
  const WideString abc(L"abc");
  EXPECT_TRUE(abc == L"ABC" && abc < L"ABD" && abc > L"AB");
  EXPECT_TRUE(abc != WideString(L"abd") && abc < WideString(L"B") && abc > WideString());
  EXPECT_TRUE(LocaleString("abc") == "ABC" && AsciiString("a") < AsciiString("B"));
  // The count of 9 is cut at the end of the text, so "bc" meets the first two units of "BCD". With
  // npos it meets all three and is the shorter.
  EXPECT_EQ(abc.CompareNoCase(1, 9, L"BCD", 2), 0);
  EXPECT_LT(abc.CompareNoCase(1, 9, L"BCD", WideString::npos), 0);

  // Two string objects give the distance between the first units that differ, 'a' - 'A' = 32, or
  // else between the lengths, 3 - 5 = -2. Against a plain pointer only the direction comes back,
  // and the text counts up to its first NUL.
  EXPECT_EQ(abc.compare(WideString(L"ABC")), 32);
  EXPECT_EQ(abc.compare(WideString(L"abcde")), -2);
  EXPECT_EQ(abc.compare(L"ABC"), 1);
  EXPECT_EQ(WideString(L"a\0b", 3).compare(L"a"), 0);

  // The set orders by operator<, so names that differ only in case are one key.
  EXPECT_EQ(std::set<WideString>({WideString(L"Name"), WideString(L"NAME")}).size(), 1u);
}

TEST(Compare, NulsSplitTheTextIntoRuns) {
  // -0x61 is a NUL less 'a'. Where all runs match, the lengths decide: four units against two give
  // 2. In the fourth case the first run settles the order, whatever follows the NUL.
  const std::tuple<std::wstring_view, std::wstring_view, int> cases[] = {
      {L"x\0"sv, L"xa", -0x61},  {L"a\0B"sv, L"A\0b"sv, 0},   {L"a\0b"sv, L"a\0c"sv, -1},
      {L"b\0a"sv, L"a\0b"sv, 1}, {L"a\0\0\0"sv, L"a\0"sv, 2}, {{}, L"a", -1},
  };
  for (const auto& [a, b, order] : cases) {
    EXPECT_EQ(CollateNoCase(a, b), order);
    EXPECT_EQ(CollateNoCase(b, a), -order);
  }
  // Narrow characters count as signed here: \xE9 is -23, and 0 - (-23) = 23.
  EXPECT_EQ(CollateNoCase("A\0"sv, "A\xE9"sv), 23);
}

TEST(Compare, Ordinal) {
  // The ordinal comparison takes characters as unsigned, so \xE9 comes after the letters of ASCII.
  EXPECT_GT(CompareOrdinal("\xE9", "a"), 0);
  EXPECT_EQ(CompareOrdinalNoCase("aB", "Abc"), -1);
  // Letters fold to lower case, so the signs between them and the capitals hold them apart.
  const std::tuple<const char*, const char*, int> folded[] = {
      {"_", "A", '_' - 'a'}, {"[", "a", '[' - 'a'}, {"`", "B", '`' - 'b'}, {"Z", "_", 'z' - '_'}};
  // "_" against "A" is 95 - 97 = -2; folding to capitals would give 95 - 65 = 30 and turn the
  // order round.
  for (const auto& [a, b, order] : folded) EXPECT_EQ(CompareOrdinalNoCase(a, b), order) << a << b;
  EXPECT_EQ(CompareOrdinalNoCase(L"aB", L"Ab"), 0);
  EXPECT_LT(CompareOrdinalNoCase(L"a", L"B"), 0);
}

TEST(Compare, Utf8GoesUnitByUnit) {
  EXPECT_TRUE(Utf8String(L"abc€") == Utf8String(L"ABC€"));
  EXPECT_TRUE(Utf8String(L"straße") != "STRASSE");
  EXPECT_NE(CompareUtf8("a", "A"), 0);
  // The difference in length is counted in bytes: the euro sign is one character but takes three.
  EXPECT_EQ(CompareUtf8("a\xE2\x82\xAC", "a"), 3);
  // The lead byte calls for two more bytes, and the text ends before them.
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

wchar_t ToUpper(const std::locale& locale, wchar_t unit) { return std::toupper(unit, locale); }

// The C runtime's mapping follows setlocale: in "C" it leaves é as it is, in French it does not.
TEST(CharacterAttributes, TheProcessLocaleMapsCaseAsWindowsDoesForTheUserWhateverSetlocaleSays) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {}, windows = 0;
  ASSERT_GT(GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 0);
  ASSERT_EQ(LCMapStringEx(name, LCMAP_UPPERCASE, L"é", 1, &windows, 1, nullptr, nullptr, 0), 1);
  // Taken before any call to setlocale, so that the loop can show that the answer stays the same.
  const bool sameBefore = Utf8String(L"é") == Utf8String(L"É");
  for (const char* runtimeLocale : {"C", "French_France.1252", "C"}) {
    ASSERT_NE(std::setlocale(LC_ALL, runtimeLocale), nullptr);
    // Only "C" has its terminator at index 1, so this tells it from the French locale.
    EXPECT_EQ(std::towupper(L'é'), runtimeLocale[1] ? L'É' : L'é');
    EXPECT_EQ(CharacterAttributes().ToUpper(L'é'), windows) << runtimeLocale;
    EXPECT_EQ(Utf8String(L"é") == Utf8String(L"É"), sameBefore) << runtimeLocale;
  }
  EXPECT_EQ(sameBefore, windows == L'É');
}

TEST(CharacterAttributes, WithoutAUserLocaleOnlyTheLettersOfAsciiChangeCase) {
  // A null, an empty and an unknown name must all lead to the same plain mapping. The signs tried
  // below are the direct neighbours of the letters, '`' and '{' around a to z, '@' and '[' around
  // A to Z, and would catch a range that is one too wide.
  for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L"", L"xx-no-such"}) {
    const std::locale locale = ProcessLocale(name);
    EXPECT_EQ(ToUpper(locale, L'a'), L'A');
    EXPECT_EQ(ToUpper(locale, L'z'), L'Z');
    EXPECT_EQ(ToUpper(locale, L'é'), L'é');
    EXPECT_EQ(ToUpper(locale, L'{'), L'{');
    EXPECT_EQ(ToUpper(locale, L'`'), L'`');
    for (const auto& [upper, lower] :
         {std::pair{L'Q', L'q'}, {L'A', L'a'}, {L'Z', L'z'}, {L'@', L'@'}, {L'[', L'['}}) {
      EXPECT_EQ(std::tolower(upper, locale), lower);
    }
  }
  EXPECT_EQ(ToUpper(ProcessLocale(L"fr-FR"), L'é'), L'É');
  EXPECT_EQ(std::tolower(L'É', ProcessLocale(L"de-DE")), L'é');
}

// The C runtime's locale, which the whole process shares, as it was before.
class RuntimeLocaleRestored {
 public:
  // The runtime may overwrite the string it returns at the next setlocale, so the name is copied.
  RuntimeLocaleRestored() : saved_(std::setlocale(LC_ALL, nullptr)) {}
  RuntimeLocaleRestored(const RuntimeLocaleRestored&) = delete;
  RuntimeLocaleRestored& operator=(const RuntimeLocaleRestored&) = delete;
  ~RuntimeLocaleRestored() { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

// Each test has a process of its own, so that this one makes the process locale.
TEST(CharacterAttributes, WithoutMemoryForTheProcessLocaleOnlyTheLettersOfAsciiChangeCase) {
  const RuntimeLocaleRestored restored;
  // Memory is refused for this one call only, since the test's own macros and strings need it too.
  // The outcome is kept in a bool and checked once memory is back.
  refuseObjects = true;
  const bool madeDoWithout = BaseDefaultLocale() == std::locale::classic();
  refuseObjects = false;
  ASSERT_TRUE(madeDoWithout) << "the process locale was made before";

  const std::pair<wchar_t, wchar_t> rules[] = {{L'a', L'A'}, {L'z', L'Z'}, {L'Q', L'Q'},
                                               {L'`', L'`'}, {L'{', L'{'}, {L'é', L'é'},
                                               {L'ä', L'ä'}, {L'ÿ', L'ÿ'}};
  for (const char* runtimeLocale : {"French_France.1252", "German_Germany.1252"}) {
    SCOPED_TRACE(runtimeLocale);
    // Under these locales the runtime itself would raise é, which the next line makes sure of, so
    // a mapping that asked the runtime would fail the table.
    ASSERT_NE(std::setlocale(LC_ALL, runtimeLocale), nullptr);
    ASSERT_EQ(std::towupper(L'é'), L'É');
    for (const auto& [unit, upper] : rules) EXPECT_EQ(CharacterAttributes().ToUpper(unit), upper);
    EXPECT_TRUE(Utf8String(L"abc€") == Utf8String(L"ABC€"));
    EXPECT_FALSE(Utf8String(L"é") == Utf8String(L"É"));
    EXPECT_TRUE(Utf8String(L"ä") != Utf8String(L"Ä"));
    EXPECT_NE(CompareUtf8NoCase("\xC3\xA9", "\xC3\x89"), 0);
    // A locale of the runtime's by name keeps the runtime's own rules.
    EXPECT_EQ(CharacterAttributes("C").ToUpper(L'é'), L'É');
  }
}

// A text is mapped character by character.
TEST(CharacterAttributes, TheProcessLocaleMapsATextAsItMapsEachCharacter) {
  const std::wstring text = L"aZ@[`{éÉiI";
  for (const std::locale& locale : {BaseDefaultLocale(), ProcessLocale(nullptr)}) {
    const auto& facet = std::use_facet<std::ctype<wchar_t>>(locale);
    std::wstring upper = text, lower = text;
    // The facet maps a range and a single character through separate virtual functions, so one
    // could be replaced without the other.
    facet.toupper(upper.data(), upper.data() + upper.size());
    facet.tolower(lower.data(), lower.data() + lower.size());
    for (size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(upper[i], facet.toupper(text[i])) << i;
      EXPECT_EQ(lower[i], facet.tolower(text[i])) << i;
    }
  }
}

// Windows ignores case in comparisons of wide strings by the same mapping, also where a language
// has rules of its own, such as the dotted capital I of Turkish: i and I stay one letter.
TEST(CharacterAttributes, TheProcessLocaleFoldsCaseAsWideStringsCompare) {
  for (const wchar_t* name : {L"tr-TR", L"az-Latn-AZ", L"en-US"}) {
    // Makes sure first that Windows takes the two as equal under this name. A mapping by the rules
    // of Turkish would raise i to the dotted capital and part them.
    ASSERT_EQ(CompareStringEx(name, NORM_IGNORECASE, L"i", 1, L"I", 1, nullptr, nullptr, 0),
              CSTR_EQUAL);
    EXPECT_EQ(ToUpper(ProcessLocale(name), L'i'), L'I') << name;
  }
}

}  // namespace
}  // namespace ky::lum
