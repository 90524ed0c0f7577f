// Instances made for the host while memory runs short: one that could not be made is not listed.

#include "tests/dll/DllTest.h"
#include "tests/faults/FailEach.h"
#include "tests/faults/Scenarios.h"

namespace standins {
namespace {

class CreateFaults : public DllTest {
 protected:
  void Run(const FaultSource& fault, const std::set<int32_t>& codes) {
    script_.tree.AddGroup(L"group").AddChannel(L"a", Numbers<double>(VT_R8, {1, 2}));
    FailEach(
        fault, codes, spy_, [&] { return CreateOfEachEntity(); },
        [&] { EXPECT_EQ(script_.liveObjects, 0); });
  }

 private:
  static std::vector<std::wstring> Keys(HostDriver& driver, const EntityDef& entity) {
    std::vector<std::wstring> keys;
    for (const Handle& instance : driver.List(entity.name.c_str())) {
      keys.push_back(driver.Key(instance));
    }
    return keys;
  }

  std::wstring CreateOfEachEntity() {
    HostDriver driver(dll_.Create<plugin::IInterface>());
    // The host brings the root, which makes room for one of its own.
    driver.Open(PluginScript::Configuration() + L"<filename>run.dat</filename><model></model>");
    std::wstring text;
    for (EntityDef& entity : driver.model.entities) {
      AttributeIterator initial;
      initial.records.emplace_back(entity.FindAttribute(L"name"), 1, OfTexts({L"new"}));
      initial.properties.PushBack({L"a", 0, 0}).Values() = 1;
      const std::vector<std::wstring> before = Keys(driver, entity);
      Handle made;
      try {
        made = driver.Create(entity.name.c_str(), &initial);
      } catch (...) {
        // Once the instance is there, only its handle can still fail, and nothing is undone.
        std::vector<std::wstring> after = Keys(driver, entity);
        EXPECT_EQ(driver->CountInstances(entity, nullptr), after.size()) << entity.name;
        if (after.size() > before.size()) {
          EXPECT_TRUE(after.back().starts_with(L"<" + entity.name + L">#")) << after.back();
          after.pop_back();
        }
        EXPECT_EQ(after, before) << entity.name;
        throw;
      }
      text += driver.Key(made) + L" " + driver.Text(made, L"name") + L"\n";
    }
    return text;
  }
};

TEST_F(CreateFaults, Heap) {
  HeapFault heap(dll_);
  Run(heap.Source(), {kBadAlloc, 60, 65, 81});
}

TEST_F(CreateFaults, TaskAllocator) { Run(TaskMemoryFault(spy_), {kBadAlloc, 12, 14, 25, 65}); }

TEST_F(CreateFaults, HostAllocator) { Run(HostMemoryFault(), {81}); }

}  // namespace
}  // namespace standins
