#include "lum/TextUtilities.h"

#include "tests/Matchers.h"

namespace ky::lum {
namespace {

TEST(TextUtilities, ReplacingNeverSearchesWhatItPutIn) {
  EXPECT_EQ(Exact(ReplaceAll(L"aaa", L"a", L"aa")), L"aaaaaa");
  EXPECT_EQ(Exact(ReplaceAll(L"aabb", L"ab", L"")), L"ab");
  EXPECT_EQ(Exact(ReplaceAll(L"abc", L"", L"x")), L"abc");
  EXPECT_EQ(Exact(DecodeEntities(L"&lt;&gt;&apos;&quot;&amp;lt;&#38;")), L"<>'\"&lt;&#38;");
}

TEST(TextUtilities, Trim) {
  EXPECT_EQ(Exact(Trim(L" \ta b\t", L"\t ")), L"a b");
  EXPECT_EQ(Exact(Trim(L"   ", L" ")), L"");
  EXPECT_EQ(Exact(Trim(L"", L" ")), L"");
}

TEST(TextUtilities, SplitPath) {
  const std::tuple<const wchar_t*, const wchar_t*, bool> cases[] = {
      {L"C:\\dir/sub\\file.name.txt", L"C:|\\dir/sub\\|file.name|.txt", true},
      {L"dir.old\\file", L"|dir.old\\|file|", false},
      {L"C:file", L"C:||file|", false},
      {L"C:\\dir/", L"C:|\\dir/||", false},
      {L".profile", L"|||.profile", false},
      {L"d\\.profile", L"|d\\||.profile", false},
      {L"d\\a.b:c", L"d\\a.b:||a.b:c|", false},
      {L"", L"|||", false},
  };
  for (const auto& [path, parts, complete] : cases) {
    WideString drive(L"?"), directory(L"?"), name(L"?"), extension(L"?");
    EXPECT_EQ(SplitPath(path, drive, directory, name, extension), complete) << path;
    EXPECT_EQ(Exact(drive + L'|' + directory + L'|' + name + L'|' + extension), parts);
  }
}

}  // namespace
}  // namespace ky::lum
