// The host's data as a marshaller sees it.

#include <cfloat>

#include "tests/dll/ExportTest.h"

namespace standins {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const TimeValue kEvening(TimeFields{1900, 1, 2, 18});  // the OLE date 3.75

class HostTree : public ExportTest {
 protected:
  // The line of `channel_`, as it is now.
  std::wstring Recorded() {
    Export();
    return recorded_.lines.back();
  }

  HostInstance& channel_ = data_.root.AddGroup(L"group").AddChannel(L"c", ValuesOf<double>({1, 2}));
};

using WholeTree = ExportTest;

TEST_F(WholeTree, EverythingArrives) {
  FillData(data_);
  Export();
  EXPECT_THAT(
      recorded_.lines,
      ElementsAre(
          L"name='run' description='cold' site=BSTR 'Kiruna' title='Run 7' author='Ann' "
          L"datetime=2.5",
          L"name='empty' description?''", L"name='engine' description?''",
          L"name='speed' description?'' serial=I8 -5000000000 unit='1/min' minimum=12 maximum=14 "
          L"implicit=0 scaling=1,10,0.5 type=2 count=2 values=I2[4 8] flagcount=2 flags=I2[15 0]",
          L"name='clock' description?'' unit?'' minimum=2.5 maximum?nan implicit=0 "
          L"scaling=0,0,1 type=7 count=1 values=DATE[2.5] flagcount=0 flags=EMPTY",
          L"name='phase' description?'' unit?'' minimum?nan maximum?nan implicit=0 "
          L"scaling=0,0,1 type=8 count=2 values=BSTR['idle' 'load'] flagcount=0 flags=EMPTY"));

  data_.root = {};
  Export();
  EXPECT_THAT(recorded_.lines,
              ElementsAre(L"name?'' description?'' title?'' author?'' datetime?0"));
}

TEST_F(HostTree, EveryTypeOfValueAsAChannelAndAsAProperty) {
  const struct {
    HostValues values;
    const wchar_t *channel, *property;
  } cases[] = {
      {ValuesOf<int16_t>({-2, 7}), L"type=2 count=2 values=I2[-2 7]", L"p=I2 -2"},
      {ValuesOf<int32_t>({-70000, 7}), L"type=3 count=2 values=I4[-70000 7]", L"p=I4 -70000"},
      {ValuesOf<int64_t>({-5000000000, 7}), L"type=20 count=2 values=I8[-5000000000 7]",
       L"p=I8 -5000000000"},
      {ValuesOf<uint8_t>({255, 7}), L"type=17 count=2 values=UI1[255 7]", L"p=UI1 255"},
      {ValuesOf<float>({0.5, 7}), L"type=4 count=2 values=R4[0.5 7]", L"p=R4 0.5"},
      {ValuesOf<double>({0.25, 7}), L"type=5 count=2 values=R8[0.25 7]", L"p=R8 0.25"},
      {ValuesOf<WideString>({{L"a\0b", 3}, L""}), L"type=8 count=2 values=BSTR['a' '']",
       L"p=BSTR 'a'"},
      {ValuesOf<TimeValue>({kEvening, TimeValue(0.0)}), L"type=7 count=2 values=DATE[3.75 0]",
       L"p=DATE 3.75"},
      {ValuesOf<double>({}), L"type=5 count=0 values=EMPTY", L"p=EMPTY"},
  };
  channel_.AddProperty(L"p", {});
  for (const auto& c : cases) {
    channel_.values = channel_.attributes[L"p"] = c.values;
    EXPECT_THAT(Recorded(), testing::AllOf(HasSubstr(c.channel), HasSubstr(c.property)));
  }
}

// The host has no getter of the first value for these two types, so their properties are read from
// the array, which is the second that GetProperty asks for: the first is that of the names.
TEST_F(HostTree, APropertyWhoseArrayIsNotDeliveredIsEmpty) {
  channel_.AddProperty(L"p", {});
  for (const HostValues& values : {ValuesOf<int64_t>({7}), ValuesOf<uint8_t>({7})}) {
    channel_.attributes[L"p"] = values;
    const ComPtr<IChannel> channel = KeepChannel();
    int arrays = 0;
    data_.intercept = [&](std::string_view call) {
      return call == "Values.GetArray" && ++arrays == 2 ? Fault::DeliverNothing : Fault::None;
    };
    UniqueBstr name;
    UniqueVariant value;
    Text(L"old")(&value);
    EXPECT_EQ(channel->GetProperty(0, OutParam(name), &value), E_FAIL);
    EXPECT_EQ(arrays, 2);
    EXPECT_EQ(value.vt, VT_EMPTY);
    data_.intercept = nullptr;
  }
}

// What a caller passed in offset and factor must not come back as a scaling.
TEST_F(HostTree, RepresentationsAndTheirParameters) {
  const struct {
    HostValues representation, parameters;
    const wchar_t* expected;
  } cases[] = {
      {TextOf(L"implicit_linear"), ValuesOf<double>({2, 3}), L"implicit=1 scaling=0,nan,nan"},
      {TextOf(L"Implicit_Linear"), {}, L"implicit=0 scaling=0,nan,nan"},
      {TextOf(L"RAW_LINEAR"), ValuesOf<double>({2, 3}), L"implicit=0 scaling=0,nan,nan"},
      {ValuesOf<WideString>({L"raw_linear", L"raw_linear"}), {}, L"implicit=0 scaling=0,nan,nan"},
      {TextOf(L"raw_linear"), ValuesOf<float>({2, 0.5, 9}), L"implicit=0 scaling=1,2,0.5"},
      {TextOf(L"raw_linear"), ValuesOf<int64_t>({-2, 3}), L"implicit=0 scaling=1,-2,3"},
      {TextOf(L"raw_linear"), ValuesOf<double>({}), L"implicit=0 scaling=1,0,1"},
      {TextOf(L"raw_linear"), ValuesOf<double>({2}), L"implicit=0 scaling=1,0,1"},
      {TextOf(L"raw_linear"), ValuesOf<WideString>({L"2", L"3"}), L"implicit=0 scaling=1,0,1"},
  };
  for (const auto& c : cases) {
    channel_.Column().attributes[L"sequence_representation"] = c.representation;
    channel_.Column().attributes[L"generation_parameters"] = c.parameters;
    const ComPtr<IChannel> channel = KeepChannel();
    uint32_t implicit = 7, kind = 7;
    double offset = NAN, factor = NAN;
    EXPECT_EQ(channel->IsImplicit(&implicit), S_OK);
    EXPECT_EQ(channel->GetScaling(&kind, &offset, &factor), S_OK);
    std::wostringstream seen;
    seen << L"implicit=" << implicit << L" scaling=" << kind << L"," << offset << L"," << factor;
    EXPECT_EQ(seen.str(), c.expected);
  }
}

TEST_F(HostTree, AQuestionThatFailsHalfWayAnswers0) {
  channel_.Column().attributes[L"sequence_representation"] = TextOf(L"raw_linear");
  channel_.Column().attributes[L"generation_parameters"] = ValuesOf<double>({2, 3});
  const ComPtr<IChannel> channel = KeepChannel();
  data_.Fail("Values.GetArray", Fault::Throw);
  uint32_t kind = 7;
  double offset = NAN, factor = NAN;
  EXPECT_EQ(channel->GetScaling(&kind, &offset, &factor), E_FAIL);
  EXPECT_EQ(kind, 0u);
  EXPECT_TRUE(std::isnan(offset) && std::isnan(factor));

  data_.Fail("Navigation.GetValuesByPath", Fault::Throw);
  uint32_t implicit = 7;
  EXPECT_EQ(channel->IsImplicit(&implicit), E_FAIL);
  EXPECT_EQ(implicit, 0u);
}

// A time channel's limits are seconds since year 0, and reach the plug-in as OLE dates: a NaN or an
// infinity as it is, and seconds that the time value cannot hold as no limit. Any other channel's
// limits reach it as they are.
TEST_F(HostTree, LimitsOfTimeChannels) {
  const struct {
    double limit, date;
    HRESULT result;
  } cases[] = {
      {kEvening.ToDouble(), 3.75, S_OK},
      {9.2e18, 106481480787523.48, S_OK},
      {0x1p63 - 1024, 106751990473342.62, S_OK},  // the last that a count since year 0 holds
      {0x1p63, NAN, S_FALSE},
      {1e30, NAN, S_FALSE},
      {DBL_MAX, NAN, S_FALSE},
      // Below these, the seconds since 1904 would stop at -2^63.
      {-9223371976770486272.0, -106751991165839.38, S_OK},
      {-9223371976770487296.0, NAN, S_FALSE},
      {-0x1p63, NAN, S_FALSE},
      {-1e30, NAN, S_FALSE},
      {NAN, NAN, S_OK},
      {INFINITY, INFINITY, S_OK},
      {-INFINITY, -INFINITY, S_OK},
  };
  for (const auto& c : cases) {
    for (const bool ofTimes : {false, true}) {
      channel_.values = ofTimes ? ValuesOf<TimeValue>({kEvening}) : ValuesOf<double>({1});
      channel_.attributes[L"minimum"] = channel_.attributes[L"maximum"] =
          ValuesOf<double>({c.limit});
      const ComPtr<IChannel> channel = KeepChannel();
      double minimum = 0, maximum = 0;
      const HRESULT result = ofTimes ? c.result : S_OK;
      EXPECT_EQ(channel->GetMinimum(&minimum), result) << c.limit;
      EXPECT_EQ(channel->GetMaximum(&maximum), result) << c.limit;
      const auto told = testing::NanSensitiveDoubleEq(ofTimes ? c.date : c.limit);
      EXPECT_THAT(minimum, told) << c.limit;
      EXPECT_THAT(maximum, told) << c.limit;
    }
  }
}

TEST_F(HostTree, TwoColumnsMeanNoFlags) {
  channel_.Column().attributes[L"flags"] = ValuesOf<int16_t>({1, 1});
  channel_.related[L"local_columns"].emplace_back();
  EXPECT_THAT(Recorded(), HasSubstr(L"flagcount=0 flags=EMPTY"));
}

TEST_F(HostTree, WhatIsNotThere) {
  const ComPtr<IRoot> root = KeepRoot();
  EXPECT_FALSE(Query<IRoot>(*root.Get()));
  auto* group = reinterpret_cast<IGroup*>(this);
  EXPECT_EQ(root->GetGroup(1, &group), E_FAIL);
  EXPECT_EQ(group, nullptr);

  UniqueBstr name = MakeBstr(L"old");
  UniqueVariant value;
  Text(L"old")(&value);
  EXPECT_EQ(root->GetName(InOutParam(name)), S_FALSE);
  EXPECT_EQ(root->GetProperty(0, InOutParam(name), &value), S_FALSE);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(value.vt, VT_EMPTY);
}

TEST_F(HostTree, AListIsKeptOnceItHasSomethingInIt) {
  data_.root.related.clear();
  const ComPtr<IRoot> root = KeepRoot();
  uint32_t count = 7;
  root->GetGroupCount(&count);
  EXPECT_EQ(count, 0u);
  data_.root.AddGroup(L"late");
  root->GetGroupCount(&count);
  data_.Fail("Navigation.GetRelatedList", Fault::Throw);
  EXPECT_EQ(root->GetGroupCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
}

TEST_F(HostTree, OnlyAnArrayOfTheSameShapeIsReused) {
  channel_.values = ValuesOf<double>({1, 2, 3});
  const ComPtr<IChannel> channel = KeepChannel();
  SAFEARRAYBOUND square[] = {{2, 0}, {2, 0}};
  const struct {
    VARTYPE vt;
    SAFEARRAY* array;
    bool reused;
  } cases[] = {
      {VT_R8, SafeArrayCreateVector(VT_R8, 0, 2), true},
      {VT_R8, SafeArrayCreateVector(VT_R8, 1, 2), false},
      {VT_R8, SafeArrayCreateVector(VT_R8, 0, 1), false},
      {VT_R8, SafeArrayCreate(VT_R8, 2, square), false},
      {VT_I4, SafeArrayCreateVector(VT_I4, 0, 2), false},
      {VT_R8, SafeArrayCreateVector(VT_R4, 0, 2), false},  // said to be of doubles, but is not
      {VT_R8, SafeArrayCreateVector(VT_I8, 0, 2), false},
  };
  for (const auto& c : cases) {
    UniqueVariant target;
    target.vt = VT_ARRAY | c.vt;
    target.parray = c.array;
    const size_t requests = spy_.Requests();
    EXPECT_EQ(channel->GetValues(1, 10, &target), S_OK);
    EXPECT_EQ(Describe(target), L"R8[2 3]");
    if (c.reused) {
      EXPECT_EQ(target.parray, c.array);
    } else {
      EXPECT_GT(spy_.Requests(), requests);
    }
  }
}

// The fixture sees to it that none of the old strings is left.
TEST_F(HostTree, WhatATargetHeldIsFreed) {
  channel_.values = ValuesOf<WideString>({L"a", L"b", L"c"});
  channel_.related.clear();
  const ComPtr<IChannel> channel = KeepChannel();
  UniqueVariant target;
  const auto after = [&](auto method, uint64_t start, HRESULT expected) {
    Whole(Strings({L"old", L"older"}))(&target);
    EXPECT_EQ((channel.Get()->*method)(start, 2, &target), expected);
    const std::wstring content = Describe(target);
    VariantClear(&target);
    return content;
  };
  EXPECT_EQ(after(&IChannel::GetValues, 1, S_OK), L"BSTR['b' 'c']");
  EXPECT_EQ(after(&IChannel::GetValues, 3, S_OK), L"EMPTY");
  EXPECT_EQ(after(&IChannel::GetFlags, 1, S_OK), L"EMPTY");

  channel_.values = ValuesOf<uint16_t>({1});
  EXPECT_EQ(after(&IChannel::GetValues, 0, E_FAIL), L"EMPTY");
  VARTYPE type = VT_R8;
  EXPECT_EQ(channel->GetDataType(&type), E_FAIL);
  EXPECT_EQ(type, VT_EMPTY);
}

TEST_F(HostTree, AnArrayOrElementThatCannotBeMadeIsOutOfMemory) {
  const ComPtr<IChannel> channel = KeepChannel();
  uint64_t count = 0;
  channel->GetValueCount(&count);  // from here on, only the array needs memory
  const std::pair<HostValues, size_t> cases[] = {
      {ValuesOf<double>({1}), 1},
      {ValuesOf<TimeValue>({kEvening}), 1},
      {ValuesOf<WideString>({L"a", L"b"}), 1},
      {ValuesOf<WideString>({L"a", L"b"}), 3},
  };
  for (const auto& [values, request] : cases) {
    channel_.values = values;
    UniqueVariant target;
    spy_.FailNth(request);
    EXPECT_EQ(channel->GetValues(0, 2, &target), E_OUTOFMEMORY);
    EXPECT_EQ(target.vt, VT_EMPTY);
  }
}

}  // namespace
}  // namespace standins
