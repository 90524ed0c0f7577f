// Many threads at once, and many loads in a row.

#include <span>
#include <thread>
#include <vector>

#include "standins/HeapUse.h"
#include "tests/faults/Scenarios.h"

namespace standins {
namespace {

// Plug-ins of both kinds, and data to export.
class Lifetime : public LeakCheckedTest {
 protected:
  Lifetime() {
    FillTree(script_.tree);
    FillData(data_);
    script_.marshal = RecordExport;
  }

  std::wstring UseEveryRoad(MarshallerDll& dll) {
    return ImportAll(dll, PluginScript::Configuration()) +
           ImportAll(dll, ComServer::Configuration()) + ExportAll(dll, data_);
  }

  PrivateRegistry registry_;
  HostLibrary library_{registry_};
  PluginScript script_;
  HostData data_;
};

TEST_F(Lifetime, EightThreadsWorkAtOnce) {
  MarshallerDll dll;
  const auto work = [&] { return UseEveryRoad(dll); };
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
      footprint.heapBytes += InUse(heap).bytes;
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

TEST_F(Lifetime, AHundredLoadsLeaveNothingBehind) {
  const auto loadUseAndUnload = [&] {
    MarshallerDll dll;
    UseEveryRoad(dll);
    EXPECT_THROW(ImportAll(dll, L""), ToIntMsgVy);
    script_.received.clear();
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
