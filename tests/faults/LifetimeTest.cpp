// Many threads at once, and many loads in a row.

#include <span>
#include <thread>
#include <vector>

#include "tests/faults/Scenarios.h"

namespace standins {
namespace {

using Threads = DllTest;

TEST_F(Threads, EightWorkAtOnce) {
  FillTree(script_.tree);
  const auto work = [&] { return ImportAll(dll_, PluginScript::Configuration()); };
  const std::wstring expected = work();

  std::vector<std::wstring> results(8);
  {
    std::vector<std::jthread> threads;
    for (std::wstring& result : results) {
      threads.emplace_back([&] {
        for (int round = 0; round < 10 && (round == 0 || result == expected); ++round)
          result = work();
      });
    }
  }
  EXPECT_THAT(results, testing::Each(expected));
}

// What a module can leave behind in a process, apart from what the stand-ins count.
struct Footprint {
  static Footprint Take() {
    Footprint footprint;
    HANDLE heaps[64];
    for (const HANDLE heap : std::span(heaps, GetProcessHeaps(64, heaps))) {
      for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) footprint.heapBytes += entry.cbData;
      }
    }
    for (uintptr_t handle = 4; handle < 8192; handle += 4) {
      DWORD flags = 0;
      footprint.handles += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags) != 0;
    }
    footprint.firstFreeTlsSlot = TlsAlloc();
    TlsFree(footprint.firstFreeTlsSlot);
    return footprint;
  }

  size_t heapBytes = 0;
  size_t handles = 0;
  DWORD firstFreeTlsSlot = 0;
};

using Unloading = LeakCheckedTest;

TEST_F(Unloading, AHundredTimesLeavesNothingBehind) {
  PrivateRegistry registry;
  PluginScript script;
  FillTree(script.tree);
  const auto loadUseAndUnload = [&] {
    MarshallerDll dll;
    ImportAll(dll, PluginScript::Configuration());
    EXPECT_THROW(ImportAll(dll, L""), ToIntMsgVy);
    script.received.clear();
  };

  loadUseAndUnload();
  const Footprint before = Footprint::Take();
  for (int round = 0; round < 100; ++round) loadUseAndUnload();
  const Footprint after = Footprint::Take();

  EXPECT_EQ(GetModuleHandleW(L"vxr_marshaller.dll"), nullptr);
  EXPECT_EQ(after.heapBytes, before.heapBytes);
  EXPECT_EQ(after.handles, before.handles);
  EXPECT_EQ(after.firstFreeTlsSlot, before.firstFreeTlsSlot);
}

}  // namespace
}  // namespace standins
