/*
 * Saves new groups and channels into a source in memory while allocations, writes or adds fail,
 * and checks that a second attempt repairs the first. Each run builds its own driver and source,
 * so nothing carries over but the plans and the expected text. The source is described as one
 * text, which makes any difference in names, order, properties, values or flags show up.
 */
#include "tests/faults/FailEach.h"
#include "tests/plugins/WritableDriver.h"

namespace standins {
namespace {

class SaveFaults : public LeakCheckedTest {
 protected:
  // A save that fails is tried again, and must then leave the same data as one that never failed.
  void Run(const FaultSource& fault, const std::set<int32_t>& codes) {
    const auto scenario = [&] {
      WritableDriver writable;
      writable.source_.beforeWrite = [&](std::string_view) {
        if (plan_.Next()) throw cErrCodeVy::WriteFailed;
      };
      writable.source_.declines = [&](std::string_view) { return declined_.Next(); };
      // Stands outside the try block: a fault that strikes before the save ends the run without a
      // second attempt.
      CreateInstances(writable);
      try {
        writable.driver_->Save();
      } catch (...) {
        // The faults must stop before the second attempt. For a plan this also wipes the record
        // that it failed, but the failure thrown on below is enough to keep FailEach going.
        fault.failNth(0);
        const auto save = [&] { writable.driver_->Save(); };
        EXPECT_EQ(FailureOf(save), std::nullopt);
        EXPECT_EQ(DescribeSource(writable.source_), expected_);
        throw;
      }
      return DescribeSource(writable.source_);
    };
    // Must come before FailEach, because the handler above compares with it as soon as a save
    // fails.
    expected_ = scenario();
    FailEach(fault, codes, spy_, scenario, [] {});
  }

  static void CreateInstances(WritableDriver& writable) {
    HostDriver& driver = writable.driver_;
    writable.source_.valuesPerBlock = 2;
    writable.OpenWithTempFile();
    const Handle group = writable.AddGroup(L"new");
    writable.SetCustom(group, L"a", 1);

    const auto time = writable.AddChannel(group, L"time");
    driver.Write(time.column, L"sequence_representation", OfTexts({L"implicit_linear"}));
    driver.Write(time.sequence, L"values", Of({10.0, 0.5}));
    // The two values are a start and a step, not rows, so the number of rows has to be given: 10,
    // 10.5 and 11.
    driver.Write(time.submatrix, L"number_of_rows", Of({3}));

    const auto notes = writable.AddChannel(writable.OldGroup(), L"notes", DataType::String);
    driver.Write(notes.sequence, L"values", OfTexts({L"x", L"y"}));
    driver.Write(notes.column, L"flags", Of<int16_t>({15, 0}));
  }

  static std::wstring DescribeSource(const MemorySource& source) {
    std::wstring text;
    const auto describe = [&](const auto& node) {
      text += L"\n" + node.name;
      for (const auto* map : {&node.properties, &node.customProperties}) {
        for (const auto& [name, values] : *map) text += L" " + name + L"=" + Describe(values);
      }
    };
    for (const MemoryGroup& group : source.groups) {
      describe(group);
      for (const MemoryChannel& channel : group.channels) {
        describe(channel);
        text += L" " + Describe(channel.values) + L" " + Describe(channel.flags);
      }
    }
    return text;
  }

  FailurePlan plan_;
  FailurePlan declined_;  // of the adds
  std::wstring expected_;
};

TEST_F(SaveFaults, TaskAllocator) { Run(TaskMemoryFault(spy_), {kBadAlloc}); }
TEST_F(SaveFaults, HostAllocator) { Run(HostMemoryFault(), {81}); }
TEST_F(SaveFaults, CallsIntoTheSource) { Run(PlannedFault(plan_), {69}); }
// Here the source refuses an add by its answer and throws nothing, and the driver must turn that
// into a failure.
TEST_F(SaveFaults, AddsThatTheSourceDeclines) { Run(PlannedFault(declined_), {1}); }

}  // namespace
}  // namespace standins
