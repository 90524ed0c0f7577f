#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

#include "plugins/util/vxr_1_0_64_plugin/model/IdIndex.h"

namespace vxr_1_0_64 {
namespace {

// Stand-ins for instances: the index only keeps their addresses.
std::array<int, 3> places;
InstElem* const a = reinterpret_cast<InstElem*>(&places[0]);
InstElem* const b = reinterpret_cast<InstElem*>(&places[1]);
InstElem* const c = reinterpret_cast<InstElem*>(&places[2]);

// Every text of up to two units from the ids that the index hashes.
std::vector<std::wstring> ShortPlainTexts() {
  const std::wstring units = L"0123456789 #";
  std::vector<std::wstring> texts{L""};
  for (wchar_t first : units) {
    texts.emplace_back(1, first);
    for (wchar_t second : units) texts.push_back({first, second});
  }
  return texts;
}

TEST(IdIndex, HashesOnlyTextsThatTheLocaleTellsApartByEveryUnit) {
  const std::vector<std::wstring> texts = ShortPlainTexts();
  for (const std::wstring& x : texts) {
    for (const std::wstring& y : texts) {
      ASSERT_EQ(ky::lum::CollateNoCase(x, y) == 0, x == y) << '"' << x << "\" \"" << y << '"';
    }
  }
}

TEST(IdIndex, FindsWhatTheLocaleTakesForTheSameId) {
  IdIndex index;
  index.Assign(L"3 12", a);
  index.Assign(L"Abc", b);
  index.Assign(L"4\u00AD5", c);  // the locale overlooks a soft hyphen

  EXPECT_EQ(index.Find(L"3 12"), a);
  EXPECT_EQ(index.Find(L"3\u00AD 12"), a);
  EXPECT_EQ(index.Find(L"aBC"), b);
  EXPECT_EQ(index.Find(L"45"), c);
  for (const wchar_t* other : {L"3  12", L" 3 12", L"03 12", L"312", L"", L"4 5", L"Ab"}) {
    EXPECT_EQ(index.Find(other), nullptr) << '"' << other << '"';
  }

  // The same id again, in any spelling, takes the new instance in the place of the old.
  index.Assign(L"3\u00AD 12", c);
  index.Assign(L"ABC", a);
  index.Assign(L"45", b);
  EXPECT_EQ(index.Find(L"3 12"), c);
  EXPECT_EQ(index.Find(L"abc"), a);
  EXPECT_EQ(index.Find(L"4\u00AD5"), b);
}

TEST(IdIndex, KeepsEveryIdAsItGrows) {
  IdIndex index;
  InstElem* const instances[] = {a, b, c};
  for (uint32_t i = 0; i < 5000; ++i) {
    index.Assign(WideString(std::to_wstring(i / 100) + L' ' + std::to_wstring(i % 100)),
                 instances[i % 3]);
    index.Assign(WideString(L'#' + std::to_wstring(i)), instances[(i + 1) % 3]);
  }
  for (uint32_t i = 0; i < 5000; ++i) {
    ASSERT_EQ(index.Find(WideString(std::to_wstring(i / 100) + L' ' + std::to_wstring(i % 100))),
              instances[i % 3]);
    ASSERT_EQ(index.Find(WideString(L'#' + std::to_wstring(i))), instances[(i + 1) % 3]);
  }
  EXPECT_EQ(index.Find(L"50 0"), nullptr);
  EXPECT_EQ(index.Find(L"#5000"), nullptr);
}

}  // namespace
}  // namespace vxr_1_0_64
