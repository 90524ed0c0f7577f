// The wrappers as a plug-in's tree: the answers and debugger lines that never reach the host.

#include "lum/osdep/ComApartment.h"
#include "marshaller/ComImpl/IRootComImpl.h"
#include "standins/com/ComServer.h"
#include "standins/plugin/PluginScript.h"
#include "tests/Values.h"
#include "tests/marshaller/ComImpl/DebuggerLines.h"

namespace ComImpl {
namespace {

using namespace ky::korvex;
using namespace ky::lum::osdep;
using namespace testing;
using standins::ComServer;

constexpr HRESULT Code(uint32_t bits) { return static_cast<HRESULT>(bits); }
constexpr HRESULT kOtherFailure = Code(0x80040200);

template <typename Parent, typename Child>
ComPtr<Child> ChildOf(const ComPtr<Parent>& parent, HRESULT (Parent::*get)(uint32_t, Child**)) {
  ComPtr<Child> child;
  EXPECT_EQ((parent.Get()->*get)(0, child.GetAddressOf()), S_OK);
  return child;
}

// Over three groups, the first of which has three channels.
class Wrappers : public DataCache::LeakCheckedTest {
 protected:
  Wrappers() {
    script_.tree.groups.resize(3);
    script_.tree.groups[0].channels.resize(3);
  }

  static ComPtr<IRoot> NewRoot() {
    return IRootComImpl::Create(ComServer::kProgId, ComServer::DllPath().c_str());
  }
  ComPtr<IGroup> Group() { return ChildOf(root_, &IRoot::GetGroup); }
  ComPtr<IChannel> Channel() { return ChildOf(Group(), &IGroup::GetChannel); }

  void AnswerSecond(std::string_view call, HRESULT result) {
    script_.intercept = [=, seen = 0](std::string_view asked) mutable {
      return asked == call && ++seen == 2 ? std::optional(result) : std::nullopt;
    };
  }

