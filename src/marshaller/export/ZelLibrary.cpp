#include "marshaller/export/ZelLibrary.h"

#include <cstdlib>
#include <string>

#include "marshaller/DllHolder.h"
#include "marshaller/Registry.h"

namespace marshaller {
namespace {

using ky::lum::WideString;
using ky::zel::IZelEnvironment;

constexpr int32_t kNotInitialized = -1006;
constexpr wchar_t kNotInitializedText[] = L"zel not correctly initialized";

struct EntryPoints {
  bool Complete() const {
    return init && cleanup && getEnvironment && createContainer && createInstList &&
           createContainerList;
  }

  void (*init)() = nullptr;
  void (*cleanup)() = nullptr;
  IZelEnvironment* (*getEnvironment)(uint32_t, void*, uint32_t, int32_t* error) = nullptr;
  void* (*createContainer)(int32_t* error) = nullptr;
  void* (*createInstList)(int32_t* error) = nullptr;
  void* (*createContainerList)(int32_t* error) = nullptr;
};

EntryPoints FindEntryPoints(const DllHolder& library) {
  EntryPoints found;
  library.GetProc("Init", found.init);
  library.GetProc("Cleanup", found.cleanup);
  library.GetProc("zelGetEnvironment", found.getEnvironment);
  library.GetProc("zelCreateContainer", found.createContainer);
  library.GetProc("zelCreateInstList", found.createInstList);
  library.GetProc("zelCreateContainerList", found.createContainerList);
  return found;
}

CRITICAL_SECTION mutex;

// All of it is under the mutex, the count too: so no new user can slip in between the last one's
// leaving and the freeing of the library.
struct State {
  // What is still in use when this module goes is not ours to take away.
  ~State() { library.LeaveLoaded(); }

  DllHolder library;
  int32_t useCount = 0;
  EntryPoints entryPoints;
};

// First made by InitZelLibraryMutex, just after the mutex, so that it goes just before it.
State& TheState() {
  static State state;
  return state;
}

void DestroyZelLibraryMutexAtExit() { DeleteCriticalSection(&mutex); }

[[nodiscard]] auto Lock() {
  EnterCriticalSection(&mutex);
  return ky::lum::osdep::UniqueHandle<CRITICAL_SECTION*, LeaveCriticalSection>(&mutex);
}

EntryPoints CurrentEntryPoints() {
  const auto lock = Lock();
  return TheState().entryPoints;
}

// What the library throws is over and done with here, while its code is still there.
bool Survives(void (*function)()) noexcept {
  try {
    function();
    return true;
  } catch (...) {
    return false;
  }
}

template <typename Factory, typename... Arguments>
auto* CallFactory(Factory* factory, Arguments... arguments) {
  if (!factory) throw ky::zel::Exception(kNotInitializedText, kNotInitialized);
  int32_t error = 0;
  auto* object = factory(arguments..., &error);
  if (error != 0) throw ky::zel::Exception(L"", error);
  return object;
}

}  // namespace

WideString BinDirectory(const wchar_t* keyPath, const wchar_t* valueName) {
  std::wstring directory = ReadMachineRegistryString(keyPath, valueName);
  if (!directory.empty() && !directory.ends_with(L'\\')) directory += L'\\';
  return directory.c_str();
}

WideString ZelLibraryPath() { return BinDirectory(kHostKey, kBinDirValue) + L"zelex.dll"; }

bool InitZelLibraryMutex() {
  InitializeCriticalSection(&mutex);
  if (std::atexit(DestroyZelLibraryMutexAtExit) != 0) {
    DeleteCriticalSection(&mutex);
    return false;
  }
  TheState();
  return true;
}

bool ZelLibrary::Load() {
  const auto lock = Lock();
  State& state = TheState();
  if (state.useCount == 0) {
    state.entryPoints = FindEntryPoints(state.library.Load(ZelLibraryPath().c_str()));
  }
  ++state.useCount;
  return state.entryPoints.Complete();
}

void ZelLibrary::Unload() {
  const auto lock = Lock();
  State& state = TheState();
  if (--state.useCount != 0) return;
  state.entryPoints = {};
  state.library.Free();
}

bool ZelLibrary::Startup() {
  if (!Load()) return false;
  if (Survives(CurrentEntryPoints().init)) return true;
  Unload();
  throw ky::zel::Exception(kNotInitializedText, kNotInitialized);
}

void ZelLibrary::Shutdown() {
  if (const auto cleanup = CurrentEntryPoints().cleanup) Survives(cleanup);
  Unload();
}

IZelEnvironment* ZelLibrary::GetEnvironment(uint32_t a, void* b, uint32_t c) {
  return CallFactory(CurrentEntryPoints().getEnvironment, a, b, c);
}

void* ZelLibrary::CreateContainer() { return CallFactory(CurrentEntryPoints().createContainer); }

void* ZelLibrary::CreateInstList() { return CallFactory(CurrentEntryPoints().createInstList); }

void* ZelLibrary::CreateContainerList() {
  return CallFactory(CurrentEntryPoints().createContainerList);
}

}  // namespace marshaller
