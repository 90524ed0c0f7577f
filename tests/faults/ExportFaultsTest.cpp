/*
 * Runs one whole export again and again while a single kind of call fails, and checks that a run
 * either records what an undisturbed one does or ends in an expected failure. The fixture supplies
 * the data and the check for leftovers, and FailEach drives the loop. The last test loops by
 * itself, because it also repeats the walk from inside the plug-in.
 */
#include "tests/faults/FailEach.h"
#include "tests/faults/Scenarios.h"

namespace standins {
namespace {

using testing::HasSubstr;

// An export takes no buffers from the host's allocator, so there is no loop for that.
class ExportFaults : public ExportTest {
 protected:
  ExportFaults() { FillData(data_); }

  void Run(const FaultSource& fault, const std::set<int32_t>& codes) {
    script_.marshal = RecordExport;
    FailEach(
        fault, codes, spy_, [&] { return ExportAll(dll_, data_); },
        [&] {
          EXPECT_EQ(data_.liveObjects + script_.liveObjects, 0);
          EXPECT_EQ(library_.inits, library_.cleanups);
          EXPECT_FALSE(PluginScript::IsDllLoaded() || HostLibrary::IsDllLoaded());
        });
  }
};

TEST_F(ExportFaults, TaskAllocator) { Run(TaskMemoryFault(spy_), {kBadAlloc, 25, 65}); }

TEST_F(ExportFaults, Heap) {
  HeapFault heap(dll_);
  // Refuses the first request that Create makes, which must come out as code 62 and not as
  // std::bad_alloc, for which FailureOf gives -1.
  heap.spy.FailNth(1);
  EXPECT_EQ(FailureOf([&] { dll_.Create<plugin::IExportInterface>(); }), 62);
  Run(heap.Source(), {kBadAlloc, 25, 62, 65});
}

TEST_F(ExportFaults, CallsIntoThePlugin) {
  FailurePlan plan;
  Run(PluginCallFault(script_, plan), {25, 65});
}

// The second walk over the same tree shows that nothing half made was kept.
TEST_F(ExportFaults, CallsIntoTheHostsData) {
  Export();
  const std::vector<std::wstring> whole = recorded_.lines;
  script_.marshal = [&](BSTR* first, BSTR* second, IRoot* root, BSTR* errorText) {
    const HRESULT result = recorded_(first, second, root, errorText);
    if (result != S_OK) {
      EXPECT_EQ(result, E_FAIL);
      EXPECT_EQ(recorded_(first, second, root, errorText), S_OK);
    }
    EXPECT_EQ(recorded_.lines, whole);
    return result;
  };

  for (const Fault fault : {Fault::Throw, Fault::DeliverNothing}) {
    FailurePlan plan;
    data_.intercept = [&](std::string_view call) {
      // Finding nothing is no failure, and what the source's QueryInterface throws passes.
      if (call == (fault == Fault::Throw ? "Container.Query" : "Instance.FindAttribute")) {
        return Fault::None;
      }
      return plan.Next() ? fault : Fault::None;
    };
    // HasFailed here tells of the run before, so the loop ends after the first run that no fault
    // touched. If an export makes three such calls, runs 1 to 3 fail one each and run 4 is the
    // last.
    for (size_t n = 1; n == 1 || plan.HasFailed(); ++n) {
      SCOPED_TRACE(n);
      plan = FailurePlan(n, 1);
      try {
        Export();
        // An export may get through although a call delivered nothing, but never after one that
        // threw.
        EXPECT_TRUE(fault == Fault::DeliverNothing || !plan.HasFailed());
      } catch (const ToIntMsgVy& failure) {
        EXPECT_THAT(Exact(failure.Text()),
                    testing::AnyOf(HasSubstr(L"(104)"), HasSubstr(L"(112)")));
      }
      ASSERT_EQ(data_.liveObjects, 0);
    }
  }
  EXPECT_EQ(library_.inits, library_.cleanups);
}

}  // namespace
}  // namespace standins
