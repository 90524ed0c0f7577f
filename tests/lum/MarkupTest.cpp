/*
 * Checks a scanner that walks the top-level elements of a markup text or finds one by name, and a
 * tokenizer that splits text at delimiter characters. Both signal the end by their return value,
 * false or null, which ends the loops here.
 */
#include <map>
#include <vector>

#include "lum/ElementScanner.h"
#include "lum/TextTokenizer.h"
#include "tests/Matchers.h"

namespace ky::lum {
namespace {

using Texts = std::vector<std::wstring>;

TEST(ElementScanner, WalksTheCompleteTopLevelElements) {
  // An end tag has to match its start tag exactly, in case too and without a space; otherwise the
  // walk ends, even if more elements follow. A slash does not close an element, so the self-closed
  // a runs on to the next end tag of that name. Trimming takes spaces and tabs but stops at a
  // newline.
  const struct {
    const wchar_t* text;
    bool trim;
    Texts found;
  } cases[] = {
      {L"", false, {}},
      {L"junk<a>x</a> <b k='v'>y</b><", false, {L"a=x", L"b=y"}},
      {L"<a><b>y</b></a>", false, {L"a=<b>y</b>"}},
      {L"<a>  </a>", false, {L"a=  "}},
      {L"<a>  </a><b>\t\n x \n </b>", true, {L"a=", L"b=\n x \n"}},
      {L"<a>x</A><b>y</b>", false, {}},
      {L"<a>x</a ><b>y</b>", false, {}},
      {L"<?xml v?><a>x</a>", false, {}},
      {L"<e/><a>x</a>", false, {}},
      {L"<a /><a>x</a>", false, {L"a=<a>x"}},
  };
  for (const auto& c : cases) {
    ElementScanner scanner(c.text, c.trim);
    Texts found;
    while (scanner.NextElement())
      found.push_back(Exact(scanner.TagName() + L"=" + scanner.Content()));
    EXPECT_EQ(found, c.found) << c.text;
    EXPECT_FALSE(scanner.NextElement());
  }
}

TEST(ElementScanner, ParsesAttributes) {
  using Map = std::map<std::wstring, std::wstring>;
  // A tab or space separates the element's name from its attributes, but after a newline none are
  // found. Names that differ only in case are one attribute, with the first spelling and the last
  // value.
  const std::pair<const wchar_t*, Map> cases[] = {
      {L"<e></e>", {}},
      {L"<e\na='1'></e>", {}},
      {L"<e\ta='1'></e>", {{L"a", L"1"}}},
      {L"<e a=\"yes\"\tb = c></e>", {{L"a", L"yes"}, {L"b", L"c"}}},
      {L"<e a=\"x  y\" b='p\tq'></e>", {{L"a", L"x  y"}, {L"b", L"p q"}}},
      {L"<e a=\" x\" b=\"open end></e>", {{L"a", L" x"}, {L"b", L"open end"}}},
      {L"<e a=1 A=2 bare></e>", {{L"a", L"2"}, {L"bare", L""}}},
  };
  for (const auto& [text, expected] : cases) {
    WideString content;
    ElementScanner::Attributes attributes;
    ASSERT_TRUE(ElementScanner(text, false).FindChildWithAttributes(L"e", content, attributes));
    Map actual;
    for (const auto& [name, value] : attributes) actual[Exact(name)] = Exact(value);
    EXPECT_EQ(actual, expected) << text;
  }
}

TEST(ElementScanner, FindChildSearchesFromTheStartAndTellsCaseApart) {
  ElementScanner scanner(L"<A k=\"v\">1</A><b>2</b><A>3</A>", false);
  ASSERT_TRUE(scanner.NextElement());
  WideString content, attributes;
  EXPECT_TRUE(scanner.FindChild(L"A", content, attributes));
  // A failed search leaves both outputs as the last success set them.
  EXPECT_FALSE(scanner.FindChild(L"a", content, attributes));
  EXPECT_EQ(Exact(content), L"1");
  EXPECT_EQ(Exact(attributes), L"k=\"v\"");
  ASSERT_TRUE(scanner.NextElement());
  EXPECT_EQ(Exact(scanner.TagName()), L"b");
}

TEST(TextTokenizer, ConsumesOneDelimiterWithEachToken) {
  const struct {
    const wchar_t *text, *skip, *stop;
    Texts tokens;
  } cases[] = {
      {L"a==b", L" \t", L"=", {L"a", L"", L"b"}},
      {L"  3  12 ", L" ", L" ", {L"3", L"12"}},
      {L"   ", L" ", L"=", {}},
      {L"1XX2", L"x", L"X", {L"1"}},
  };
  for (const auto& c : cases) {
    // An empty token, as between the two equal signs of a==b, is still a non-null pointer, so only
    // the real end stops the loop.
    TextTokenizer tokenizer(c.text);
    Texts tokens;
    while (const auto* token = tokenizer.NextToken(c.skip, c.stop)) tokens.push_back(Exact(*token));
    EXPECT_EQ(tokens, c.tokens) << c.text;
  }
}

}  // namespace
}  // namespace ky::lum