  DebuggerLines debugger_;
  standins::PluginScript script_;
  ComApartment apartment_;
  ComPtr<IRoot> root_ = NewRoot();
};

TEST_F(Wrappers, EachOffersItsOwnInterfaceAndNoOther) {
  const std::pair<ComPtr<IUnknown>, std::vector<IID>> cases[] = {
      {root_, {IID_IUnknown, IRoot::kIid, IRoot::kSecondIid}},
      {Group(), {IID_IUnknown, IGroup::kIid}},
      {Channel(), {IID_IUnknown, IChannel::kIid}},
  };
  for (const auto& [wrapper, offered] : cases) {
    for (const IID& iid : {IID_IUnknown, IRoot::kIid, IRoot::kSecondIid, IGroup::kIid,
                           IChannel::kIid, IErrorSource::kIid, IComProperties::kIid}) {
      const bool expected = std::ranges::count(offered, iid) > 0;
      void* found = this;
      EXPECT_EQ(wrapper->QueryInterface(iid, &found), expected ? S_OK : E_NOINTERFACE);
      ASSERT_EQ(found, expected ? wrapper.Get() : nullptr);
      if (expected) {
        EXPECT_EQ(wrapper->Release(), 2u);
      }
    }
  }
}

TEST_F(Wrappers, AFailureIsOneLineAndACodeOfTheComponentsRange) {
  const std::tuple<uint32_t, uint32_t, std::string> cases[] = {
      {0x80040200, 0x80040200, "IDispatch error #0"},
      {0x80041234, 0x80041234, "IDispatch error #4148"},
      {0x8004FFFF, 0x8004FFFF, "IDispatch error #65023"},
      {0x800401EF, 0x80040200, "Unknown error 0x800401EF"},
      {0x80050000, 0x80040200, "Unknown error 0x80050000"},
  };
  double date = 0;
  for (const auto& [failure, answer, text] : cases) {
    script_.Answer("Root.GetDateTime", Code(failure));
    EXPECT_EQ(root_->GetDateTime(&date), Code(answer));
    EXPECT_THAT(debugger_.Take(), ElementsAre("ERROR: COM Exception: " + text));
  }

  script_.Answer("Root.GetDateTime", E_ACCESSDENIED);
  EXPECT_EQ(root_->GetDateTime(&date), kOtherFailure);
  EXPECT_THAT(debugger_.Take(), ElementsAre("ERROR: COM Exception: Access denied."));
}

// A description that the component does not claim for the interface is one left over.
TEST_F(Wrappers, TheLineHasTheComponentsDescriptionIfThereIsOne) {
  const std::tuple<const wchar_t*, bool, std::string> cases[] = {
      {L"the file is locked", true, "ERROR: COM Exception: the file is locked: IDispatch error #1"},
      {L"", true, "ERROR: COM Exception: IDispatch error #1"},
      {L"left over", false, "ERROR: COM Exception: IDispatch error #1"},
  };
  script_.Answer("Root.GetName", Code(0x80040201));
  UniqueBstr name;
  for (const auto& [description, claimed, line] : cases) {
    script_.errorText = description;
    script_.claimsErrorInfo = claimed;
    root_->GetName(OutParam(name));
    EXPECT_THAT(debugger_.Take(), ElementsAre(line));
  }
}

TEST_F(Wrappers, OnlyOpenAndAMissingPropertyAnswerFalse) {
  const ComPtr<IChannel> channel = Channel();
  const UniqueBstr owner = MakeBstr(L"text");
  BSTR text = owner.get();
  UniqueVariant value;
  EXPECT_EQ(channel->GetProperty(0, &text, &value), S_FALSE);

  script_.intercept = [](std::string_view) { return S_FALSE; };
  uint32_t number = 7;
  double limit = 7;
  EXPECT_EQ(root_->Open(&text), S_FALSE);
  EXPECT_THAT((std::vector{root_->SetParameters(&text), root_->SetOption(&number),
                           channel->GetUnit(&text), channel->GetMinimum(&limit),
                           channel->GetValues(0, 1, &value), channel->GetFlags(0, 1, &value)}),
              Each(S_OK));
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(limit, 0);
  EXPECT_THAT(debugger_.Take(), IsEmpty());
}

// A kind that the component does not give is 0.
TEST_F(Wrappers, ScalingBringsBackOnlyItsKind) {
  script_.tree.groups[0].channels[0].scaling = {3.0, 0.25};
  const ComPtr<IChannel> channel = Channel();
  const std::tuple<std::optional<HRESULT>, HRESULT, uint32_t> cases[] = {
      {std::nullopt, S_OK, 1},
      {S_FALSE, S_OK, 0},
      {E_FAIL, kOtherFailure, 0},
  };
  for (const auto& [component, answer, expected] : cases) {
    script_.intercept = [=](std::string_view call) {
      return call == "Channel.GetScaling" ? component : std::nullopt;
    };
    uint32_t kind = 7;
    double offset = 7, factor = 9;
    EXPECT_EQ(channel->GetScaling(&kind, &offset, &factor), answer);
    EXPECT_EQ(std::tuple(kind, offset, factor), std::tuple(expected, 7.0, 9.0));
  }
}

TEST_F(Wrappers, NoMemoryForTheCopyOfATextIsAPlainFailure) {
  const UniqueBstr owner = MakeBstr(L"run.dat");
  const BSTR fileName = owner.get();
  spy_.FailNth(1);
  EXPECT_EQ(root_->Open(&fileName), E_FAIL);
  EXPECT_THAT(script_.received, IsEmpty());
}

TEST_F(Wrappers, AListThatFailedHalfWayIsMadeAgain) {
  const std::tuple<const char*, const char*, HRESULT, HRESULT> cases[] = {
      {"Root.GetGroup", "Group.GetChannel", E_ACCESSDENIED, kOtherFailure},
      {"Root.GetGroup", "Group.GetChannel", S_OK, E_FAIL},
      {"Group.QueryProperties", "Channel.QueryProperties", E_NOINTERFACE, E_FAIL},
  };
  for (const auto& [groupCall, channelCall, result, answer] : cases) {
    SCOPED_TRACE(groupCall);
    root_ = NewRoot();
    uint32_t groups = 0, channels = 0;
    AnswerSecond(groupCall, result);
    EXPECT_EQ(root_->GetGroupCount(&groups), answer);
    EXPECT_EQ(root_->GetGroupCount(&groups), S_OK);
    AnswerSecond(channelCall, result);
    EXPECT_EQ(Group()->GetChannelCount(&channels), answer);
    EXPECT_EQ(Group()->GetChannelCount(&channels), S_OK);
    EXPECT_EQ(std::pair(groups, channels), std::pair(3u, 3u));
  }
}

TEST_F(Wrappers, AListIsKeptOnceItHasAnything) {
  const auto fetch = [&](uint32_t index) {
    auto* group = reinterpret_cast<IGroup*>(this);
    const HRESULT result = root_->GetGroup(index, &group);
    EXPECT_EQ(Adopt(group) != nullptr, result == S_OK);
    return result;
  };
  script_.Answer("Root.GetGroupCount", E_ACCESSDENIED);
  EXPECT_EQ(fetch(0), kOtherFailure);
  EXPECT_THAT(debugger_.Take(), SizeIs(1));
  script_.Answer("Root.GetGroupCount", S_OK);  // and no groups
  EXPECT_EQ(fetch(0), E_FAIL);
  script_.intercept = nullptr;
  EXPECT_EQ(fetch(2), S_OK);
  script_.Answer("Root.GetGroupCount", E_ACCESSDENIED);
  EXPECT_EQ(fetch(2), S_OK);
  EXPECT_EQ(fetch(3), E_FAIL);
}

TEST_F(Wrappers, TheRootIsClosedAfterItsChildrenAndAFailureThenIsOnlyALine) {
  Channel();
  script_.intercept = [&](std::string_view call) {
    EXPECT_EQ(call, "Root.Close");
    EXPECT_EQ(script_.liveObjects, 1);
    return kOtherFailure;
  };
  root_.Reset();
  EXPECT_THAT(debugger_.Take(), ElementsAre("ERROR: COM Exception: IDispatch error #0"));
}

TEST_F(Wrappers, AChannelKeepsTheContextWhenItsRootHasGone) {
  const ComPtr<IChannel> channel = Channel();
  root_.Reset();
  uint64_t count = 0;
  EXPECT_EQ(channel->GetValueCount(&count), S_OK);
}

}  // namespace
}  // namespace ComImpl
