// What the host exports through a plug-in and imports again through that plug-in.

#include "standins/hostdata/KeepingMarshaller.h"
#include "tests/dll/ExportTest.h"

namespace standins {
namespace {

using Named = std::vector<std::pair<std::wstring, std::wstring>>;

class RoundTrip : public ExportTest {
 protected:
  // Exports `data_` to a plug-in that keeps what it is told, and opens that through the plug-in.
  void ExportAndImport() {
    KeepingMarshaller keeper{script_.tree};
    script_.marshal = std::ref(keeper);
    Export();
    // The script holds only a reference to keeper, which ends with this function, so it has to be
    // replaced before returning. What keeper has stored in script_.tree stays and is what the
    // import reads.
    script_.marshal = std::ref(recorded_);
    driver_.Open(PluginScript::Configuration());
  }

  HostDriver driver_{dll_.Create<plugin::IInterface>()};
};

// What the plug-in was told of each property of `node`.
Named Told(const Node& node) {
  // Each value is fetched into a fresh variant and turned into text with its type, so that a
  // changed type fails the comparison as well as a changed value.
  Named told;
  for (const Property& property : node.properties) {
    UniqueVariant value;
    EXPECT_EQ(property.value(&value), S_OK);
    told.emplace_back(property.name, Describe(value));
  }
  return told;
}

// Where several values are held, only the first is exported: -32768 and 7 become I2 -32768. 64-bit
// integers reach the plug-in exactly but come back as doubles, so -8075849361006177982 is compared
// after rounding, while the lowest one is exactly -0x1p63. The time 1900-01-02 18:00 is DATE 3.75,
// three days and 18 hours after 1899-12-30.
TEST_F(RoundTrip, PropertiesOfEveryType) {
  const struct {
    const wchar_t* name;
    HostValues held;
    const wchar_t* told;
    ValueArray imported;
  } cases[] = {
      {L"int16", ValuesOf<int16_t>({-32768, 7}), L"I2 -32768", Of<int16_t>({-32768})},
      {L"int32", ValuesOf<int32_t>({-70000, 7}), L"I4 -70000", Of<int32_t>({-70000})},
      {L"int64", ValuesOf<int64_t>({-8075849361006177982, 7}), L"I8 -8075849361006177982",
       Of({-8075849361006177982.0})},
      {L"int64_short", ValuesOf<int64_t>({-5000000000}), L"I8 -5000000000", Of({-5e9})},
      {L"int64_lowest", ValuesOf<int64_t>({INT64_MIN}), L"I8 -9223372036854775808", Of({-0x1p63})},
      {L"uint8", ValuesOf<uint8_t>({255, 7}), L"UI1 255", Of<uint8_t>({255})},
      {L"float", ValuesOf<float>({0.1f, 7}), L"R4 0.10000000149011612", Of({0.1f})},
      {L"double", ValuesOf<double>({-1.0 / 3, 7}), L"R8 -0.33333333333333331", Of({-1.0 / 3})},
      {L"string", ValuesOf<WideString>({L"größe", L"b"}), L"BSTR 'größe'", OfTexts({L"größe"})},
      {L"time", ValuesOf<TimeValue>({TimeValue(TimeFields{1900, 1, 2, 18}), TimeValue(0.0)}),
       L"DATE 3.75", Of({TimeValue(TimeFields{1900, 1, 2, 18})})},
  };
  HostInstance& group = data_.root.AddGroup(L"group");
  HostInstance& channel = group.AddChannel(L"channel", ValuesOf<double>({1}));
  Named told;
  std::vector<std::pair<std::wstring, ValueArray>> imported;
  for (const auto& c : cases) {
    // All three levels get the same properties in the same order, so one list of expectations
    // serves for each of them.
    for (HostInstance* instance : {&data_.root, &group, &channel}) {
      instance->AddProperty(c.name, c.held);
    }
    told.emplace_back(c.name, c.told);
    imported.emplace_back(c.name, c.imported);
  }
  ExportAndImport();

  // First what the plug-in was told, then what the host gets back, so that a failure shows which
  // direction lost the value.
  const Tree& kept = script_.tree;
  for (const Node* node : std::initializer_list<const Node*>{&kept, &kept.groups.at(0),
                                                             &kept.groups.at(0).channels.at(0)}) {
    EXPECT_EQ(Told(*node), told) << node->name;
  }
  for (const wchar_t* entity : {L"vxr_root", L"vxr_channelgroup", L"vxr_channel"}) {
    AttributeRecordList list;
    driver_->GetCustomProperties(*driver_.List(entity).at(0).Get(), list);
    std::vector<std::pair<std::wstring, ValueArray>> found;
    // Names and values are compared as one ordered list, so a missing, additional or moved
    // property fails too.
    for (const NamedValueArray& record : list) found.emplace_back(Exact(record.Name()), record);
    EXPECT_EQ(found, imported) << entity;
  }
}

}  // namespace
}  // namespace standins
