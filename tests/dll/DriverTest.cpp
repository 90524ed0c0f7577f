/*
 * Drives the marshaller DLL as a host would, over a scripted plug-in whose tree has three groups,
 * a, b and c, each with one channel of three doubles. A case may adjust the tree or the host's
 * model first, then opens the driver and asks for instances, attributes or keys. Instances are
 * found by entity name and a key of indices: "2 0" is the first channel of the third group. Most
 * calls need a model, which opening provides, and failures are told apart by their codes.
 */
#include <algorithm>

#include "tests/dll/DllTest.h"

namespace standins {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The empty wide literal in front makes the whole joined literal wide.
constexpr wchar_t kUri[] = L"" VXR_NAMESPACE_ORIGIN "/DataModels/ZEL/VXR/1_0";

class Driver : public ImportTest {
 protected:
  Driver() {
    script_.tree.title = L"title";
    script_.tree.properties = {{L"Operator", Text(L"me")}};
    for (const wchar_t* name : {L"a", L"b", L"c"}) {
      // Group and channel share a name, so a list of either reads a, b, c.
      script_.tree.AddGroup(name).AddChannel(name, Numbers<double>(VT_R8, {1, 2, 3}));
    }
  }

  std::vector<std::wstring> Names(const std::vector<Handle>& instances) {
    std::vector<std::wstring> names;
    for (const Handle& instance : instances) names.push_back(driver_.Text(instance, L"name"));
    return names;
  }

