// Many threads at once, many loads in a row, and what a load and an unload do in what order.

#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "standins/HeapUse.h"
#include "standins/ModuleTables.h"
#include "standins/StartUpHeap.h"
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

  bool operator==(const Footprint&) const = default;

  size_t heapBytes = 0;
  size_t handles = 0;
  DWORD firstFreeTlsSlot = 0;
};

void PrintTo(const Footprint& footprint, std::ostream* out) {
  *out << footprint.heapBytes << " bytes, " << footprint.handles << " handles, TLS slot "
       << footprint.firstFreeTlsSlot;
}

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

// One variable of the C runtime's environment, which the DLL shares, for as long as this lives.
class RuntimeVariable {
 public:
  RuntimeVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    Set(value);
  }
  RuntimeVariable(const RuntimeVariable&) = delete;
  RuntimeVariable& operator=(const RuntimeVariable&) = delete;
  ~RuntimeVariable() { Set(old_); }

 private:
  void Set(const std::string& value) { _putenv((name_ + "=" + value).c_str()); }  // "" removes

  std::string name_;
  std::string old_;
};

// The locale that the C runtime's environment names, by LC_ALL and by LANG ("" for none). Shells
// on Windows may set either.
struct LocaleVariables {
  const char* name;
  const char* lcAll;
  const char* lang;
};

class StartShortOfMemory : public Lifetime, public testing::WithParamInterface<LocaleVariables> {};

// A load either fails and leaves nothing, not even the module, or starts a DLL that works as any
// other and goes without a trace; whatever locale the environment names, the process goes on.
//
// The C++ runtime's first exception on a thread takes memory for the thread's exception state, and
// it ends the process when there is none; so a start-up that gets all it asks for must throw
// nothing. The exceptions that a refusal causes get their state from the requests that follow it.
TEST_P(StartShortOfMemory, FailsWholeOrMakesDoWithout) {
  const RuntimeVariable lcAll("LC_ALL", GetParam().lcAll);
  const RuntimeVariable lang("LANG", GetParam().lang);
  const std::wstring path = BesideProgram(L"vxr_marshaller.dll");
  std::wstring expected;
  // True when the DLL started. Its roads give what they gave the first time.
  const auto startAndUse = [&](FailurePlan& plan) {
    HMODULE started = nullptr;
    EXPECT_NO_THROW(started = LoadShortOfMemory(path.c_str(), plan));
    if (!started) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
      return false;
    }
    {
      MarshallerDll dll;  // the same start, loaded a second time
      FreeLibrary(started);
      const std::wstring used = UseEveryRoad(dll);
      if (expected.empty()) expected = used;
      EXPECT_EQ(used, expected);
    }
    script_.received.clear();
    return true;
  };
  {
    // Wine keeps something for good of the first load, the first trace, the first look at the heaps
    // and the first exception that the DLL throws.
    SCOPED_TRACE("nothing is refused");
    FailurePlan none;
    ASSERT_TRUE(startAndUse(none));
    MarshallerDll dll;
    EXPECT_THROW(ImportAll(dll, L""), ToIntMsgVy);
    Footprint::Take();
  }

  // Also two in a row, since a refusal makes the runtime ask again or throw, which asks too.
  size_t failedLoads = 0, refusedButWorked = 0;
  for (const size_t run : {1, 2}) {
    for (size_t n = 1; !HasFailure(); ++n) {
      SCOPED_TRACE(std::to_string(run) + " requests of the start-up refused from request " +
                   std::to_string(n));
      const Footprint before = Footprint::Take();
      FailurePlan plan(n, run);
      const bool worked = startAndUse(plan);
      ASSERT_EQ(GetModuleHandleW(L"vxr_marshaller.dll"), nullptr);
      EXPECT_EQ(Footprint::Take(), before);
      if (!plan.HasFailed()) break;
      ++(worked ? refusedButWorked : failedLoads);
    }
  }
  EXPECT_GT(failedLoads, 0u);
  EXPECT_GT(refusedButWorked, 0u);
}

INSTANTIATE_TEST_SUITE_P(Lifetime, StartShortOfMemory,
                         testing::Values(LocaleVariables{"Unset", "", ""},
                                         LocaleVariables{"C", "C", ""},
                                         LocaleVariables{"CUtf8", "C.UTF-8", ""},
                                         LocaleVariables{"EnglishByLang", "", "en_US.UTF-8"},
                                         LocaleVariables{"German", "de_DE", ""},
                                         LocaleVariables{"Unknown", "xx_NOWHERE.none", ""}),
                         [](const auto& row) { return row.param.name; });

// What the DLL does with critical sections and the host's context, in order.
enum Call { kEnter, kDelete, kRelease };
std::vector<std::pair<Call, const void*>> calls;

void EnterAndNote(CRITICAL_SECTION* section) {
  calls.emplace_back(kEnter, section);
  EnterCriticalSection(section);
}

void DeleteAndNote(CRITICAL_SECTION* section) {
  calls.emplace_back(kDelete, section);
  DeleteCriticalSection(section);
}

// The mutex is the one critical section that an export enters. Its deletion at unload must come
// before the context goes, since the host may end the context's life when its last reference goes.
TEST_F(Lifetime, UnloadingDeletesTheLoadersMutexBeforeItReleasesTheContext) {
  calls.clear();
  std::optional<MarshallerDll> dll(std::in_place);
  const HMODULE module = GetModuleHandleW(L"vxr_marshaller.dll");
  ASSERT_TRUE(RedirectImport(module, "EnterCriticalSection", EnterAndNote));
  ASSERT_TRUE(RedirectImport(module, "DeleteCriticalSection", DeleteAndNote));
  dll->context.onLastRelease = [] { calls.emplace_back(kRelease, nullptr); };

  ExportAll(*dll, data_);
  ASSERT_FALSE(calls.empty());
  const void* mutex = calls.front().second;
  EXPECT_THAT(calls, testing::Each(std::pair(kEnter, mutex)));
  calls.clear();
  dll.reset();
  std::erase_if(calls, [&](const auto& call) { return call.second != mutex && call.second; });
  EXPECT_THAT(calls, testing::ElementsAre(std::pair(kDelete, mutex), std::pair(kRelease, nullptr)));
}

}  // namespace
}  // namespace standins
