#include "tests/faults/Scenarios.h"

#include "standins/Guards.h"

namespace standins {
namespace {

// Where RecordExport writes while ExportAll runs on this thread. Thread-local storage holds plain
// pointers and numbers only: this runtime frees a thread's share of it before it runs the
// destructors of the objects in it, which would then free whatever the freed memory now holds.
thread_local std::wstring* exported = nullptr;

std::wstring DescribeInstance(HostDriver& driver, const Handle& instance, EntityDef& entity) {
  ValueRequest request;
  std::wstring text = driver.Key(instance);
  for (AttributeDef& attribute : entity.attributes) {
    text += L" " + std::to_wstring(driver->GetValueCount(*instance.Get(), &attribute));
    request.ranges.PushBack({&attribute, 1, INT32_MAX});
  }
  driver->GetRequestedValues(*instance.Get(), request);
  for (const RangedValueArray& result : request.results) text += L"\n  " + Describe(result);
  for (const NamedValueArray& property : request.properties) {
    text += L"\n  " + Exact(property.Name()) + L" " + Describe(property);
  }
  return text + L"\n";
}

}  // namespace

void FillTree(Tree& tree) {
  tree.name = L"run", tree.title = L"title", tree.dateTime = 36526.5;
  tree.properties = {{L"a b", Text(L"text")}, {L"large", Scalar(VT_I8, int64_t{7})}};
  Group& group = tree.AddGroup(L"group");
  Channel& clock = group.AddChannel(L"clock", Numbers<DATE>(VT_DATE, {2.5, 3.5}));
  clock.minimum = 2.5, clock.unit = L"s";
  clock.flags = Numbers<int16_t>(VT_I2, {15, 0});
  group.AddChannel(L"notes", Strings({L"x", L"y"})).scaling = {1.0, 2.0};
}

std::wstring ImportAll(MarshallerDll& dll, const std::wstring& configuration) {
  HostDriver driver(dll.Create<plugin::IInterface>());
  driver.model.paths.binDirectory = L"C:\\R&D";
  driver.Open(configuration + L"<filename>run.dat</filename>");

  std::wstring text;
  for (EntityDef& entity : driver.model.entities) {
    for (const Handle& instance : driver.List(entity.name.c_str())) {
      text += DescribeInstance(driver, driver.FindByKey(driver.Key(instance)), entity);
    }
  }
  return text;
}

std::wstring ExportAll(MarshallerDll& dll, HostData& data) {
  std::wstring text;
  exported = &text;
  const struct Unset {
    ~Unset() { exported = nullptr; }
  } unset;
  dll.Create<plugin::IExportInterface>()->Export(data.NewContainer().Get(),
                                                 PluginScript::Configuration().c_str(), L"");
  return text;
}

HRESULT RecordExport(BSTR* first, BSTR* second, IRoot* root, BSTR* errorText) {
  RecordingMarshaller recorder;
  const HRESULT result = recorder(first, second, root, errorText);
  Require(exported != nullptr, "an export is recorded only inside ExportAll");
  for (const std::wstring& line : recorder.lines) *exported += line + L"\n";
  return result;
}

FaultSource PluginCallFault(PluginScript& script, FailurePlan& plan) {
  script.intercept = [&plan](std::string_view) {
    return plan.Next() ? std::optional(E_FAIL) : std::nullopt;
  };
  return PlannedFault(plan);
}

HeapFault::HeapFault(MarshallerDll& dll) {
  // On a thread's first throw the runtime takes memory for good, and cannot do without it.
  EXPECT_THROW(dll.Create<plugin::IInterface>()->Save(), cErrCodeVy);
  blocksBefore = spy.LiveBlocks();
}

FaultSource HeapFault::Source() {
  return {[this](size_t n) { spy.FailNth(n); }, [this] { return spy.HasFailed(); }};
}

}  // namespace standins