  Handle Root() { return driver_.Find(L"vxr_root", L"0"); }
};

TEST_F(Driver, EachFaceLeadsToTheOthersButNotToIUnknown) {
  const auto info = driver_.As<plugin::IInfo>();
  EXPECT_EQ(ky::lum::osdep::Query<plugin::IInterface>(*info.Get()).Get(), driver_.operator->());
  for (const GUID& iid : {IID_IUnknown, plugin::IFileListProvider::kIid}) {
    // Starts out as a non-null pointer, so the check for null proves that a refused query clears
    // it.
    void* object = &object;
    EXPECT_EQ(info->QueryInterface(iid, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
  }
  Open();
  EXPECT_EQ(driver_.As<plugin::IContextFactory>()->CreateContext(1005), nullptr);
}

TEST_F(Driver, WithoutAModelItFails) {
  WideString text;
  // The second driver is opened only to supply a real handle; the one under test still has no
  // model.
  HostDriver other(dll_.Create<plugin::IInterface>());
  other.Open(Configuration());
  const Handle elsewhere = other.Find(L"vxr_root", L"0");
  const std::function<void()> calls[] = {
      [&] { driver_->DeleteInstance(*elsewhere.Get()); },
      [&] { driver_->GetKey(*elsewhere.Get(), text); },
      [&] { driver_->CreateModel(driver_.model); },
      [&] { driver_->AttachModel(driver_.model); },
      [&] { driver_->Save(); },
      [&] { driver_->LoadAll(); },
      [&] { driver_->CountInstances(driver_.Entity(L"vxr_root"), nullptr); },
      [&] { driver_.List(L"vxr_root"); },
      [&] { driver_.Create(L"vxr_root"); },
      [&] { Root(); },
      [&] { driver_.As<plugin::IInfo>()->GetFileNames(text, text); },
      [&] { driver_.As<plugin::IInfo>()->GetSourcePath(text, nullptr, nullptr); },
  };
  for (const auto& call : calls) EXPECT_THAT(call, ThrowsCode(65)) << "call " << &call - calls;
  // The empty key is noticed before the missing model, so this gives 16 and not 65.
  EXPECT_THAT(
      [&] { driver_.FindByKey(L""); },
      ThrowsText(16, L"ToVXRDriver(321): ERROR(16): Unable to return instance for empty string!"));
}

TEST_F(Driver, SupportsWritingOnlyUntilItKnowsItsSource) {
  const auto features = [&] {
    std::string answers;
    // Each digit stands at the position of its feature number, so the two texts below differ in
    // feature 2 alone.
    for (uint32_t feature = 0; feature < 8; ++feature)
      answers += std::to_string(driver_->Supports(feature));
    return answers;
  };
  EXPECT_EQ(features(), "11111010");
  driver_->CreateEmpty();
  EXPECT_EQ(features(), "11011010");
}

TEST_F(Driver, RegistersItsNamespaceOnceAndKnowsItsFile) {
  Open();
  ASSERT_EQ(driver_.model.namespaces.size(), 1u);
  EXPECT_EQ(driver_.model.namespaces.front().uri, kUri);
  EXPECT_EQ(driver_.model.namespaces.front().version, L"64");
  // The model already has the namespace from opening, and creating it a second time is refused.
  EXPECT_THAT([&] { driver_->CreateModel(driver_.model); }, ThrowsCode(42));

  WideString name, path, source;
  driver_.As<plugin::IInfo>()->GetFileNames(name, path);
  driver_.As<plugin::IInfo>()->GetSourcePath(source, nullptr, nullptr);
  EXPECT_EQ(Exact(name), L"run.dat");
  EXPECT_EQ(Exact(path), L"C:\\data\\run.dat");
  EXPECT_EQ(Exact(source), Exact(path));
}

TEST_F(Driver, AttachingNeedsTheExactNamespaceAndLeavesTheRootToTheHost) {
  driver_.model.paths.binDirectory = L"C:\\bin";
  driver_->SetParameters(Configuration().c_str());
  // Differs from the expected name in case only, which is not enough for attaching.
  driver_.model.RegisterNamespace(L"" VXR_NAMESPACE_ORIGIN "/datamodels/zel/vxr/1_0", L"64");
  EXPECT_THAT([&] { driver_->AttachModel(driver_.model); }, ThrowsCode(42));
  driver_.model.RegisterNamespace(kUri, L"64");
  driver_->AttachModel(driver_.model);

  EXPECT_THAT(driver_.List(L"vxr_root"), IsEmpty());
  // The plug-in saw a single Open, so the refused attempt never reached it.
  EXPECT_THAT(script_.received, ElementsAre(L"SetParameters " + Configuration(), L"Open "));
  const Handle root = driver_.Create(L"vxr_root");
  // The root made by the host takes the place of the file's own: the second group leads to it.
  EXPECT_TRUE(driver_.Related(driver_.Find(L"vxr_channelgroup", L"1"), L"root")
                  .at(0)
                  ->IsSameAs(*root.Get()));
}

TEST_F(Driver, OnlyATopLevelModelElementHidesTheRoot) {
  // The element name is matched ignoring case, but inside another element it has no effect.
  for (const auto& [text, roots] :
       {std::pair{L"<MODEL></MODEL>", 0u}, {L"<a><model></model></a>", 1u}}) {
    HostDriver driver(dll_.Create<plugin::IInterface>());
    driver.Open(Configuration() + text);
    // Comes after opening, so it no longer changes whether the root is shown.
    driver->SetParameters(L"<model>too late</model>");
    EXPECT_EQ(driver->CountInstances(driver.Entity(L"vxr_root"), nullptr), roots);
    // The file has one root, so the host can make one only where none is shown.
    if (roots == 0) driver.Create(L"vxr_root");
    EXPECT_THAT([&] { driver.Create(L"vxr_root"); }, ThrowsCode(1));
    EXPECT_EQ(driver->CountInstances(driver.Entity(L"vxr_root"), nullptr), 1u);
  }
}

TEST_F(Driver, GivesBackTheEntitiesInTheOrderOfTheirNames) {
  std::vector<std::wstring> released, names;
  for (EntityDef& entity : driver_.model.entities) {
    // Notes each name at the moment the driver lets go of the entity. The record is compared with
    // the sorted names, whatever order the model keeps.
    entity.whenReleased = [&released, &entity] { released.push_back(entity.name); };
    names.push_back(entity.name);
  }
  Open();
  driver_->LoadAll();
  driver_.Close();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(released, names);
}

TEST_F(Driver, ListsInPages) {
  Open();
  driver_->LoadAll();
  // Loading twice must not list the channels twice.
  driver_->LoadAll();
  EXPECT_THAT(Names(driver_.List(L"vxr_channel")), ElementsAre(L"a", L"b", L"c"));
  EXPECT_THAT(Names(driver_.List(L"vxr_channel", 1, 1)), ElementsAre(L"b"));
  // Skipping 4 of 3 is an error, while skipping exactly 3 is allowed further down and finds
  // nothing.
  EXPECT_THAT([&] { driver_.List(L"vxr_channel", 4); },
              ThrowsText(14, L"ToVXRDriver(240): ERROR(14): Should skip 4 but only 3 available!"));
  EXPECT_THAT([&] { driver_.List(L"vxr_channel", -1); },
              ThrowsText(14, L"ToVXRDriver(240): ERROR(14): Should skip -1 but only 3 available!"));
  EXPECT_THAT([&] { driver_.List(L"vxr_channel", 0, -1); }, ThrowsCode(81));

  for (const auto& [skip, maximum] : {std::pair{3, 9}, {0, 0}}) {
    // When there is nothing to list, the array passed in keeps its old content instead of being
    // emptied.
    ValueArray out = Of({7});
    driver_->ListInstances(driver_.Entity(L"vxr_channel"), nullptr, skip, maximum, out);
    EXPECT_EQ(out, Of({7}));
  }
}

TEST_F(Driver, AnEntityOfTheHostsOwnHasNoInstances) {
  // The host may define entities that the driver does not know. Listing them gives nothing, and
  // creating one fails.
  driver_.model.AddEntity(L"other");
  Open();
  EXPECT_THAT(driver_.List(L"other"), IsEmpty());
  EXPECT_THAT([&] { driver_.Create(L"other"); }, ThrowsCode(69));
}

TEST_F(Driver, AnEntityThatTheHostLacksHasNoHandles) {
  // Has to happen before opening. Reading the group itself still works; only the relation that
  // needs handles of the lacking entity fails.
  driver_.model.entities.remove_if([](const EntityDef& e) { return e.name == L"submatrix"; });
  Open();
  EXPECT_THAT([&] { driver_.Related(driver_.Find(L"vxr_channelgroup", L"0"), L"submatrices"); },
              ThrowsCode(31));
}

TEST_F(Driver, SkipsAndCountsKeepAllTheirBits) {
  Open();
  const Handle root = Root();
  const auto read = [&](const wchar_t* attribute, int64_t skip, uint32_t count) {
    ValueVector values;
    driver_.As<plugin::IAccess64bitValue>()->GetValues64(
        *root.Get(), driver_.Attribute(root, attribute), skip, count, values);
    const int32_t delivered = values.Count();
    // The values may be handles, whose references would otherwise be left over at the end.
    values.ReleaseAll();
    return delivered;
  };
  for (const auto& c : {std::pair{L"channelgroups", 3}, {L"title", 1}}) {
    // As a signed 32-bit number this count would be negative, so it must be treated as unsigned.
    EXPECT_EQ(read(c.first, 0, 0x80000000), c.second);
    EXPECT_EQ(read(c.first, 1, UINT32_MAX), c.second - 1);
    EXPECT_EQ(read(c.first, 0, 0), 0);
    // Cut to 32 bits, the second skip would be 0 and deliver values instead of failing. A skip
    // equal to the count is still fine, as the line for count - 1 shows with the title, where it
    // gives 0.
    for (const int64_t skip : {int64_t{c.second} + 1, int64_t{1} << 32, int64_t{-1}}) {
      EXPECT_THAT([&] { read(c.first, skip, 1); }, ThrowsCode(14)) << skip;
    }
  }
  // For this attribute skip and count are ignored: it yields its one value even when five are
  // skipped and none are asked for.
  EXPECT_EQ(read(L"name", 5, 0), 1);
  EXPECT_THAT(Names(driver_.Related(root, L"channelgroups", 2, 1)), ElementsAre(L"b"));
  EXPECT_THAT(Names(driver_.Related(root, L"channelgroups", 0, 1)), ElementsAre(L"a"));

  // An attribute that the host does not define.
  EXPECT_EQ(read(L"undefined", 0, 1), 0);
  EXPECT_EQ(driver_.Count(root, L"undefined"), 0u);
  EXPECT_THAT([&] { driver_.Read(root, L"undefined"); }, ThrowsCode(21));
}

TEST_F(Driver, AttributesGoByTheirExactNameAndSequencesByTheBaseName) {
  // The base name does not help a column's attribute, which stays empty, but it does lead the
  // sequence's samples to the file's values. Title shows that case matters as well.
  driver_.Entity(L"localcolumn").Add(L"Name", DataType::String).baseName = L"name";
  driver_.Entity(L"vxr_root").Add(L"Title", DataType::String);
  driver_.Entity(L"double_sequence").Add(L"samples", DataType::Double).baseName = L"values";
  Open();
  EXPECT_EQ(driver_.Count(driver_.Find(L"localcolumn", L"0 0"), L"Name"), 0u);
  EXPECT_EQ(driver_.Text(Root(), L"Title"), L"");
  const Handle sequence = driver_.Find(L"double_sequence", L"0 0");
  EXPECT_EQ(driver_.Read(sequence, L"samples"), Of({1.0, 2.0, 3.0}));
  EXPECT_EQ(driver_.Count(sequence, L"name"), 0u);
}

TEST_F(Driver, KeysFindTheirInstance) {
  Open();
  // The entity name is matched ignoring case and whatever follows the first element is ignored.
  // The key given back is spelled in lower case.
  EXPECT_EQ(driver_.Key(driver_.FindByKey(L"<VXR_Channel>2 0</VXR_Channel><x>1</x>")),
            L"<vxr_channel>2 0</vxr_channel>");
  // Code 16 stands for text that cannot be read as a key, and 34 for a readable key that leads to
  // no instance. The blank before the index is not skipped, so that key finds nothing.
  const std::pair<const wchar_t*, int> failures[] = {
      {L"2 0", 16},
      {L"<vxr_channel>#1</vxr_channel>", 16},
      {L"<vxr_channel> 2 0</vxr_channel>", 34},
      {L"<vxr_channel>2 1</vxr_channel>", 34},
      {L"<other>0</other>", 34},
  };
  for (const auto& c : failures)
    EXPECT_THAT([&] { driver_.FindByKey(c.first); }, ThrowsCode(c.second));
}

TEST_F(Driver, HandlesAreTheSameUntilTheirUserDataDiffers) {
  Open();
  const Handle first = Root(), second = Root();
  first->SetUserData(1);
  // User data 1 against the unset 0 does not separate the handles, in either direction. Only two
  // different non-zero values do, here 1 and 2.
  EXPECT_TRUE(first->IsSameAs(*second.Get()) && second->IsSameAs(*first.Get()));
  second->SetUserData(2);
  EXPECT_FALSE(first->IsSameAs(*second.Get()));
  EXPECT_FALSE(Root()->IsSameAs(*driver_.List(L"vxr_channel").at(0).Get()));

  // The old content shows that GetText empties the string rather than leaving it alone.
  WideString text(L"old");
  EXPECT_EQ(Exact(first->GetText(text)), L"");
  EXPECT_EQ(Exact(first->GetEntityName(text)), L"vxr_root");
  EXPECT_EQ(ky::lum::osdep::Query<IPluginInstanceVy>(*first.Get()).Get(), first.Get());
}

TEST_F(Driver, ARequestGetsItsRangesAndTheCustomProperties) {
  Open();
  const Handle root = Root();
  ValueRequest request;
  // The request arrives with a leftover property, which must be replaced by the file's single one
  // and not joined by it.
  request.properties.PushBack({L"stale", 0, 0});
  request.ranges.PushBack({driver_.Attribute(root, L"channelgroups"), 2, 9});
  request.ranges.PushBack({driver_.Attribute(root, L"title"), 1, 1});

  // The handles of the first range must not leak when the second fails.
  script_.Answer("Root.GetTitle", E_FAIL);
  EXPECT_THAT([&] { driver_->GetRequestedValues(*root.Get(), request); }, ThrowsCode(14));
  // A failed request hands out no partial results, though its first range had succeeded.
  EXPECT_EQ(request.results.Size(), 0u);

  script_.intercept = nullptr;
  driver_->GetRequestedValues(*root.Get(), request);
  ASSERT_EQ(request.results.Size(), 2u);
  // Two of the three groups arrive, and the 9 comes back unchanged beside them.
  EXPECT_EQ(request.results.Begin()[0].Values().Count(), 2);
  EXPECT_EQ(request.results.Begin()[0].Count(), 9u);
  EXPECT_THAT(Texts(request.results.Begin()[1]), ElementsAre(L"title"));
  ASSERT_EQ(request.properties.Size(), 1u);
  EXPECT_THAT(Texts(*request.properties.Begin()), ElementsAre(L"me"));
}

TEST_F(Driver, ACustomPropertyIsFoundIgnoringCase) {
  Open();
  NamedValueArray property(L"OPERATOR", 1, 2), missing(L"x", 0, 0);
  driver_->GetCustomProperty(*Root().Get(), property);
  // The name is replaced by the file's own spelling, and the two numbers given at construction are
  // reset to 0.
  EXPECT_EQ(Exact(property.Name()), L"Operator");
  EXPECT_EQ(property.Field1() + property.Field2(), 0u);
  EXPECT_THAT(Texts(property), ElementsAre(L"me"));
  EXPECT_THAT(
      [&] { driver_->GetCustomProperty(*Root().Get(), missing); },
      ThrowsText(35, L"ToVXRDriver(421): ERROR(35): Attribute with name 'x' does not exist!"));
}

TEST_F(Driver, TheFilesInstancesRefuseOrIgnoreWrites) {
  Open();
  const Handle channel = driver_.Find(L"vxr_channel", L"0 0"), column = driver_.Column(channel);
  const NamedValueArray property(L"x", 0, 0);
  const std::function<void()> refused[] = {
      [&] { driver_.Write(Root(), L"title", OfTexts({L"x"})); },
      [&] { driver_.Write(column, L"flags", Of<int16_t>({1})); },
      [&] { driver_.Write(driver_.Sequence(channel), L"values", Of({1.0})); },
      [&] { driver_->SetCustomProperty(*channel.Get(), property); },
      [&] { driver_->DeleteCustomProperty(*channel.Get(), L"x"); },
  };
  for (const auto& call : refused) EXPECT_THAT(call, ThrowsCode(1)) << "call " << &call - refused;
  // Deleting an instance of the file has a code of its own, unlike the refused writes.
  EXPECT_THAT([&] { driver_->DeleteInstance(*channel.Get()); }, ThrowsCode(34));

  // None of the next five calls throws, and none has an effect: there are still three groups, and
  // the column keeps its name. The property that the channel refused is silently dropped by the
  // column.
  driver_.Relate(Root(), L"channelgroups", {channel});
  driver_.Write(column, L"name", OfTexts({L"x"}));
  driver_.Write(driver_.Find(L"submatrix", L"0 0"), L"undefined", Of({1}));
  driver_->SetCustomProperty(*column.Get(), property);
  driver_->TruncateValues(*channel.Get(), driver_.Attribute(channel, L"name"), 0);
  EXPECT_EQ(driver_.Count(Root(), L"channelgroups"), 3u);
  EXPECT_EQ(driver_.Text(column, L"name"), L"a");
}

}  // namespace
}  // namespace standins
