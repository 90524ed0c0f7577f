// Loading a plug-in DLL, and what its answers can do to a read.

#include <cmath>

#include "tests/dll/TreeCases.h"

namespace standins {
namespace {

using testing::ElementsAre;

// The parameter is the function itself, not the text it returns.
INSTANTIATE_TEST_SUITE_P(Library, TreeCases, testing::Values(PluginScript::Configuration));

class LibraryRoad : public ImportTest {
 protected:
  // Returns the load as a callable, so that a matcher can run it and catch what it throws. Each
  // call makes a new plug-in host object and a new driver, so a failed load leaves nothing behind
  // in driver_ or in the next call. The configuration is captured by copy and may be a temporary.
  auto Opening(const std::wstring& configuration = PluginScript::Configuration()) {
    return [=, this] { HostDriver(dll_.Create<plugin::IInterface>()).Open(configuration); };
  }

  std::vector<std::wstring> PropertyNames(const Handle& instance) {
    AttributeRecordList list;
    driver_->GetCustomProperties(*instance.Get(), list);
    std::vector<std::wstring> names;
    for (const NamedValueArray& record : list) names.push_back(Exact(record.Name()));
    return names;
  }
};

// The number in brackets is part of the compared text, so a message that gets another number fails
// here. The steps are taken in the order of the load: a configuration without a DLL path, a DLL
// that is not there, a DLL without the entry point, and an entry point that yields no root.
TEST_F(LibraryRoad, EachStepOfTheLoadHasItsMessage) {
  const auto says = [](const std::wstring& line, const std::wstring& words) {
    return ThrowsText(25, L"ToRootData(" + line + L"): ERROR(25): " + words);
  };
  EXPECT_THAT(Opening(L"run.dat"), says(L"275", L"config contains nothing to marshall"));
  EXPECT_THAT(Opening(L"<dllpath>missing.dll</dllpath>"), says(L"257", L"Unable to load dll!"));
  EXPECT_THAT(Opening(L"<dllpath>" + BesideProgram(L"vxr_marshaller.dll") + L"</dllpath>"),
              says(L"263", L"Entry point not found!"));
  script_.entryResult = E_FAIL;
  EXPECT_THAT(Opening(), says(L"269", L"IRoot not retrieved!"));
  // A success that hands over no root has to end like a failure.
  script_.Answer("Entry", S_OK);
  EXPECT_THAT(Opening(), says(L"269", L"IRoot not retrieved!"));
}

// Each result is tried twice, first without words from the plug-in, where the code alone is
// checked, then with words, which must turn up beside the same code.
TEST_F(LibraryRoad, ARefusedLoadIsMappedAndComesWithThePluginsWords) {
  const std::tuple<const char*, HRESULT, int> cases[] = {
      {"Root.Open", static_cast<HRESULT>(0x8000402A), 180},
      {"Root.Open", E_ACCESSDENIED, 181},
      {"Root.SetOption", E_OUTOFMEMORY, 81},
      {"Root.GetGroupCount", E_INVALIDARG, 86},
      {"Root.Open", E_UNEXPECTED, 65},
  };
  // The switch word makes the load call Root.SetOption, which the third case refuses.
  const auto open = Opening(Configuration() + L"<mabo>" VXR_SWITCH_WORD L"</mabo>");
  for (const auto& [call, result, code] : cases) {
    script_.Answer(call, result);
    // The round before has left its words here.
    script_.errorText.reset();
    EXPECT_THAT(open, ThrowsCode(code));
    script_.errorText = L"the file is locked";
    EXPECT_THAT(open, ThrowsText(code, L"the file is locked"));
  }

  // Two calls have to fail at once here: the opening and the question for its words. The words are
  // still set, but cannot be fetched, so only the code for E_FAIL is left.
  script_.intercept = [](std::string_view call) {
    return call == "Root.Open" || call == "ErrorSource.GetErrorText" ? std::optional(E_FAIL)
                                                                     : std::nullopt;
  };
  EXPECT_THAT(open, ThrowsCode(65));
}

TEST_F(LibraryRoad, OtherFailuresOfTheLoadAreBareCodes) {
  script_.errorText = L"not asked for";
  // Without a group the load would have no reason to call GetGroup or GetChannelCount.
  script_.tree.AddGroup(L"group");
  const std::tuple<const char*, HRESULT, int> cases[] = {
      {"Root.SetParameters", E_ACCESSDENIED, 65},
      {"Root.GetGroup", S_OK, 60},
      {"Group.GetChannelCount", E_ACCESSDENIED, 65},
  };
  for (const auto& [call, result, code] : cases) {
    script_.Answer(call, result);
    EXPECT_THAT(Opening(), ThrowsCode(code)) << call;
  }
}

// The root is still listed after the failed load; only reading from it fails.
TEST_F(LibraryRoad, WithoutAPluginTheRootHasNoSource) {
  EXPECT_THROW(driver_.Open(L""), ToIntMsgVy);
  EXPECT_THAT([&] { driver_.Text(driver_.List(L"vxr_root").at(0), L"name"); }, ThrowsCode(60));
}

// The first try comes before the registry value exists and must fail. The file name follows the
// placeholder directly, with no separator in between.
TEST_F(LibraryRoad, PlaceholdersComeFromTheRegistry) {
  const std::wstring text = L"<dllpath>@ZELPLUGINDIREX@standin_plugin.dll</dllpath>";
  EXPECT_THROW(Opening(text)(), ToIntMsgVy);
  registry_.SetHostValue(L"pluginDirEx", BesideProgram(L""));
  driver_.Open(text);
  EXPECT_TRUE(PluginScript::IsDllLoaded());
}

// CoInitializeEx returns S_OK only on a thread where COM is not yet initialized, so the first load
// has undone its own initialization. S_FALSE after the second load shows that the test's
// initialization is still in force. Both calls count as successes, hence two CoUninitialize.
TEST_F(LibraryRoad, ComIsLeftAsItWasFound) {
  Opening()();
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  Opening()();
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
  CoUninitialize();
  CoUninitialize();
}

TEST_F(LibraryRoad, WhatThePluginDoesNotHaveIsNoValue) {
  channel_.values.type = VT_DATE;
  // NaN means that there is no maximum. It must not be converted to a host time, as the limits of
  // a date channel otherwise are.
  channel_.maximum = NAN;
  const Handle channel = OpenChannel(), root = driver_.Find(L"vxr_root", L"0");
  for (const wchar_t* attribute : {L"description", L"unit_string", L"minimum", L"maximum"}) {
    EXPECT_EQ(driver_.Read(channel, attribute), ValueArray()) << attribute;
  }
  EXPECT_EQ(driver_.Count(root, L"datetime"), 0u);
  EXPECT_EQ(driver_.Read(driver_.Sequence(channel), L"values"), ValueArray());
}

TEST_F(LibraryRoad, AScaledChannelHasItsOffsetAndFactor) {
  channel_.scaling = {3.0, 0.25};
  // The read asks for start 2 and count 0, yet both numbers come back: the range does not cut this
  // attribute.
  EXPECT_EQ(driver_.Read(driver_.Column(OpenChannel()), L"generation_parameters", 2, 0),
            Of({3.0, 0.25}));
}

// The handle outlives its channel, and the read has to notice that when it asks the plug-in.
TEST_F(LibraryRoad, AChannelThatHasGoneIsNoSource) {
  const Handle channel = OpenChannel();
  script_.tree.groups[0].channels.clear();
  EXPECT_THAT([&] { driver_.Text(channel, L"name"); }, ThrowsCode(60));
}

TEST_F(LibraryRoad, ValuesThatCannotBeConvertedAreAFailure) {
  channel_.values = channel_.flags = Numbers<VARIANT_BOOL>(VT_BOOL, {0});
  // The declared type gives the channel a sequence, which VT_BOOL would not; what is then
  // delivered is still VT_BOOL and does not fit.
  channel_.values.type = VT_R8;
  const Handle channel = OpenChannel();
  EXPECT_THAT([&] { driver_.Read(driver_.Sequence(channel), L"values"); }, ThrowsCode(21));
  EXPECT_THAT([&] { driver_.Read(driver_.Column(channel), L"flags"); }, ThrowsCode(21));
}

TEST_F(LibraryRoad, AReadWithoutABufferIsAFailure) {
  channel_.values = Strings({L"a"});
  channel_.unit = L"V";
  // Both handles are fetched before the allocator is told to fail, so that the failure falls into
  // the read itself.
  const Handle channel = OpenChannel(), sequence = driver_.Sequence(channel);
  const std::pair<Handle, const wchar_t*> reads[] = {
      {sequence, L"values"}, {channel, L"name"}, {channel, L"unit_string"}, {channel, L"group"}};
  for (const auto& read : reads) {
    hostAllocator_.FailNth(1);
    EXPECT_THAT([&] { driver_.Read(read.first, read.second); }, ThrowsCode(81)) << read.second;
  }
  hostAllocator_.FailNth(1);
  EXPECT_THAT([&] { driver_.List(L"vxr_channel"); }, ThrowsCode(81));
}

// Within the announced count a property without a value is skipped; beyond it, the first one
// without a value ends the reading. With a count of 1, a is skipped and b and c are found. Once b
// is empty too, the reading stops there and c is not reached.
TEST_F(LibraryRoad, PropertiesAreReadPastTheirCountWhileTheyHaveValues) {
  const Value one = Scalar(VT_I4, 1), none = [](VARIANT*) { return S_OK; };
  channel_.properties = {{L"a", none}, {L"b", one}, {L"c", one}};
  channel_.announcedPropertyCount = 1;
  channel_.endlessProperties = true;
  const Handle channel = OpenChannel();
  EXPECT_THAT(PropertyNames(channel), ElementsAre(L"b", L"c"));
  script_.tree.groups[0].channels[0].properties[1].value = none;
  EXPECT_THAT(PropertyNames(channel), ElementsAre());
}

// The count must serve neither as the size of a buffer nor as the only end of the loop.
TEST_F(LibraryRoad, AnAnnouncedPropertyCountIsNoPromise) {
  const Value one = Scalar(VT_I4, 1);
  channel_.properties = {{L"a", one}, {L"b", one}};
  channel_.announcedPropertyCount = UINT32_MAX;
  EXPECT_THAT(PropertyNames(OpenChannel()), ElementsAre(L"a", L"b"));
}

TEST_F(LibraryRoad, AFailedLoadOfAnEntityIsNotTriedAgain) {
  channel_.values.type = VT_R8;
  OpenChannel();
  script_.Answer("Channel.GetDataType", E_FAIL);
  EXPECT_THAT([&] { driver_.List(L"double_sequence"); }, ThrowsCode(65));
  // The plug-in would answer properly from here on, but the list stays empty: the entity counts as
  // loaded after its first failure.
  script_.intercept = nullptr;
  EXPECT_THAT(driver_.List(L"double_sequence"), ElementsAre());
}

}  // namespace
}  // namespace standins
