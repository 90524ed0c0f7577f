#include "standins/TaskAllocatorSpy.h"

#include <objbase.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "standins/Guards.h"

namespace standins {
namespace {

// COM keeps a spy registered for as long as one of its blocks lives, so there is a single one for
// the process, which is never revoked. A TaskAllocatorSpy switches it on and off.
//
// COM holds a lock from each Pre call to its Post call; `mutex` is for the test's own access.
struct Spy final : IMallocSpy {
  static Spy& Get() {
    static Spy& spy = *[] {
      auto* created = new Spy;
      Require(SUCCEEDED(CoRegisterMallocSpy(created)), "cannot spy on the task allocator");
      return created;
    }();
    return spy;
  }

  HRESULT QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }

  SIZE_T PreAlloc(SIZE_T size) override {
    const std::lock_guard lock(mutex);
    return Request(size);
  }
  void* PostAlloc(void* block) override {
    const std::lock_guard lock(mutex);
    // Wine allocates the size that was asked for, not the one that PreAlloc answered.
    if (block && guarding)
      block = HeapReAlloc(GetProcessHeap(), 0, block, requestedSize + kGuardSize);
    Track(block);
    return block;
  }

  SIZE_T PreRealloc(void* block, SIZE_T size, void** actual, BOOL) override {
    const std::lock_guard lock(mutex);
    *actual = block;
    reallocated = block;
    if (const auto found = live.find(block); found != live.end()) {
      CheckGuardBytes(block, found->second);
    }
    return Request(size);
  }
  void* PostRealloc(void* block, BOOL) override {
    const std::lock_guard lock(mutex);
    if (block) Forget(reallocated);
    Track(block);
    return block;
  }

  void* PreFree(void* block, BOOL) override {
    const std::lock_guard lock(mutex);
    if (const auto found = live.find(block); found != live.end()) {
      CheckGuardAndPoison(block, found->second);
      Forget(block);
    }
    return block;
  }
  void PostFree(BOOL) override {}

  void* PreGetSize(void* block, BOOL) override { return block; }
  SIZE_T PostGetSize(SIZE_T size, BOOL) override { return size; }
  void* PreDidAlloc(void* block, BOOL) override { return block; }
  int PostDidAlloc(void*, BOOL, int answer) override { return answer; }
  void PreHeapMinimize() override {}
  void PostHeapMinimize() override {}

  // The size to allocate in place of `size`; 0 makes COM fail the request.
  SIZE_T Request(SIZE_T size) {
    guarding = watching;
    if (!guarding) return size;
    requestedSize = size;
    ++requests;
    return failures.Next() ? 0 : size + kGuardSize;
  }

  void Track(void* block) {
    if (!block || !guarding) return;
    WriteGuardBytes(block, requestedSize);
    live[block] = requestedSize;
    liveBytes += requestedSize;
    peakBytes = std::max(peakBytes, liveBytes);
  }

  void Forget(void* block) {
    if (const auto node = live.extract(block)) liveBytes -= node.mapped();
  }

  void Reset(bool watch) {
    const std::lock_guard lock(mutex);
    watching = watch;
    live.clear();
    liveBytes = peakBytes = requests = 0;
    failures = {};
  }

  std::mutex mutex;
  bool watching = false;
  std::unordered_map<void*, size_t> live;
  size_t liveBytes = 0;
  size_t peakBytes = 0;
  size_t requests = 0;
  FailurePlan failures;

  // The request between its Pre and its Post call.
  bool guarding = false;
  size_t requestedSize = 0;
  void* reallocated = nullptr;
};

template <typename Action>
auto WithSpy(Action action) {
  Spy& spy = Spy::Get();
  const std::lock_guard lock(spy.mutex);
  return action(spy);
}

}  // namespace

TaskAllocatorSpy::TaskAllocatorSpy() { Spy::Get().Reset(true); }

TaskAllocatorSpy::~TaskAllocatorSpy() { Spy::Get().Reset(false); }

size_t TaskAllocatorSpy::LiveBlocks() const {
  return WithSpy([](Spy& spy) { return spy.live.size(); });
}

size_t TaskAllocatorSpy::PeakBytes() const {
  return WithSpy([](Spy& spy) { return spy.peakBytes; });
}

size_t TaskAllocatorSpy::Requests() const {
  return WithSpy([](Spy& spy) { return spy.requests; });
}

void TaskAllocatorSpy::FailNth(size_t n, size_t run) {
  WithSpy([=](Spy& spy) { spy.failures = FailurePlan(n, run); });
}

bool TaskAllocatorSpy::HasFailed() const {
  return WithSpy([](Spy& spy) { return spy.failures.HasFailed(); });
}

}  // namespace standins
