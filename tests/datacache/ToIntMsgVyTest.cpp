/*
 * Checks an error message object: how it joins source name, line, code and words into one text,
 * and how assigning, clearing and copying treat code and text.
 */
#include "tests/Values.h"

namespace DataCache {
namespace {

TEST(ToIntMsgVy, ThePrefixNamesTheSourceWithoutDirectoryAndExtension) {
  // Both kinds of slash end a directory, and just the last extension goes, so main.x.cpp leaves
  // main.x. The dot in b.d belongs to a directory and cuts nothing.
  const std::pair<const char*, std::wstring> cases[] = {
      {"a/b\\main.x.cpp", L"main.x"}, {"a\\b.d/main", L"main"}, {"main", L"main"}, {"dir/", L""},
      {"dir/.hidden", L""},           {nullptr, L""},
  };
  for (const auto& [path, name] : cases) {
    ToIntMsgVy message(cErrCodeVy::Failed, L"old");
    message.Init(path, -7, cErrCodeVy{INT32_MIN});
    EXPECT_EQ(Exact(message.Text()), name + L"(-7): ERROR(-2147483648): ");
    EXPECT_TRUE(message == cErrCodeVy{INT32_MIN} && cErrCodeVy::Failed != message);
  }
}

TEST(ToIntMsgVy, RaiseAppendsEveryKindOfWord) {
  const auto raise = [] {
    // The 8-bit integers must come out as the numbers -1 and 255, not as characters. The two null
    // strings at the end add nothing.
    Raise({"Unit", 12}, cErrCodeVy::OutOfRange, int8_t{-1}, " ", uint8_t{255}, L" ", 4000000000u,
          WideString(L" "), -5L, " ", INT64_MIN, " ", UINT64_MAX, " ", 0.5f, " ", 1e20,
          static_cast<const char*>(nullptr), static_cast<const wchar_t*>(nullptr));
  };
  EXPECT_THAT(raise, ThrowsText(14,
                                L"Unit(12): ERROR(14): -1 255 4000000000 -5 -9223372036854775808 "
                                L"18446744073709551615 0.5 1e+20"));
}

TEST(ToIntMsgVy, ANewCodeKeepsTheText) {
  ToIntMsgVy message(cErrCodeVy::Failed, L"text");
  EXPECT_EQ(Exact(message.AssignCode(cErrCodeVy::NoData).Text()), L"text");
  EXPECT_EQ(message.Code(), cErrCodeVy::NoData);
  message.Clear();
  EXPECT_TRUE(message == cErrCodeVy::Ok && message.Text().empty());
}

TEST(ToIntMsgVy, AssignmentCopiesEmbeddedNulsAndSurvivesItself) {
  // The explicit length 3 carries the text past its embedded nul.
  const ToIntMsgVy source(cErrCodeVy::NoData, WideString(L"a\0b", 3));
  ToIntMsgVy message;
  message = source;
  auto& self = message;
  message = self;
  EXPECT_EQ(message.Code(), cErrCodeVy::NoData);
  EXPECT_EQ(Exact(message.Text()), std::wstring(L"a\0b", 3));
}

}  // namespace
}  // namespace DataCache
