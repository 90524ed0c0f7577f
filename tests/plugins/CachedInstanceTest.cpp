#include "plugins/util/vxr_1_0_64_plugin/elements/vxr_channel.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Attributes.h"
#include "tests/plugins/WritableDriver.h"

namespace standins {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using CachedInstance = WritableTest;

vxr_1_0_64::InstElem& Instance(const Handle& handle) {
  return vxr_1_0_64::InstanceFromHandle(*handle.Get());
}

TEST_F(CachedInstance, ANewOneHasATemporaryKeyAndItsInitialValues) {
  Open();
  AttributeIterator initial;
  initial.records.emplace_back(driver_.Entity(L"vxr_channel").FindAttribute(L"name"), 1,
                               OfTexts({L"new"}));
  initial.properties.PushBack({L"a", 0, 0}).Values() = 1;
  driver_.Create(L"submatrix");
  const Handle channel = driver_.Create(L"vxr_channel", &initial);

  EXPECT_EQ(driver_.Key(channel), L"<vxr_channel>#2</vxr_channel>");
  EXPECT_TRUE(driver_.FindByKey(L"<any>#2</any>")->IsSameAs(*channel.Get()));
  EXPECT_TRUE(driver_.List(L"vxr_channel").at(1)->IsSameAs(*channel.Get()));
  EXPECT_EQ(driver_.Text(channel, L"name"), L"new");
  EXPECT_EQ(Customs(channel), L"a=1 ");
  EXPECT_EQ(driver_.Count(channel, L"datatype"), 0u);
  EXPECT_THAT(source_.groups[0].channels[0].properties, IsEmpty());
}

TEST_F(CachedInstance, OneWhoseInitialValuesFailIsNotMade) {
  Open();
  IZelAttributeDef* name = driver_.Entity(L"vxr_channel").FindAttribute(L"name");
  AttributeIterator initial;
  initial.records.emplace_back(name, 1, OfTexts({L"new"}));
  initial.records.emplace_back(name, 3, OfTexts({L"past the end"}));
  EXPECT_THAT([&] { driver_.Create(L"vxr_channel", &initial); }, ThrowsCode(14));
  EXPECT_EQ(driver_.List(L"vxr_channel").size(), 1u);
  EXPECT_EQ(driver_.Key(driver_.Create(L"vxr_channel")), L"<vxr_channel>#1</vxr_channel>");
}

TEST_F(CachedInstance, ValuesAreOverwrittenExtendedAndTruncated) {
  Open();
  const Handle sequence = driver_.Create(L"long_sequence");
  EXPECT_THAT([&] { driver_.Write(sequence, L"values", Of({1}), 2); }, ThrowsCode(14));
  driver_.Write(sequence, L"values", Of({1, 2, 3}));
  driver_.Write(sequence, L"values", Of({9, 9}), 3);
  EXPECT_THAT([&] { driver_.Write(sequence, L"values", Of({1.0})); }, ThrowsCode(23));
  EXPECT_EQ(driver_.Read(sequence, L"values", 2, UINT32_MAX), Of({2, 9, 9}));
  EXPECT_EQ(driver_.Read(sequence, L"values", 5).Count(), 0);
  EXPECT_THAT([&] { driver_.Read(sequence, L"values", 6); }, ThrowsCode(14));

  Truncate(sequence, L"values", 9);
  EXPECT_THAT([&] { Truncate(sequence, L"values", -1); }, ThrowsCode(14));
  EXPECT_EQ(driver_.Count(sequence, L"values"), 4u);
  Truncate(sequence, L"values", 1);
  EXPECT_EQ(driver_.Read(sequence, L"values"), Of({1}));
}

TEST_F(CachedInstance, HoldsOneReferenceOnEachCachedHandle) {
  Open();
  const Handle group = driver_.Create(L"vxr_channelgroup"), a = Root(), b = Root();
  const auto references = [&] { return std::pair(References(a) - 1, References(b) - 1); };
  driver_.Relate(group, L"channels", {a, nullptr, a, a});
  driver_.Relate(group, L"channels", {b, b}, 2);
  EXPECT_EQ(references(), std::pair(2ul, 2ul));
  EXPECT_THAT([&] { driver_.Relate(group, L"channels", {b}, 6); }, ThrowsCode(14));
  EXPECT_EQ(driver_.Related(group, L"channels").size(), 4u);
  Truncate(group, L"channels", 2);
  EXPECT_EQ(references(), std::pair(1ul, 1ul));
  driver_.Close();
  EXPECT_EQ(references(), std::pair(0ul, 0ul));
}

TEST_F(CachedInstance, CustomPropertiesGoByNameIgnoringCase) {
  Open();
  const Handle channel = driver_.Create(L"vxr_channel");
  SetCustom(channel, L"unit", 1);
  SetCustom(channel, L"b", 2);
  SetCustom(channel, L"Unit", 3);
  driver_->SetCustomProperties(*channel.Get(), {});
  EXPECT_EQ(Customs(channel), L"Unit=3 b=2 ");
  driver_->DeleteCustomProperty(*channel.Get(), L"UNIT");
  EXPECT_EQ(Customs(channel), L"b=2 ");
  EXPECT_THAT([&] { driver_->DeleteCustomProperty(*channel.Get(), L"x"); },
              ThrowsText(35,
                         L"VyInstElemCache(256): ERROR(35): Custom property with name 'x' does "
                         L"not exist and cannot be deleted!"));

  // A list is kept as it is given; a name set or deleted afterwards keeps none of its spellings.
  AttributeRecordList list;
  list.PushBack({L"Unit", 0, 0}).Values() = 1;
  list.PushBack({L"b", 0, 0}).Values() = 2;
  list.PushBack({L"unit", 0, 0}).Values() = 3;
  driver_->SetCustomProperties(*channel.Get(), list);
  EXPECT_EQ(Customs(channel), L"Unit=1 b=2 unit=3 ");
  SetCustom(channel, L"UNIT", 4);
  EXPECT_EQ(Customs(channel), L"UNIT=4 b=2 ");
  driver_->SetCustomProperties(*channel.Get(), list);
  driver_->DeleteCustomProperty(*channel.Get(), L"uNIT");
  EXPECT_EQ(Customs(channel), L"b=2 ");
}

TEST_F(CachedInstance, ALoadedOneWritesStraightThrough) {
  driver_.model.settings.modelOption = Of({2.5});
  driver_.Entity(L"submatrix").Add(L"rows", DataType::Int32).baseName = L"number_of_rows";
  Open();
  EXPECT_EQ(source_.modelOption, 2.5);
  EXPECT_EQ(driver_->Supports(2), 1u);

  MemoryChannel& kept = source_.groups[0].channels[0];
  const Handle channel = driver_.Find(L"vxr_channel", L"0 0");
  driver_.Write(channel, L"minimum", Of({1.0, 2.0}));
  driver_.Write(channel, L"minimum", Of({8.0, 9.0}), 2);
  SetCustom(channel, L"a", 1);
  driver_.Write(driver_.Sequence(channel), L"values", Of({7.0}), 4);
  driver_.Write(driver_.Column(channel), L"flags", Of<int16_t>({15}));
  EXPECT_EQ(kept.properties[L"minimum"], Of({1.0, 8.0, 9.0}));
  EXPECT_EQ(driver_.Read(channel, L"minimum", 2, 1), Of({8.0}));
  driver_.Write(channel, L"minimum", Of({4.0}));
  EXPECT_EQ(kept.properties[L"minimum"], Of({4.0}));
  EXPECT_EQ(kept.customProperties[L"a"], Of({1}));
  EXPECT_EQ(kept.values, Of({1.0, 2.0, 3.0, 7.0}));
  EXPECT_EQ(kept.flags, Of<int16_t>({15}));

  const Handle submatrix = driver_.Find(L"submatrix", L"0 0");
  driver_.Write(submatrix, L"rows", Of({4}));
  driver_.Write(submatrix, L"rows", Of({5, 6}));
  driver_.Write(submatrix, L"rows", Of({7}), 2);
  source_.beforeWrite = [](std::string_view) { throw cErrCodeVy::Failed; };
  driver_.Write(submatrix, L"rows", Of({8}));
  EXPECT_EQ(kept.modelAttributes[L"number_of_rows"], Of({4}));
}

TEST_F(CachedInstance, AStructuralWriteCopiesAllAttributesOrNone) {
  source_.groups[0].properties[L"description"] = L"text";
  source_.groups[0].customProperties[L"a"] = 1;
  driver_.Entity(L"vxr_channelgroup").Add(L"Channels", DataType::Id);
  Open();
  const Handle group = OldGroup(), channel = driver_.Create(L"vxr_channel");
  driver_.Relate(group, L"Channels", {channel});
  source_.groups[0].name = L"still read from the source";
  EXPECT_EQ(driver_.Text(group, L"name"), L"still read from the source");
  source_.groups[0].name = L"old";

  const RangedValueArray record(driver_.Attribute(group, L"channels"), 2,
                                Of<IUnknown*>({channel.Get()}));
  hostAllocator_.FailNth(4);
  EXPECT_THAT([&] { driver_->SetValues(*group.Get(), record); }, ThrowsCode(81));
  EXPECT_EQ(driver_.Text(group, L"description"), L"text");
  EXPECT_EQ(Customs(group), L"a=1 ");

  driver_->SetValues(*group.Get(), record);
  source_.groups[0].name = L"renamed";
  source_.groups[0].customProperties.clear();
  EXPECT_EQ(driver_.Text(group, L"name"), L"old");
  EXPECT_EQ(driver_.Count(group, L"channels"), 2u);
  EXPECT_EQ(Customs(group), L"a=1 ");
  NamedValueArray property(L"A", 0, 0);
  driver_->GetCustomProperty(*group.Get(), property);
  EXPECT_EQ(property.Int32Value(), 1);

  source_.customProperties[L"b"] = 2;
  Append(Root(), L"channelgroups", driver_.Create(L"vxr_channelgroup"));
  source_.customProperties.clear();
  EXPECT_EQ(Customs(Root()), L"b=2 ");
}

// Wherever the copy fails, the group is as it was: it reads from its source and holds no buffer, no
// block and no reference more. A second try copies what the source has by then. Where only the
// written record fails, the group keeps its copy, and a second try adds the record to it.
TEST_F(CachedInstance, AStructuralWriteThatFailsLeavesNothingBehind) {
  const std::function<void(size_t)> faults[] = {
      [this](size_t n) { hostAllocator_.FailNth(n); },
      [this](size_t n) { spy_.FailNth(n, 2); },
  };
  int recordFailures = 0;
  for (const auto& fail : faults) {
    for (size_t n = 1;; ++n) {
      SCOPED_TRACE("fault " + std::to_string(&fail - faults) + ", call " + std::to_string(n));
      ASSERT_LT(n, 100u);
      WritableDriver writable;
      MemoryGroup& old = writable.source_.groups[0];
      old.properties[L"description"] = L"text";
      old.customProperties[L"a"] = 1;
      writable.Open();
      HostDriver& driver = writable.driver_;
      driver->LoadAll();  // what an entity loads stays, and is not counted here
      const Handle group = writable.OldGroup(), channel = driver.Create(L"vxr_channel");
      const RangedValueArray record(driver.Attribute(group, L"channels"), 2,
                                    Of<IUnknown*>({channel.Get()}));
      const size_t buffers = hostAllocator_.LiveBuffers(), blocks = spy_.LiveBlocks();
      const ULONG handles = driver.Entity(L"vxr_channel").References();
      const ULONG references = References(channel);

      fail(n);
      bool failed = false;
      try {
        driver->SetValues(*group.Get(), record);
      } catch (cErrCodeVy code) {
        EXPECT_EQ(code, cErrCodeVy{81});
        failed = true;
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      fail(0);
      if (!failed) {
        EXPECT_GT(n, 1u);
        EXPECT_EQ(writable.Customs(group), L"a=1 ");
        break;
      }

      EXPECT_EQ(driver.Count(group, L"channels"), 1u);
      old.name = L"renamed";
      const bool copied = driver.Text(group, L"name") == L"old";
      if (!copied) {
        EXPECT_EQ(hostAllocator_.LiveBuffers(), buffers);
        EXPECT_EQ(spy_.LiveBlocks(), blocks);
        EXPECT_EQ(driver.Entity(L"vxr_channel").References(), handles);
        EXPECT_EQ(References(channel), references);
      }
      old.properties.clear();
      old.customProperties.clear();
      if (copied) {
        ++recordFailures;
        EXPECT_EQ(driver.Text(group, L"description"), L"text");
        EXPECT_EQ(writable.Customs(group), L"a=1 ");
        driver->SetValues(*group.Get(), record);
        EXPECT_EQ(driver.Count(group, L"channels"), 2u);
        continue;
      }
      driver->SetValues(*group.Get(), record);
      EXPECT_EQ(driver.Text(group, L"name"), L"renamed");
      EXPECT_EQ(driver.Count(group, L"description"), 0u);
      EXPECT_EQ(writable.Customs(group), L"");
      EXPECT_EQ(driver.Count(group, L"channels"), 2u);
    }
  }
  EXPECT_GT(recordFailures, 0);
}

// The data source cannot delete a property, so only one that the host set while caching can go.
TEST_F(CachedInstance, OnlyWhatTheHostSetCanBeDeleted) {
  source_.groups[0].customProperties[L"a"] = 1;
  Open();
  const Handle group = OldGroup();
  const auto deleting = [&](const wchar_t* name) {
    return [=, this] { driver_->DeleteCustomProperty(*group.Get(), name); };
  };
  EXPECT_THAT(deleting(L"a"), ThrowsCode(1));
  AddChannel(group, L"new");
  EXPECT_THAT(deleting(L"A"), ThrowsCode(1));
  SetCustom(group, L"b", 2);
  SetCustom(group, L"a", 3);
  EXPECT_THAT(deleting(L"a"), ThrowsCode(1));
  EXPECT_EQ(Customs(group), L"b=2 a=3 ");
  deleting(L"B")();
  EXPECT_THAT(deleting(L"b"),
              ThrowsText(35,
                         L"VyInstElemCache(256): ERROR(35): Custom property with name 'b' does "
                         L"not exist and cannot be deleted!"));
  EXPECT_EQ(Customs(group), L"a=3 ");

  driver_->Save();
  EXPECT_EQ(source_.groups[0].customProperties,
            (std::map<std::wstring, ValueArray>{{L"a", Of({3})}}));
  EXPECT_EQ(Customs(group), L"a=3 ");
}

// Once the copy is there, the instance caches, also when the written record itself fails.
TEST_F(CachedInstance, ARelationThatFailsStillStartsTheCaching) {
  Open();
  const Handle group = OldGroup(), channel = driver_.Create(L"vxr_channel");
  EXPECT_THAT([&] { driver_.Relate(group, L"channels", {channel}, 5); }, ThrowsCode(14));
  EXPECT_EQ(driver_.Count(group, L"channels"), 1u);
  driver_.Write(group, L"description", OfTexts({L"later"}));
  EXPECT_EQ(source_.groups[0].properties.count(L"description"), 0u);
  EXPECT_EQ(driver_.Text(group, L"description"), L"later");
  driver_->Save();
  EXPECT_EQ(source_.groups[0].properties[L"description"], OfTexts({L"later"}));
  EXPECT_EQ(source_.groups[0].channels.size(), 1u);
}

TEST_F(CachedInstance, AnInvalidOneComesBackUnderAnIdButCannotCacheAgain) {
  Open();
  const Handle group = CreateNamed(L"vxr_channelgroup", L"new");
  Instance(group).Commit(L"");
  ValueRequest nothing;
  EXPECT_FALSE(driver_->IsValid(*group.Get()));
  const std::function<void()> calls[] = {
      [&] { driver_.Read(group, L"name"); },
      [&] { driver_.Count(group, L"name"); },
      [&] { driver_.Write(group, L"name", OfTexts({L"x"})); },
      [&] { Truncate(group, L"name", 0); },
      [&] { driver_->GetRequestedValues(*group.Get(), nothing); },
  };
  for (const auto& call : calls) EXPECT_THAT(call, ThrowsCode(16)) << "call " << &call - calls;
  SetCustom(group, L"a", 1);

  Instance(group).Commit(L"0");
  EXPECT_EQ(driver_.Text(group, L"name"), L"old");
  EXPECT_THAT([&] { driver_.Relate(group, L"channels", {}); }, ThrowsCode(16));
  EXPECT_FALSE(driver_->IsValid(*group.Get()));
}

TEST_F(CachedInstance, AnInstanceWhoseGroupIsNotThereFails) {
  Open();
  const Handle channel = driver_.Create(L"vxr_channel"),
               group = driver_.Create(L"vxr_channelgroup");
  EXPECT_THAT([&] { Instance(channel).Commit(L"7"); }, ThrowsCode(16));
  Instance(channel).Commit(L"7 0");
  Instance(group).Commit(L"7");
  EXPECT_EQ(driver_.Count(channel, L"group"), 1u);
  EXPECT_THAT([&] { driver_.Read(channel, L"group"); }, ThrowsCode(14));
  EXPECT_THAT([&] { driver_.Count(group, L"root"); }, ThrowsCode(14));

  source_.AddGroup(L"behind the model's back");
  EXPECT_THAT([&] { driver_.Read(Root(), L"channelgroups"); }, ThrowsCode(34));
}

TEST_F(CachedInstance, TakesRecordsFromASourceAndIsReadByName) {
  using namespace vxr_1_0_64;
  Open();
  const Handle channel = driver_.Create(L"vxr_channel");
  struct OneRecord final : RecordSource {
    const RangedValueArray* Next() override { return std::exchange(record, nullptr); }
    const RangedValueArray* record = nullptr;
  } records;
  const RangedValueArray record(driver_.Attribute(channel, L"name"), 1, OfTexts({L"new"}));
  records.record = &record;
  auto& instance = dynamic_cast<InstElemCache<I_vxr_channel, AttributeCache>&>(Instance(channel));
  instance.SetAttributesFromIterator(records);

  ValueVector values;
  GetAttributeValues(instance, L"name", values);
  EXPECT_THAT(Texts(values), ElementsAre(L"new"));
  GetAttributeValues(instance, L"undefined", values);
  EXPECT_EQ(values.Count(), 0);
  EXPECT_TRUE(instance.GetEntity().Contains(instance));
  EXPECT_FALSE(instance.GetEntity().Contains(Instance(Root())));

  RangedValueArray page(nullptr, 2, 9);
  InstancesToHandles(instance.GetEntity().List(), page);
  EXPECT_THAT(HandlesToInstances(page.Span<IUnknown*>()), ElementsAre(&instance));
  page.ReleaseAll();
}

TEST_F(CachedInstance, RegisterComments) {
  MemoryComment note;
  note.name = L"note", note.description = L"text", note.index = 7;
  source_.comments = {note, std::nullopt};
  Open();
  const std::vector<Handle> comments = driver_.Related(Root(), L"registercomments");
  ASSERT_EQ(comments.size(), 2u);
  driver_.Write(comments[0], L"name", OfTexts({L"ignored"}));
  EXPECT_EQ(driver_.Text(comments[0], L"name"), L"note");
  EXPECT_EQ(driver_.Text(comments[0], L"description"), L"text");
  EXPECT_EQ(driver_.Read(comments[0], L"index"), Of({7}));
  EXPECT_TRUE(driver_.Related(comments[0], L"root").at(0)->IsSameAs(*Root().Get()));
  EXPECT_EQ(driver_.Count(comments[0], L"index"), 1u);
  EXPECT_THAT([&] { Truncate(comments[0], L"name", 0); }, ThrowsCode(1));
  EXPECT_EQ(driver_.Count(comments[1], L"name"), 0u);
  EXPECT_THAT(driver_.Related(comments[1], L"root"), IsEmpty());

  const Handle created = CreateNamed(L"registercomment", L"new");
  Instance(created).Commit(L"0");
  EXPECT_EQ(driver_.Text(created, L"name"), L"note");
}

}  // namespace
}  // namespace standins
