#include <cstring>

#include "plugins/util/vxr_1_0_64_plugin/FileInfoContextImpl.h"
#include "plugins/util/vxr_1_0_64_plugin/model/InstanceIds.h"
#include "standins/host/HostModel.h"
#include "tests/Values.h"

namespace DataCache {
namespace {

using testing::ElementsAre;
using Records = LeakCheckedTest;

template <typename Field, typename Record>
Field At(const Record& record, size_t offset) {
  Field field;
  std::memcpy(&field, reinterpret_cast<const char*>(&record) + offset, sizeof field);
  return field;
}

std::wstring Names(const AttributeRecordList& list) {
  std::wstring names;
  for (const NamedValueArray& record : list) names += Exact(record.Name());
  return names;
}

TEST_F(Records, TheirOwnFieldsStartAtOffset24) {
  standins::AttributeDef attribute;
  const RangedValueArray range(&attribute, 5, 7);
  EXPECT_EQ(At<int32_t>(range, 24), 5);
  EXPECT_EQ(At<uint32_t>(range, 28), 7u);
  EXPECT_EQ(At<IZelAttributeDef*>(range, 32), &attribute);

  const NamedValueArray named(L"name", 1, 2);
  EXPECT_EQ(At<uint32_t>(named, 24), 1u);
  EXPECT_EQ(At<uint32_t>(named, 28), 2u);
  EXPECT_STREQ(At<const wchar_t*>(named, 32), L"name");
}

TEST_F(Records, ACopyHasEverythingOrThrows) {
  standins::AttributeDef attribute;
  attribute.baseName = L"base";
  const RangedValueArray range(&attribute, 5, Of({1, 2}));
  RangedValueArray copy;
  EXPECT_THAT([&] { RangedValueArray{copy}; }, ThrowsCode(21));
  copy = range;
  WideString name;
  EXPECT_EQ(std::tuple(copy.Skip(), copy.Count(), Exact(copy.AttributeName(name))),
            std::tuple(4, 2u, L"base"));
  EXPECT_EQ(copy.Values(), Of({1, 2}));

  NamedValueArray named(L"name", 1, 2), other;
  named.Values() = 1.5;
  hostAllocator_.FailNth(1);
  EXPECT_THAT([&] { other = named; }, ThrowsCode(81));
  other = named;
  EXPECT_EQ(std::tuple(other.Field1(), other.Field2(), other.DoubleValue()),
            std::tuple(1u, 2u, 1.5));
}

TEST_F(Records, AListGrowsByDoublingPlusOneAndKeepsItsOrder) {
  AttributeRecordList list;
  std::vector<uint32_t> capacities;
  for (const wchar_t name : std::wstring_view(L"abcdefg")) {
    list.PushBack({WideString(1, name), 0, 0}).Values() = 1;
    capacities.push_back(list.Capacity());
  }
  EXPECT_THAT(capacities, ElementsAre(1, 3, 3, 7, 7, 7, 7));

  hostAllocator_.FailNth(4);
  EXPECT_THAT([&] { list.PushBack(*list.Begin()); }, ThrowsCode(81));
  list.PushBack(*list.Begin());
  EXPECT_EQ(Names(list), L"abcdefga");

  list.Erase(list.EraseAt(list.Begin()) + 1, list.Begin() + 4);
  list = *&list;
  EXPECT_EQ(Names(list), L"bfga");
  EXPECT_EQ(list.Capacity(), 4u);
  EXPECT_THAT([&] { list.Reserve(UINT32_MAX / 56 + 1); },
              ky::lum::ThrowsAt<ky::lum::exception::OutOfRange>("SafeInteger", 163));
}

TEST_F(Records, TheFileContextFillsOnlyItsOwnItem) {
  util::FileInfoContextImpl::FileNames files;
  files.PushBack(L"a.dat");
  files.PushBack(L"a.idx");
  const auto context =
      ky::lum::osdep::Adopt<plugin::IContext>(new util::FileInfoContextImpl(files));
  EXPECT_TRUE(ky::lum::osdep::Query<plugin::IContext>(*context.Get()));

  ValueArray names;
  context->GetNames(names);
  EXPECT_THAT(Texts(names), ElementsAre(L"FILES"));
  NamedValueArray exact(L"FILES", 0, 0), lower(L"files", 0, 0);
  NamedValueArray* const items[] = {&lower, &exact};
  context->GetValues(2, items);
  EXPECT_THAT(Texts(exact), ElementsAre(L"a.dat", L"a.idx"));
  EXPECT_EQ(lower.Count(), 0);
  EXPECT_THAT([&] { context->Unsupported4(); }, ThrowsCode(1));
}

TEST(InstanceIds, AreReadLeniently) {
  using namespace vxr_1_0_64;
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L" 3  12 7", L"3 12"}, {L"3 x", L"3 0"}, {L"42abc -1", L"42 4294967295"}};
  for (const auto& [id, normal] : cases) EXPECT_EQ(Exact(ChannelPosition::Parse(id).Id()), normal);
  EXPECT_THAT([] { ChannelPosition::Parse(L"3 "); }, ThrowsCode(16));
  uint32_t group = 0, channel = 7;
  EXPECT_THAT([&] { ParseInstanceId2(L"3", group, channel); }, ThrowsCode(16));
  EXPECT_EQ(group, 3u);
  EXPECT_EQ(IndexPosition::Parse(L"").index, 0u);
}

}  // namespace
}  // namespace DataCache
