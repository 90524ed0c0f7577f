#include <cfloat>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "plugins/util/vxr_1_0_64_plugin/GenerateValues.h"
#include "tests/plugins/WritableDriver.h"

namespace standins {
namespace {

class Save : public WritableTest {
 protected:
  NewChannel AddColumn(const wchar_t* representation, const ValueArray& parameters, int32_t rows) {
    const NewChannel made = AddChannel(OldGroup(), L"column");
    driver_.Write(made.column, L"sequence_representation", OfTexts({representation}));
    driver_.Write(made.column, L"generation_parameters", parameters);
    driver_.Write(made.submatrix, L"number_of_rows", Of({rows}));
    return made;
  }

  const ValueArray& Saved(size_t channel) { return source_.groups[0].channels.at(channel).values; }
  auto Saving() {
    return [this] { driver_->Save(); };
  }

  // The host adds a channel to the old group and sets h1 = 1 and h2 = 2 on the group; the source
  // refuses h2, and only that, in the save that follows.
  void SaveRefusingTheSecondCustomProperty() {
    Open();
    AddChannel(OldGroup(), L"new");
    SetCustom(OldGroup(), L"h1", 1);
    SetCustom(OldGroup(), L"h2", 2);
    source_.beforeWrite = [this](std::string_view call) {
      if (call == "SetCustomProperty" && ++customWrites_ == 2) throw cErrCodeVy::WriteFailed;
    };
    EXPECT_THAT(Saving(), ThrowsCode(69));
    EXPECT_EQ(source_.groups[0].customProperties,
              (std::map<std::wstring, ValueArray>{{L"h1", Of({1})}}));
  }

