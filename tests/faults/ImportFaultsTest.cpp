/*
 * Runs one whole import again and again while a single kind of call fails, once through a plug-in
 * library and once through a COM server. Both go through the same Run, so they must meet the same
 * codes and leave neither objects nor a loaded plug-in.
 */
#include "tests/faults/FailEach.h"
#include "tests/faults/Scenarios.h"

namespace standins {
namespace {

class ImportFaults : public DllTest,
                     public testing::WithParamInterface<std::function<std::wstring()>> {
 protected:
  void Run(const FaultSource& fault, const std::set<int32_t>& codes) {
    FillTree(script_.tree);
    // The parameter is a function, so the configuration text is made when the test runs and not
    // when the suite is registered.
    const std::wstring configuration = GetParam()();
    FailEach(
        fault, codes, spy_, [&] { return ImportAll(dll_, configuration); },
        [&] {
          EXPECT_EQ(script_.liveObjects, 0);
          EXPECT_FALSE(PluginScript::IsDllLoaded() || ComServer::IsDllLoaded());
        });
  }
};

INSTANTIATE_TEST_SUITE_P(Library, ImportFaults, testing::Values(PluginScript::Configuration));
INSTANTIATE_TEST_SUITE_P(Com, ImportFaults, testing::Values(ComServer::Configuration));

// COM and the plug-in run short as well, and then fail their call.
TEST_P(ImportFaults, TaskAllocator) { Run(TaskMemoryFault(spy_), {kBadAlloc, 12, 14, 25, 65}); }

TEST_P(ImportFaults, HostAllocator) { Run(HostMemoryFault(), {81}); }

TEST_P(ImportFaults, Heap) {
  HeapFault heap(dll_);
  Run(heap.Source(), {kBadAlloc, 60, 65, 81});
}

TEST_P(ImportFaults, CallsIntoThePlugin) {
  FailurePlan plan;
  Run(PluginCallFault(script_, plan), {12, 14, 25, 60, 65, 156});
}

}  // namespace
}  // namespace standins
