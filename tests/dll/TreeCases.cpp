/*
 * Checks how a tree of groups and channels, offered by a scripted plug-in, appears to the host as
 * instances, relations, attributes and values. A case usually fills script_.tree or channel_,
 * opens it, and compares what driver_ reads with what was put in. The cases are parameterized and
 * run for the configurations that a suite instantiation supplies. Ids are made of indexes from
 * zero, so "2 1" is the second channel of the third group, whereas the ranges given to
 * driver_.Read start at 1.
 */
#include "tests/dll/TreeCases.h"

#include <limits>

namespace standins {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Puts the extremes of T between 7 and 9, so that reading two values from position 2 must give
// exactly the lowest and the highest. A read that is off by one brings in a border value. It takes
// lowest() because min() of a floating-point type is its smallest positive normal number.
template <typename T>
std::pair<Series, ValueArray> Extremes(VARTYPE type) {
  constexpr T kLow = std::numeric_limits<T>::lowest(), kHigh = std::numeric_limits<T>::max();
  return {Numbers<T>(type, {7, kLow, kHigh, 9}), Of({kLow, kHigh})};
}

// Unsigned 16-bit and 32-bit and all 64-bit integers have no sequence of their own and land in
// double_sequence, while VT_I1 is widened to a short.
TEST_P(TreeCases, EveryTypeArrivesInItsSequenceAsItIs) {
  // A DATE counts days from 1899-12-30, and its fraction is added forwards even when the day is
  // negative: 2.5 is noon on 1900-01-01, but -1.25 is 06:00 on 1899-12-29, not 18:00 on the 28th.
  const struct {
    std::pair<Series, ValueArray> valuesAndMiddle;
    std::wstring sequence, typeName;
  } cases[] = {
      {Extremes<uint8_t>(VT_UI1), L"byte_sequence", L"DT_BYTE"},
      {Extremes<int8_t>(VT_I1), L"short_sequence", L"DT_SHORT"},
      {Extremes<int16_t>(VT_I2), L"short_sequence", L"DT_SHORT"},
      {Extremes<int32_t>(VT_I4), L"long_sequence", L"DT_LONG"},
      {Extremes<float>(VT_R4), L"float_sequence", L"DT_FLOAT"},
      {Extremes<double>(VT_R8), L"double_sequence", L"DT_DOUBLE"},
      {Extremes<uint16_t>(VT_UI2), L"double_sequence", L"DT_DOUBLE"},
      {Extremes<uint32_t>(VT_UI4), L"double_sequence", L"DT_DOUBLE"},
      {Extremes<int64_t>(VT_I8), L"double_sequence", L"DT_DOUBLE"},
      {Extremes<uint64_t>(VT_UI8), L"double_sequence", L"DT_DOUBLE"},
      {{Numbers<DATE>(VT_DATE, {1, 2.5, -1.25, 3}),
        Of({TimeValue("1900010112"), TimeValue("1899122906")})},
       L"time_sequence",
       L"DT_DATE"},
      {{Strings({L"x", L"", L"größe", L"y"}), OfTexts({L"", L"größe"})},
       L"string_sequence",
       L"DT_STRING"},
  };
  Group& group = script_.tree.AddGroup(L"group");
  // The channels share one name and follow the order of the table, so the index of a case is also
  // the index in its channel's id.
  for (const auto& c : cases) group.AddChannel(L"channel", c.valuesAndMiddle.first);
  Open();

  for (const auto& c : cases) {
    const std::wstring id = L"0 " + std::to_wstring(&c - cases);
    SCOPED_TRACE(&c - cases);
    const Handle channel = driver_.Find(L"vxr_channel", id), sequence = driver_.Sequence(channel);
    EXPECT_EQ(driver_.Text(channel, L"datatype"), c.typeName);
    // The sequence reached through the relations and the one found by the channel's id must be the
    // same instance.
    EXPECT_TRUE(sequence->IsSameAs(*driver_.Find(c.sequence, id).Get()));
    EXPECT_EQ(driver_.Count(sequence, L"values"), 4u);
    EXPECT_EQ(driver_.Read(sequence, L"values", 2, 2), c.valuesAndMiddle.second);
    // Position 5 lies just behind the four values; that gives an empty result and no failure.
    EXPECT_EQ(driver_.Read(sequence, L"values", 5).Count(), 0);
  }
  // VT_I1 and VT_I2 make two short sequences; VT_R8, VT_UI2, VT_UI4, VT_I8 and VT_UI8 make five
  // double ones. Others in these lists would mean that a channel appears under more than one type.
  EXPECT_EQ(driver_.List(L"short_sequence").size(), 2u);
  EXPECT_EQ(driver_.List(L"double_sequence").size(), 5u);
}

TEST_P(TreeCases, RelationsLeadThroughTheWholeTree) {
  script_.tree.AddGroup(L"first").AddChannel(L"a", Numbers<double>(VT_R8, {1}));
  // A group without channels keeps its index, so the third group has id 2, not 1.
  script_.tree.AddGroup(L"empty");
  Group& third = script_.tree.AddGroup(L"third");
  third.AddChannel(L"b", Numbers<double>(VT_R8, {1}));
  third.AddChannel(L"c", Numbers<float>(VT_R4, {1, 2, 3}));
  Open();

  // An empty target goes with relations that lead nowhere; they give an empty list, not an error.
  // Channel, submatrix and local column share one id, as each channel has one of each.
  const struct {
    const wchar_t *entity, *id, *relation, *target;
    std::vector<std::wstring> targetIds;
  } cases[] = {
      {L"vxr_root", L"0", L"channelgroups", L"vxr_channelgroup", {L"0", L"1", L"2"}},
      {L"vxr_root", L"0", L"registercomments", L"", {}},
      {L"vxr_channelgroup", L"1", L"channels", L"", {}},
      {L"vxr_channelgroup", L"2", L"root", L"vxr_root", {L"0"}},
      {L"vxr_channelgroup", L"2", L"channels", L"vxr_channel", {L"2 0", L"2 1"}},
      {L"vxr_channelgroup", L"2", L"submatrices", L"submatrix", {L"2 0", L"2 1"}},
      {L"vxr_channel", L"2 1", L"group", L"vxr_channelgroup", {L"2"}},
      {L"vxr_channel", L"2 1", L"local_columns", L"localcolumn", {L"2 1"}},
      {L"vxr_channel", L"2 1", L"instance_attributes", L"", {}},
      {L"submatrix", L"2 1", L"measurement", L"vxr_channelgroup", {L"2"}},
      {L"submatrix", L"2 1", L"local_columns", L"localcolumn", {L"2 1"}},
      {L"localcolumn", L"2 1", L"measurement_quantity", L"vxr_channel", {L"2 1"}},
      {L"localcolumn", L"2 1", L"submatrix", L"submatrix", {L"2 1"}},
      {L"localcolumn", L"2 1", L"values", L"float_sequence", {L"2 1"}},
  };
  for (const auto& c : cases) {
    const Handle instance = driver_.Find(c.entity, c.id);
    std::vector<std::wstring> keys, expected;
    for (const Handle& related : driver_.Related(instance, c.relation)) {
      keys.push_back(driver_.Key(related));
    }
    const std::wstring target = c.target;
    for (const auto& id : c.targetIds) {
      // The expected key wraps the id in the name of the target entity, for example <vxr_channel>2
      // 1</vxr_channel>. This catches a relation that leads to the right id in the wrong entity.
      expected.push_back(L"<" + target + L">" + id + L"</" + target + L">");
    }
    EXPECT_EQ(keys, expected) << c.entity << '.' << c.relation;
    EXPECT_EQ(driver_.Count(instance, c.relation), expected.size()) << c.relation;
  }

  EXPECT_EQ(driver_.Text(driver_.Find(L"vxr_channelgroup", L"2"), L"name"), L"third");
  for (const wchar_t* entity : {L"vxr_channel", L"submatrix", L"localcolumn"}) {
    // The list runs through the groups in order: a is 0 0, b is 2 0 and c is 2 1, so c is at index
    // 2 although its group has only two channels.
    EXPECT_EQ(driver_.Text(driver_.List(entity).at(2), L"name"), L"c");
  }
  EXPECT_EQ(driver_.Read(driver_.Find(L"submatrix", L"2 1"), L"number_of_rows"), Of<uint64_t>({3}));
}

TEST_P(TreeCases, FixedPropertiesAreAttributes) {
  Tree& tree = script_.tree;
  tree.name = L"run", tree.description = L"of the root", tree.title = L"title", tree.author = L"me";
  // Day 36526 is 2000-01-01, and the half day makes it noon.
  tree.dateTime = 36526.5;
  Group& group = tree.AddGroup(L"group");
  group.description = L"of the group";
  // The channels have no values, so the limits read below cannot have been computed from data.
  Channel& speed = group.AddChannel(L"speed", Numbers<double>(VT_R8, {}));
  speed.description = L"of the channel", speed.unit = L"m/s", speed.minimum = -1, speed.maximum = 2;
  group.AddChannel(L"clock", Numbers<DATE>(VT_DATE, {})).minimum = 2.0;
  // These attributes differ from the fixed title and unit_string only in case. They are added
  // before opening, and the plug-in does have a title and a unit that could wrongly be returned
  // for them.
  driver_.Entity(L"vxr_root").Add(L"Title", DataType::String);
  driver_.Entity(L"vxr_channel").Add(L"Unit_String", DataType::String);
  Open();

  // The minimum of the date channel, DATE 2.0, is the start of 1900-01-01. It is expected as the
  // number of the host's own time, not as 2.0 and not as a time value.
  const std::tuple<const wchar_t*, const wchar_t*, const wchar_t*, ValueArray> cases[] = {
      {L"vxr_root", L"0", L"name", OfTexts({L"run"})},
      {L"vxr_root", L"0", L"description", OfTexts({L"of the root"})},
      {L"vxr_root", L"0", L"title", OfTexts({L"title"})},
      {L"vxr_root", L"0", L"author", OfTexts({L"me"})},
      {L"vxr_root", L"0", L"datetime", Of({TimeValue("2000010112")})},
      {L"vxr_channelgroup", L"0", L"description", OfTexts({L"of the group"})},
      {L"vxr_channel", L"0 0", L"description", OfTexts({L"of the channel"})},
      {L"vxr_channel", L"0 0", L"unit_string", OfTexts({L"m/s"})},
      {L"vxr_channel", L"0 0", L"minimum", Of({-1.0})},
      {L"vxr_channel", L"0 0", L"maximum", Of({2.0})},
      {L"vxr_channel", L"0 1", L"minimum", Of({TimeValue("1900").ToDouble()})},
      {L"localcolumn", L"0 0", L"global_flag", Of<int16_t>({15})},
      {L"localcolumn", L"0 0", L"independent", Of<int16_t>({0})},
      {L"localcolumn", L"0 0", L"sequence_representation", OfTexts({L"explicit"})},
  };
  for (const auto& [entity, id, attribute, expected] : cases) {
    const Handle instance = driver_.Find(entity, id);
    EXPECT_EQ(driver_.Read(instance, attribute), expected) << entity << '.' << attribute;
    // The count has to agree with the read, so each of these attributes holds exactly one value.
    EXPECT_EQ(driver_.Count(instance, attribute), 1u) << entity << '.' << attribute;
  }
  // Only the exact name is fixed.
  for (const auto& [entity, id, attribute] :
       {std::tuple{L"vxr_root", L"0", L"Title"}, {L"vxr_channel", L"0 0", L"Unit_String"}}) {
    const Handle instance = driver_.Find(entity, id);
    EXPECT_EQ(driver_.Read(instance, attribute).Count(), 0) << entity << '.' << attribute;
    EXPECT_EQ(driver_.Count(instance, attribute), 0u) << entity << '.' << attribute;
  }
}

// Characters that do not fit a name become underscores one by one, so "serial no. [a]" turns into
// serial_no___a_. Left out are the property without a value, the one with a truth value and the
// one without a name. The floats arrive as a whole array, but of the 64-bit integers 7 and 9 only
// the first arrives, as a double; an empty array of them stays an empty array.
TEST_P(TreeCases, CustomPropertiesOfEveryLevel) {
  const std::vector<Property> properties = {
      {L"serial no. [a]", Text(L"A-17")},
      {L"empty", [](VARIANT*) { return S_OK; }},
      {L"truth", Scalar<VARIANT_BOOL>(VT_BOOL, VARIANT_TRUE)},
      {L"", Scalar(VT_I4, 1)},
      {L"gains", Whole(Numbers<float>(VT_R4, {1, 2}))},
      {L"large", Whole(Numbers<int64_t>(VT_I8, {7, 9}))},
      {L"none", Whole(Numbers<int64_t>(VT_I8, {}))},
  };
  channel_.properties = script_.tree.properties = properties;
  OpenChannel();
  // The group exists only once OpenChannel has added it, so its properties are set after opening.
  // They are found because they are asked for when the host wants them.
  script_.tree.groups[0].properties = properties;

  for (const wchar_t* entity : {L"vxr_root", L"vxr_channelgroup", L"vxr_channel"}) {
    AttributeRecordList list;
    driver_->GetCustomProperties(*driver_.List(entity).at(0).Get(), list);
    std::vector<std::pair<std::wstring, ValueArray>> found;
    for (const NamedValueArray& record : list) found.emplace_back(Exact(record.Name()), record);
    using testing::Pair;
    EXPECT_THAT(found, ElementsAre(Pair(L"serial_no___a_", OfTexts({L"A-17"})),
                                   Pair(L"gains", Of({1.0f, 2.0f})), Pair(L"large", Of({7.0})),
                                   Pair(L"none", Of<int64_t>({}))));
  }
}

TEST_P(TreeCases, ImplicitAndScaledChannelsAndFlags) {
  Group& group = script_.tree.AddGroup(L"group");
  Channel& time = group.AddChannel(L"time", Numbers<double>(VT_R8, {10, 0.5}));
  time.implicit = true;
  // This exceeds 32 bits, so a cut anywhere on the way to number_of_rows shows up. The implicit
  // channel's sequence still has only its two parameters, 10 and 0.5.
  time.values.count = 5'000'000'000;
  Channel& raw = group.AddChannel(L"raw", Numbers<int16_t>(VT_I2, {1, 2, 3}));
  raw.scaling = {3.0, 0.25};
  raw.flags = Numbers<int16_t>(VT_I2, {15, 0, 14});
  Channel& scaledTime = group.AddChannel(L"scaled time", Numbers<double>(VT_R8, {0, 1}));
  scaledTime.implicit = true;
  scaledTime.scaling = {3.0, 0.25};
  Open();

  Handle channel = driver_.Find(L"vxr_channel", L"0 0"), column = driver_.Column(channel);
  EXPECT_EQ(driver_.Text(column, L"sequence_representation"), L"implicit_linear");
  EXPECT_EQ(driver_.Count(driver_.Sequence(channel), L"values"), 2u);
  EXPECT_EQ(driver_.Read(driver_.Sequence(channel), L"values"), Of({10.0, 0.5}));
  EXPECT_EQ(driver_.Read(driver_.Find(L"submatrix", L"0 0"), L"number_of_rows").UInt64Value(),
            5'000'000'000u);
  for (const wchar_t* absent : {L"generation_parameters", L"flags"}) {
    EXPECT_EQ(driver_.Count(column, absent), 0u);
    EXPECT_EQ(driver_.Read(column, absent).Count(), 0);
  }

  channel = driver_.Find(L"vxr_channel", L"0 1"), column = driver_.Column(channel);
  // The datatype tells what the scaled values are, a double, while the sequence delivers the raw
  // 16-bit integers unscaled.
  EXPECT_EQ(driver_.Text(channel, L"datatype"), L"DT_DOUBLE");
  EXPECT_EQ(driver_.Text(column, L"sequence_representation"), L"raw_linear");
  EXPECT_EQ(driver_.Count(column, L"generation_parameters"), 2u);
  EXPECT_EQ(driver_.Read(driver_.Sequence(channel), L"values"), Of<int16_t>({1, 2, 3}));
  EXPECT_EQ(driver_.Count(column, L"flags"), 3u);
  // The range starts at the second of three flags and asks for nine; it is cut to the two that are
  // left.
  EXPECT_EQ(driver_.Read(column, L"flags", 2, 9), Of<int16_t>({0, 14}));

  // COM does not say what the scaling is, so both are read as the raw channel's.
  const Handle scaled = driver_.Find(L"localcolumn", L"0 2");
  // A channel that is both implicit and scaled is shown as implicit, but keeps its generation
  // parameters.
  EXPECT_EQ(driver_.Text(scaled, L"sequence_representation"), L"implicit_linear");
  EXPECT_EQ(driver_.Count(scaled, L"generation_parameters"), 2u);
  EXPECT_EQ(driver_.Read(scaled, L"generation_parameters"),
            driver_.Read(column, L"generation_parameters"));
}

// The datatype falls back to DT_DOUBLE, so it does not prove that there is a sequence. The
// relation is empty, and no double_sequence may be listed for the channel either.
TEST_P(TreeCases, AChannelOfAnUnknownTypeHasNoSequence) {
  channel_.values = Numbers<VARIANT_BOOL>(VT_BOOL, {0});
  const Handle channel = OpenChannel();
  EXPECT_EQ(driver_.Text(channel, L"datatype"), L"DT_DOUBLE");
  EXPECT_EQ(driver_.Count(driver_.Column(channel), L"values"), 0u);
  EXPECT_THAT(driver_.Related(driver_.Column(channel), L"values"), IsEmpty());
  EXPECT_THAT(driver_.List(L"double_sequence"), IsEmpty());
}

// The low 32 bits of both 1 << 33 and 1 << 40 are zero, so a start or a count cut to 32 bits would
// arrive as 0. The range lies within the announced count and must reach the plug-in as it was
// asked for.
TEST_P(TreeCases, SixtyFourBitRangesReachThePluginUncut) {
  std::pair<uint64_t, uint32_t> asked;
  channel_.values = {VT_R8, uint64_t{1} << 40, [&](uint64_t start, uint32_t count, VARIANT* out) {
                       asked = {start, count};
                       // One value is returned although UINT32_MAX were asked for; the result
                       // holds what came, not what was requested.
                       return Scalar(VT_R8, 1.5)(out);
                     }};
  const Handle sequence = driver_.Sequence(OpenChannel());
  const auto access = driver_.As<plugin::IAccess64bitValue>();
  IZelAttributeDef* attribute = driver_.Attribute(sequence, L"values");

  ValueVector values;
  access->GetValues64(*sequence.Get(), attribute, int64_t{1} << 33, UINT32_MAX, values);
  EXPECT_EQ(asked, std::pair(uint64_t{1} << 33, UINT32_MAX));
  EXPECT_THAT(Contents<double>(values), ElementsAre(1.5));
  EXPECT_EQ(access->GetValueCount64(*sequence.Get(), attribute), uint64_t{1} << 40);
  // A negative start is refused rather than turned into a huge unsigned one.
  EXPECT_THAT([&] { access->GetValues64(*sequence.Get(), attribute, -1, 1, values); },
              ThrowsCode(14));
}

// Texts go to the plug-in as they were written, the one given before opening first, then the one
// given to Open. The program's directory follows as an element of its own, with its special
// characters escaped. The switch and the file come last, the file name unescaped: a&amp;b.dat is
// opened as a&b.dat. A text set after opening is passed on too.
TEST_P(TreeCases, TextsReachThePluginInOrderAheadOfTheSwitchAndTheFile) {
  const std::wstring first = Configuration() + L"<mabo>" VXR_SWITCH_WORD L"</mabo>";
  const std::wstring second = L"<filename>a&amp;b.dat</filename>";
  driver_.model.paths.binDirectory = L"C:\\R&D <'\">";
  driver_->SetParameters(first.c_str());
  driver_.Open(second);
  driver_->SetParameters(L"<late>1</late>");
  EXPECT_THAT(script_.received,
              ElementsAre(L"SetParameters " + first, L"SetParameters " + second,
                          L"SetParameters <zelbindir>C:\\R&amp;D &lt;&apos;&quot;&gt;</zelbindir>",
                          L"SetOption 0", L"Open a&b.dat", L"SetParameters <late>1</late>"));
}

TEST_P(TreeCases, EachRefusedCallHasItsCode) {
  channel_.values = Numbers<double>(VT_R8, {1});
  channel_.maximum = 1;
  // The instances are fetched while the plug-in still answers everything, so each refusal below
  // hits the call under test and not the way to it.
  const Handle channel = OpenChannel(), column = driver_.Column(channel);
  const Handle sequence = driver_.Sequence(channel), root = driver_.Find(L"vxr_root", L"0");
  const Handle group = driver_.Find(L"vxr_channelgroup", L"0");
  const auto read = [&](const Handle& instance, const wchar_t* attribute) {
    // The handle and the attribute are copied, because the callable runs long after read has
    // returned.
    return [=, this] { driver_.Read(instance, attribute); };
  };
  const auto count = [&](const Handle& instance, const wchar_t* attribute) {
    return [=, this] { driver_.Count(instance, attribute); };
  };
  const auto properties = [&] {
    AttributeRecordList list;
    driver_->GetCustomProperties(*channel.Get(), list);
  };

  // The code depends on what the host was doing, not only on the call that was refused.
  // Channel.GetDataType gives 14 while the maximum is read, which needs the type to recognize
  // dates, but 65 when the datatype itself is read. Reading the datatype asks for the scaling as
  // well, and a refusal there gives 156.
  const std::tuple<const char*, std::function<void()>, int> cases[] = {
      {"Root.GetName", read(root, L"name"), 65},
      {"Root.GetTitle", read(root, L"title"), 14},
      {"Root.GetDateTime", read(root, L"datetime"), 14},
      {"Root.SetParameters", [&] { driver_->SetParameters(L"<late>1</late>"); }, 65},
      {"Group.GetDescription", read(group, L"description"), 14},
      {"Channel.GetUnit", count(channel, L"unit_string"), 14},
      {"Channel.GetMaximum", read(channel, L"maximum"), 14},
      {"Channel.GetDataType", read(channel, L"maximum"), 14},
      {"Channel.GetPropertyCount", properties, 65},
      {"Channel.GetProperty", properties, 12},
      {"Channel.GetDataType", read(channel, L"datatype"), 65},
      {"Channel.GetScaling", read(channel, L"datatype"), 156},
      {"Channel.IsImplicit", count(sequence, L"values"), 12},
      {"Channel.GetValueCount", count(sequence, L"values"), 65},
      {"Channel.GetValues", read(sequence, L"values"), 65},
      {"Channel.GetFlagCount", count(column, L"flags"), 156},
      {"Channel.GetFlags", read(column, L"flags"), 65},
  };
  for (const auto& [call, action, code] : cases) {
    script_.Answer(call, E_ACCESSDENIED);
    EXPECT_THAT(action, ThrowsCode(code)) << call;
  }
}

}  // namespace
}  // namespace standins