  int customWrites_ = 0;
};

TEST_F(Save, NewInstancesReachTheSourceAndThenReadFromIt) {
  Open();
  const Handle group = AddGroup(L"new");
  SetCustom(group, L"a", 1);
  const NewChannel text = AddChannel(group, L"text", DataType::String);
  driver_.Write(text.sequence, L"values", OfTexts({L"x", L"y"}));
  const NewChannel speed = AddChannel(group, L"speed", DataType::Int16);
  driver_.Write(speed.channel, L"unit_string", OfTexts({L"m/s"}));
  driver_.Write(speed.sequence, L"values", Of<int16_t>({4, 5}));
  driver_.Write(speed.column, L"flags", Of<int16_t>({15, 0}));
  driver_.Write(speed.submatrix, L"number_of_rows", Of({2}));
  const std::wstring temporaryKey = driver_.Key(speed.sequence);
  driver_.Create(L"vxr_channel");  // in no group, so never saved
  driver_->Save();

  EXPECT_EQ(source_.saves, 1);
  ASSERT_EQ(source_.groups.size(), 2u);
  MemoryGroup& savedGroup = source_.groups[1];
  EXPECT_EQ(savedGroup.name, L"new");
  ASSERT_EQ(savedGroup.channels.size(), 2u);
  EXPECT_EQ(savedGroup.channels[0].values, OfTexts({L"x", L"y"}));
  MemoryChannel& saved = savedGroup.channels[1];
  EXPECT_EQ(saved.type, DataType::Int16);
  EXPECT_EQ(saved.flags, Of<int16_t>({15, 0}));
  EXPECT_EQ(saved.modelAttributes[L"number_of_rows"], Of({2}));
  EXPECT_EQ(Saved(0), Of({1.0, 2.0, 3.0}));

  saved.values = Of<int16_t>({6});
  EXPECT_EQ(driver_.Key(Root()), L"<vxr_root>0</vxr_root>");
  EXPECT_EQ(driver_.Key(speed.sequence), L"<short_sequence>1 1</short_sequence>");
  EXPECT_EQ(driver_.Read(driver_.FindByKey(temporaryKey), L"values"), Of<int16_t>({6}));
  const Handle channel =
      driver_.Related(driver_.Related(Root(), L"channelgroups").at(1), L"channels").at(1);
  EXPECT_TRUE(driver_.Sequence(channel)->IsSameAs(*speed.sequence.Get()));
  EXPECT_EQ(driver_.Text(channel, L"unit_string"), L"m/s");
  EXPECT_EQ(Customs(group), L"a=1 ");

  driver_->Save();
  EXPECT_EQ(saved.writes.size(), 1u);
}

// While a group or the root caches, the host sees the custom properties that the source holds, in
// the host's types, but only what the host sets goes back: the rest stays as the source holds it.
TEST_F(Save, CustomPropertiesAreWrittenOnlyWhereTheHostSetThem) {
  MemoryGroup& old = source_.groups[0];
  old.customProperties[L"count"] = Of<int64_t>({7, 9});
  old.customProperties[L"big"] = Of({4'000'000'000u});
  old.customProperties[L"odd"] = Of<int64_t>({(int64_t{1} << 53) + 1});
  old.customProperties[L"array"] = Of({1u, 2u, 3u});
  old.customProperties[L"text"] = OfTexts({L"x"});
  source_.customProperties[L"u64"] = Of<uint64_t>({12'345'678'901'234'567});
  old.properties[L"description"] = OfTexts({L"of the group"});
  source_.properties[L"datetime"] = Of({TimeValue("20000101123456789012345")});
  const auto groupHeld = old.customProperties, rootHeld = source_.customProperties;
  const auto groupFixed = old.properties, rootFixed = source_.properties;
  int written = 0;
  source_.beforeWrite = [&](std::string_view call) { written += call == "SetCustomProperty"; };
  Open();
  const auto groupSeen = Properties(OldGroup()), rootSeen = Properties(Root());

  AddChannel(OldGroup(), L"new");
  AddGroup(L"added");
  EXPECT_EQ(Properties(OldGroup()), groupSeen);
  EXPECT_EQ(Properties(Root()), rootSeen);
  driver_->Save();
  EXPECT_EQ(written, 0);
  EXPECT_EQ(old.customProperties, groupHeld);
  EXPECT_EQ(source_.customProperties, rootHeld);
  for (const auto& [held, node] :
       {std::pair(&groupFixed, &old.properties), std::pair(&rootFixed, &source_.properties)}) {
    for (const auto& [name, values] : *held) EXPECT_EQ(node->at(name), values) << name;
  }
  EXPECT_EQ(old.channels.size(), 2u);
  EXPECT_EQ(source_.groups.size(), 2u);
  EXPECT_EQ(Properties(OldGroup()), groupSeen);

  AddChannel(OldGroup(), L"next");
  SetCustom(OldGroup(), L"text", OfTexts({L"y"}));
  SetCustom(OldGroup(), L"added", 5);
  auto groupSet = groupHeld;
  groupSet[L"text"] = OfTexts({L"y"});
  groupSet[L"added"] = Of({5});
  driver_->Save();
  EXPECT_EQ(written, 2);
  EXPECT_EQ(old.customProperties, groupSet);
  EXPECT_EQ(source_.customProperties, rootHeld);
}

// What a save that failed half-way had written is the source's: the host cannot delete it, and it
// is written again with the rest.
TEST_F(Save, ACustomPropertyThatAFailedSaveWroteIsTheSources) {
  SaveRefusingTheSecondCustomProperty();
  EXPECT_THAT([&] { driver_->DeleteCustomProperty(*OldGroup().Get(), L"H1"); }, ThrowsCode(1));
  EXPECT_EQ(Customs(OldGroup()), L"h1=1 h2=2 ");

  driver_->Save();
  const MemoryGroup& old = source_.groups[0];
  EXPECT_EQ(old.customProperties,
            (std::map<std::wstring, ValueArray>{{L"h1", Of({1})}, {L"h2", Of({2})}}));
  EXPECT_EQ(Customs(OldGroup()), L"h1=1 h2=2 ");
  EXPECT_EQ(old.channels.size(), 2u);
}

// The source does not hold what it refused, so the host may still take that back.
TEST_F(Save, ACustomPropertyThatTheSourceRefusedIsStillTheHosts) {
  SaveRefusingTheSecondCustomProperty();
  driver_->DeleteCustomProperty(*OldGroup().Get(), L"H2");
  EXPECT_EQ(Customs(OldGroup()), L"h1=1 ");

  driver_->Save();
  EXPECT_EQ(customWrites_, 3);
  EXPECT_EQ(source_.groups[0].customProperties,
            (std::map<std::wstring, ValueArray>{{L"h1", Of({1})}}));
  EXPECT_EQ(Customs(OldGroup()), L"h1=1 ");
}

// The host's own records are neither merged nor reordered: they are shown as they will be written.
TEST_F(Save, TheHostsListIsShownAsItIsWritten) {
  source_.groups[0].customProperties[L"a"] = 1;
  source_.groups[0].customProperties[L"UNIT"] = 5;
  source_.groups[0].customProperties[L"b"] = 3;
  Open();
  const Handle group = AddGroup(L"new");
  AddChannel(OldGroup(), L"new");
  AttributeRecordList list;
  list.PushBack({L"Unit", 0, 0}).Values() = 1;
  list.PushBack({L"unit", 0, 0}).Values() = 2;
  for (const Handle& instance : {group, OldGroup()}) {
    driver_->SetCustomProperties(*instance.Get(), list);
  }
  EXPECT_EQ(Customs(group), L"Unit=1 unit=2 ");
  EXPECT_EQ(Customs(OldGroup()), L"a=1 b=3 Unit=1 unit=2 ");

  driver_->Save();
  EXPECT_EQ(source_.groups.at(1).customProperties,
            (std::map<std::wstring, ValueArray>{{L"Unit", Of({1})}, {L"unit", Of({2})}}));
  EXPECT_EQ(Customs(group), L"Unit=1 unit=2 ");
}

// Setting a name that the host's list holds in several spellings leaves one record of it, with the
// value set last, so the host reads before a save what the source holds after it.
TEST_F(Save, TheValueSetLastForANameIsTheOneSaved) {
  AttributeRecordList list;
  list.PushBack({L"Unit", 0, 0}).Values() = 1;
  list.PushBack({L"unit", 0, 0}).Values() = 2;
  for (const bool loaded : {false, true}) {
    for (const bool failing : {false, true}) {
      SCOPED_TRACE(std::string(loaded ? "a loaded group" : "a new group") +
                   (failing ? ", after a save that failed" : ""));
      WritableDriver writable;
      HostDriver& driver = writable.driver_;
      writable.Open();
      const Handle group = loaded ? writable.OldGroup() : writable.AddGroup(L"new");
      writable.AddChannel(group, L"new");
      const auto unit = [&] {
        NamedValueArray property(L"unit", 0, 0);
        driver->GetCustomProperty(*group.Get(), property);
        return property.Int32Value();
      };
      driver->SetCustomProperties(*group.Get(), list);
      writable.SetCustom(group, L"unit", 3);
      EXPECT_EQ(unit(), 3);
      int32_t last = 3;
      if (failing) {
        writable.source_.beforeWrite = [](std::string_view call) {
          if (call == "SetCustomProperty") throw cErrCodeVy::WriteFailed;
        };
        EXPECT_THAT([&] { driver->Save(); }, ThrowsCode(69));
        writable.source_.beforeWrite = nullptr;
        EXPECT_EQ(unit(), 3);
        writable.SetCustom(group, L"unit", last = 4);
        EXPECT_EQ(unit(), 4);
      }

      driver->Save();
      EXPECT_EQ(writable.source_.groups.at(loaded ? 0 : 1).customProperties,
                (std::map<std::wstring, ValueArray>{{L"unit", Of({last})}}));
      EXPECT_EQ(unit(), last);
    }
  }
}

// A source that takes no custom property still takes new groups and channels.
TEST_F(Save, AddingNeedsNoCustomPropertyWrites) {
  source_.groups[0].customProperties[L"a"] = 1;
  source_.customProperties[L"b"] = 2;
  source_.beforeWrite = [](std::string_view call) {
    if (call == "SetCustomProperty") throw cErrCodeVy::WriteFailed;
  };
  Open();
  AddChannel(OldGroup(), L"new");
  AddGroup(L"added");
  driver_->Save();
  EXPECT_EQ(source_.groups.size(), 2u);
  EXPECT_EQ(source_.groups[0].channels.size(), 2u);
  EXPECT_EQ(Customs(OldGroup()), L"a=1 ");
  EXPECT_EQ(Customs(Root()), L"b=2 ");
}

TEST_F(Save, AModelWithoutRootsStillSavesItsSource) {
  driver_.Open(L"<model></model>");
  EXPECT_EQ(driver_.List(L"vxr_root").size(), 0u);
  driver_->Save();
  EXPECT_EQ(source_.saves, 1);
}

TEST_F(Save, ARootOfTheHostsBecomesTheSourcesRoot) {
  driver_.Open(L"<model></model>");
  const Handle root = driver_.Create(L"vxr_root");
  driver_.Write(root, L"title", OfTexts({L"made"}));
  driver_.Relate(root, L"channelgroups", {OldGroup()});
  EXPECT_EQ(driver_.Key(root), L"<vxr_root>#1</vxr_root>");
  EXPECT_THAT([&] { driver_.Create(L"vxr_root"); }, ThrowsCode(1));
  driver_->Save();
  EXPECT_EQ(driver_.Key(root), L"<vxr_root>0</vxr_root>");
  EXPECT_TRUE(driver_.FindByKey(L"<vxr_root>0</vxr_root>")->IsSameAs(*root.Get()));
  EXPECT_EQ(source_.properties[L"title"], OfTexts({L"made"}));
  EXPECT_EQ(driver_.Count(root, L"channelgroups"), 1u);
}

// It would be saved over the source's own.
TEST_F(Save, TheSourceHasRoomForOneRootOnly) {
  source_.properties[L"title"] = OfTexts({L"file"});
  Open();
  AttributeIterator initial;
  initial.records.emplace_back(driver_.Entity(L"vxr_root").FindAttribute(L"title"), 1,
                               OfTexts({L"other"}));
  EXPECT_THAT([&] { driver_.Create(L"vxr_root", &initial); }, ThrowsCode(1));
  EXPECT_EQ(driver_.List(L"vxr_root").size(), 1u);
  AddGroup(L"new");
  driver_->Save();
  EXPECT_EQ(source_.properties[L"title"], OfTexts({L"file"}));
  EXPECT_EQ(driver_.Text(Root(), L"title"), L"file");
  EXPECT_EQ(driver_.List(L"vxr_root").size(), 1u);
}

// A place in a relation says nothing about the data source: what the host made is added there, and
// the source's own groups and channels are found by their ids, wherever they stand.
TEST_F(Save, WhatTheHostMadeIsAddedWhereverItStands) {
  Open();
  const Handle group = CreateNamed(L"vxr_channelgroup", L"new");
  driver_.Relate(Root(), L"channelgroups", {group, OldGroup()});
  const NewChannel below = AddChannel(group, L"below");
  const NewChannel first = AddChannel(driver_.Create(L"vxr_channelgroup"), L"first");
  driver_.Relate(OldGroup(), L"channels", {first.channel});
  driver_.Write(first.sequence, L"values", Of({5.0}));
  driver_->Save();
  driver_->Save();

  ASSERT_EQ(source_.groups.size(), 2u);
  const MemoryGroup& old = source_.groups[0];
  EXPECT_EQ(old.name, L"old");
  ASSERT_EQ(old.channels.size(), 2u);
  EXPECT_EQ(old.channels[0].name, L"kept");
  EXPECT_EQ(Saved(0), Of({1.0, 2.0, 3.0}));
  EXPECT_EQ(old.channels[1].name, L"first");
  EXPECT_EQ(Saved(1), Of({5.0}));
  EXPECT_EQ(source_.groups[1].name, L"new");
  EXPECT_EQ(source_.groups[1].channels.size(), 1u);

  EXPECT_EQ(driver_.Key(group), L"<vxr_channelgroup>1</vxr_channelgroup>");
  EXPECT_EQ(driver_.Key(below.channel), L"<vxr_channel>1 0</vxr_channel>");
  EXPECT_EQ(driver_.Key(first.channel), L"<vxr_channel>0 1</vxr_channel>");
  EXPECT_TRUE(driver_.Find(L"vxr_channelgroup", L"0")->IsSameAs(*OldGroup().Get()));
  EXPECT_EQ(driver_.Text(driver_.Find(L"vxr_channel", L"0 0"), L"name"), L"kept");
}

using DeclinedAdd = LeakCheckedTest;

// A group or a channel that the source does not add stops the save, as any write that it refuses.
// The host's instances stay as it made them, and the next save writes them as one good save would.
TEST_F(DeclinedAdd, WaitsForTheNextSave) {
  struct Case {
    std::string_view declined;
    bool intoNewGroup;
  };
  for (const auto& [declined, intoNewGroup] :
       {Case{"AddGroup", true}, Case{"AddChannel", false}, Case{"AddChannel", true}}) {
    for (const bool tempFile : {false, true}) {
      SCOPED_TRACE(testing::Message() << declined << (intoNewGroup ? " into a new group" : "")
                                      << (tempFile ? " with the temporary file" : ""));
      WritableDriver writable;
      HostDriver& driver = writable.driver_;
      MemorySource& source = writable.source_;
      tempFile ? writable.OpenWithTempFile() : writable.Open();
      const Handle group = intoNewGroup ? writable.AddGroup(L"new") : writable.OldGroup();
      const WritableDriver::NewChannel made = writable.AddChannel(group, L"speed", DataType::Int16);
      writable.SetCustom(group, L"a", 1);
      writable.SetCustom(made.channel, L"b", 2);
      driver.Write(made.channel, L"unit_string", OfTexts({L"m/s"}));
      driver.Write(made.sequence, L"values", Of<int16_t>({4, 5}));
      driver.Write(made.column, L"flags", Of<int16_t>({15, 0}));
      driver.Write(made.submatrix, L"number_of_rows", Of({2}));
      const auto seen = [&] {
        return std::tuple(writable.Customs(group), writable.Customs(made.channel),
                          driver.Text(made.channel, L"unit_string"),
                          driver.Read(made.sequence, L"values"), driver.Read(made.column, L"flags"),
                          driver.Read(made.submatrix, L"number_of_rows").Int32Value(),
                          driver.Related(group, L"channels").size());
      };
      const auto set = seen();

      source.declines = [&](std::string_view call) { return call == declined; };
      EXPECT_THAT([&] { driver->Save(); }, ThrowsCode(1));
      for (const Handle& instance :
           {group, made.channel, made.column, made.sequence, made.submatrix}) {
        EXPECT_TRUE(driver->IsValid(*instance.Get())) << driver.Key(instance);
      }
      EXPECT_EQ(seen(), set);
      EXPECT_EQ(source.saves, 0);
      const bool groupAdded = intoNewGroup && declined == "AddChannel";
      ASSERT_EQ(source.groups.size(), 1u + groupAdded);
      EXPECT_EQ(source.groups.back().channels.size(), 1u - groupAdded);

      source.declines = nullptr;
      driver->Save();
      EXPECT_EQ(seen(), set);
      EXPECT_EQ(driver.Key(made.sequence), intoNewGroup ? L"<short_sequence>1 0</short_sequence>"
                                                        : L"<short_sequence>0 1</short_sequence>");
      ASSERT_EQ(source.groups.size(), 1u + intoNewGroup);
      const MemoryGroup& savedGroup = source.groups.back();
      EXPECT_EQ(savedGroup.name, intoNewGroup ? L"new" : L"old");
      EXPECT_EQ(savedGroup.customProperties, (std::map<std::wstring, ValueArray>{{L"a", Of({1})}}));
      ASSERT_EQ(savedGroup.channels.size(), 2u - intoNewGroup);
      const MemoryChannel& saved = savedGroup.channels.back();
      EXPECT_EQ(saved.name, L"speed");
      EXPECT_EQ(saved.type, DataType::Int16);
      EXPECT_EQ(saved.values, Of<int16_t>({4, 5}));
      EXPECT_EQ(saved.flags, Of<int16_t>({15, 0}));
      EXPECT_EQ(saved.properties.at(L"unit_string"), OfTexts({L"m/s"}));
      EXPECT_EQ(saved.customProperties, (std::map<std::wstring, ValueArray>{{L"b", Of({2})}}));
      EXPECT_EQ(saved.modelAttributes.at(L"number_of_rows"), Of({2}));
      EXPECT_EQ(source.groups[0].channels[0].values, Of({1.0, 2.0, 3.0}));
    }
  }
}

TEST_F(Save, ANewChannelNeedsTheNameOfItsType) {
  Open();
  const NewChannel made = AddChannel(OldGroup(), L"a");
  Truncate(made.channel, L"datatype", 0);
  EXPECT_THAT(Saving(), ThrowsCode(65));
  driver_.Relate(made.channel, L"datatype", {made.column});
  EXPECT_THAT(Saving(), ThrowsCode(23));
  EXPECT_EQ(source_.saves, 0);
}

TEST_F(Save, NullHandlesAndUndefinedAttributesAreSkipped) {
  driver_.Entity(L"localcolumn").Remove(L"sequence_representation");
  driver_.Entity(L"vxr_channelgroup").Remove(L"name");
  Open();
  const Handle group = driver_.Create(L"vxr_channelgroup");
  driver_.Relate(Root(), L"channelgroups", {nullptr, group}, 2);
  const NewChannel made = AddChannel(group, L"a");
  driver_.Relate(made.column, L"values", {nullptr});
  driver_.Entity(L"localcolumn").FindAttribute(L"submatrix")->name = L"table";
  driver_->Save();
  EXPECT_EQ(driver_.Key(made.column), L"<localcolumn>1 0</localcolumn>");
  EXPECT_EQ(source_.groups.at(1).name, L"");
}

TEST_F(Save, ACommitThatFailsLeavesTheInstanceAsItWas) {
  Open();
  const Handle former = driver_.Find(L"vxr_channel", L"0 0");
  const NewChannel made = AddChannel(driver_.Create(L"vxr_channelgroup"), L"new");
  driver_.Relate(OldGroup(), L"channels", {made.channel});
  driver_.Write(made.sequence, L"values", Of({7.0}));
  SetCustom(made.channel, L"a", 1);
  const std::wstring key = driver_.Key(made.channel);
  const ULONG columnReferences = References(made.column);
  const auto refuse = [&](std::string_view refused) {
    source_.beforeWrite = [=](std::string_view call) {
      if (call == refused) throw cErrCodeVy::WriteFailed;
    };
  };

  refuse("SetValues");
  EXPECT_THAT(Saving(), ThrowsCode(69));
  EXPECT_EQ(driver_.Read(made.sequence, L"values"), Of({7.0}));
  EXPECT_EQ(driver_.Read(driver_.Sequence(former), L"values"), Of({1.0, 2.0, 3.0}));

  refuse("SetCustomProperty");
  EXPECT_THAT(Saving(), ThrowsCode(69));
  EXPECT_EQ(driver_.Key(made.sequence), L"<double_sequence>0 1</double_sequence>");
  EXPECT_EQ(driver_.Key(made.channel), key);
  EXPECT_TRUE(driver_.Find(L"vxr_channel", L"0 0")->IsSameAs(*former.Get()));
  EXPECT_EQ(driver_.Text(made.channel, L"name"), L"new");
  EXPECT_EQ(Customs(made.channel), L"a=1 ");
  EXPECT_EQ(References(made.column), columnReferences);

  refuse("");
  driver_->Save();
  EXPECT_TRUE(driver_.Find(L"vxr_channel", L"0 1")->IsSameAs(*made.channel.Get()));
  ASSERT_EQ(source_.groups[0].channels.size(), 2u);
  EXPECT_EQ(source_.groups[0].channels[1].customProperties[L"a"], Of({1}));
  EXPECT_EQ(Saved(0), Of({1.0, 2.0, 3.0}));
  EXPECT_EQ(Saved(1), Of({7.0}));
  EXPECT_EQ(References(made.column), 1u);
}

TEST_F(Save, ImplicitColumnsAreWrittenOut) {
  Open();
  AddColumn(L"implicit_linear", Of({10.0, 0.5}), 4);
  const NewChannel bare = AddColumn(L"implicit_constant", Of({7.0}), 2);
  Truncate(bare.column, L"values", 0);
  const NewChannel single = AddColumn(L"implicit_linear", {}, 1);
  driver_.Write(single.sequence, L"values", Of({3.0, 1.0}));
  AddColumn(L"implicit_constant", OfTexts({L"a"}), 3);
  AddColumn(L"implicit_linear", Of({1.0, 1.0}), 0);
  AddColumn(L"Implicit_linear", Of({1.0, 1.0}), 2);
  driver_->Save();

  EXPECT_EQ(Saved(1), Of({10.0, 10.5, 11.0, 11.5}));
  EXPECT_EQ(driver_.Read(driver_.Sequence(bare.channel), L"values"), Of({7.0, 7.0}));
  EXPECT_EQ(Saved(3), Of({3.0}));
  EXPECT_EQ(Saved(4), OfTexts({L"a"}));
  EXPECT_EQ(Saved(5).Count() + Saved(6).Count(), 0);
}

// Its values, once made, are the column's: a save that fails after making them makes none again.
TEST_F(Save, AnImplicitColumnIsExplicitFromTheFirstSaveOn) {
  Open();
  const NewChannel made = AddColumn(L"implicit_linear", Of({10.0, 0.5}), 2);
  source_.beforeWrite = [](std::string_view call) {
    if (call == "SetValues") throw cErrCodeVy::WriteFailed;
  };
  EXPECT_THAT(Saving(), ThrowsCode(69));
  EXPECT_EQ(driver_.Text(made.column, L"sequence_representation"), L"explicit");
  EXPECT_EQ(driver_.Read(made.sequence, L"values"), Of({10.0, 10.5}));

  source_.beforeWrite = nullptr;
  driver_->Save();
  EXPECT_EQ(Saved(1), Of({10.0, 10.5}));
  EXPECT_EQ(driver_.Text(made.column, L"sequence_representation"), L"explicit");
}

TEST_F(Save, MoreRowsThanARecordCanHoldAreAFailure) {
  Open();
  const NewChannel made = AddColumn(L"implicit_linear", Of({0.0, 1.0}), 0);
  Truncate(made.submatrix, L"number_of_rows", 0);
  driver_.Write(made.submatrix, L"number_of_rows", Of({(uint64_t{1} << 32) + 5}));
  EXPECT_THAT(Saving(), ThrowsCode(14));
}

TEST_F(Save, OnlyAScalingThatChangesNothingCanBeSaved) {
  Open();
  const NewChannel made = AddColumn(L"raw_linear", {}, 1);
  const auto scale = [&](const ValueArray& parameters) {
    Truncate(made.column, L"generation_parameters", 0);
    driver_.Write(made.column, L"generation_parameters", parameters);
  };
  for (const ValueArray& parameters : {Of({0.0, 2.0}), Of({-0.0, 1.0}), Of({1.0, 1.0}),
                                       Of({0.0, -1.0}), Of({0.0, HUGE_VAL}), Of({0, 1, 2})}) {
    scale(parameters);
    EXPECT_THAT(Saving(), ThrowsCode(65)) << testing::PrintToString(parameters);
  }
  scale(Of({0.0, 1 + DBL_EPSILON}));
  driver_->Save();
}

TEST_F(Save, ValuesAreGeneratedInTheTypeOfTheirParameters) {
  const TimeValue start("20000101"), later("20000101000130"), last("200001010003");
  const std::pair<ValueArray, ValueArray> cases[] = {
      {Of<uint8_t>({250, 3}), Of<uint8_t>({250, 253, 0})},
      {Of<int8_t>({-127, -1}), Of<int8_t>({-127, -128, 127})},
      {Of<int16_t>({5}), Of<int16_t>({5, 5, 5})},
      {Of<uint16_t>({1, 65535}), Of<uint16_t>({1, 0, 65535})},
      {Of({INT32_MAX, 1}), Of({INT32_MAX, INT32_MIN, INT32_MIN + 1})},
      {Of({1u, 2u}), Of({1u, 3u, 5u})},
      {Of<int64_t>({0, INT64_MAX}), Of<int64_t>({0, INT64_MAX, -2})},
      {Of({0.5f, -1.0f}), Of({0.5f, -0.5f, -1.5f})},
      {Of({start, TimeValue(90.0)}), Of({start, later, last})},
      {Of({start}), Of({start, start, start})},
      {{}, {}},
  };
  for (const auto& [parameters, expected] : cases) {
    ValueArray values;
    vxr_1_0_64::GenerateValues(3, parameters, values);
    EXPECT_EQ(values, expected);
  }
}

}  // namespace
}  // namespace standins
