// Runs a scenario again and again, with the first, the second, the third call of some kind failing,
// until the scenario gets through untouched.

#pragma once

#include <functional>
#include <new>
#include <optional>
#include <set>
#include <string>

#include "tests/Values.h"

namespace standins {

// A kind of call that can be made to fail.
struct FaultSource {
  std::function<void(size_t n)> failNth;  // 0 fails none
  std::function<bool()> hasFailed;
};

// Two in a row, because a growing string that is refused asks again for less.
inline FaultSource TaskMemoryFault(TaskAllocatorSpy& spy) {
  return {[&spy](size_t n) { spy.FailNth(n, 2); }, [&spy] { return spy.HasFailed(); }};
}

inline FaultSource HostMemoryFault() {
  return {[](size_t n) { HostAllocator::Get().FailNth(n); },
          [] { return HostAllocator::Get().HasFailed(); }};
}

// For a stand-in whose hook asks `plan`.
inline FaultSource PlannedFault(FailurePlan& plan) {
  return {[&plan](size_t n) { plan = FailurePlan(n); }, [&plan] { return plan.HasFailed(); }};
}

// Stands among the codes for std::bad_alloc.
inline constexpr int32_t kBadAlloc = -1;

// The code with which `action` fails, or none.
template <typename Action>
std::optional<int32_t> FailureOf(Action action) {
  try {
    action();
    return std::nullopt;
  } catch (DataCache::cErrCodeVy code) {
    return static_cast<int32_t>(code);
  } catch (const DataCache::ToIntMsgVy& message) {
    return static_cast<int32_t>(message.Code());
  } catch (const std::bad_alloc&) {
    return kBadAlloc;
  }
}

// `scenario` describes the data that it ended with. Each run must end with the same data as one
// without faults, or fail with one of `codes`, and must leave no memory and pass `expectClean`.
inline void FailEach(const FaultSource& fault, const std::set<int32_t>& codes,
                     TaskAllocatorSpy& spy, const std::function<std::wstring()>& scenario,
                     const std::function<void()>& expectClean) {
  const std::wstring expected = scenario();
  const size_t blocks = spy.LiveBlocks();
  const size_t buffers = HostAllocator::Get().LiveBuffers();

  size_t failedRuns = 0;
  for (size_t n = 1; !testing::Test::HasFailure(); ++n) {
    SCOPED_TRACE("call " + std::to_string(n) + " fails");
    std::wstring data;
    fault.failNth(n);
    const std::optional<int32_t> failure = FailureOf([&] { data = scenario(); });
    const bool touched = fault.hasFailed();
    fault.failNth(0);

    if (failure) {
      EXPECT_THAT(codes, testing::Contains(*failure));
      ++failedRuns;
    } else {
      EXPECT_EQ(data, expected);
    }
    EXPECT_EQ(spy.LiveBlocks(), blocks);
    EXPECT_EQ(HostAllocator::Get().LiveBuffers(), buffers);
    expectClean();
    if (!touched && !failure) break;
  }
  EXPECT_GT(failedRuns, 0u);
}

// For the few values of a scenario.
inline std::wstring Describe(const DataCache::ValueArray& values) {
  const std::string text = testing::PrintToString(values);
  return {text.begin(), text.end()};
}

}  // namespace standins
