#include "standins/StartUpHeap.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "standins/ModuleTables.h"

namespace standins {
namespace {

FailurePlan* activePlan = nullptr;  // while a load runs

bool Refuse() {
  if (!activePlan || !activePlan->Next()) return false;
  errno = ENOMEM;
  return true;
}

// This program's own imports lead to the C runtime's functions.
void* Malloc(size_t size) { return Refuse() ? nullptr : std::malloc(size); }
void* Calloc(size_t count, size_t size) { return Refuse() ? nullptr : std::calloc(count, size); }
void* Realloc(void* block, size_t size) { return Refuse() ? nullptr : std::realloc(block, size); }

const struct {
  const char* name;
  void* own;
  void* ours;
} kFunctions[] = {
    {"malloc", reinterpret_cast<void*>(std::malloc), reinterpret_cast<void*>(Malloc)},
    {"calloc", reinterpret_cast<void*>(std::calloc), reinterpret_cast<void*>(Calloc)},
    {"realloc", reinterpret_cast<void*>(std::realloc), reinterpret_cast<void*>(Realloc)},
};

HMODULE Crt() { return GetModuleHandleW(L"msvcrt.dll"); }

// jmp [rip+0], followed by the address to go to.
constexpr unsigned char kJumpCode[] = {0xFF, 0x25, 0, 0, 0, 0};
constexpr size_t kJumpSize = 16;

using Offsets = std::array<DWORD, std::size(kFunctions)>;

// A jump for each of kFunctions, as offsets from msvcrt's base.
Offsets MakeJumps() {
  constexpr uintptr_t kGranularity = 0x10000;
  constexpr uintptr_t kReach = uintptr_t{1} << 32;
  const auto base = reinterpret_cast<uintptr_t>(Crt());
  char* page = nullptr;
  for (uintptr_t at =
           (base + OptionalHeader(Crt()).SizeOfImage + kGranularity - 1) & ~(kGranularity - 1);
       !page && at + kGranularity - base < kReach; at += kGranularity) {
    page = static_cast<char*>(VirtualAlloc(reinterpret_cast<void*>(at), kGranularity,
                                           MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  }
  Require(page != nullptr, "no room for jumps within reach of msvcrt");
  Offsets offsets;
  for (size_t index = 0; index < offsets.size(); ++index) {
    char* jump = page + index * kJumpSize;
    std::memcpy(jump, kJumpCode, sizeof kJumpCode);
    std::memcpy(jump + sizeof kJumpCode, &kFunctions[index].ours, sizeof(void*));
    offsets[index] = static_cast<DWORD>(reinterpret_cast<uintptr_t>(jump) - base);
  }
  DWORD protection = 0;
  VirtualProtect(page, kGranularity, PAGE_EXECUTE_READ, &protection);
  FlushInstructionCache(GetCurrentProcess(), page, kGranularity);
  return offsets;
}

const Offsets& JumpOffsets() {
  static const Offsets offsets = MakeJumps();
  return offsets;
}

void WriteEntry(DWORD* entry, DWORD offset) {
  DWORD protection = 0;
  VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &protection);
  *entry = offset;
  VirtualProtect(entry, sizeof *entry, protection, &protection);
}

// From its making to its end: the entries lead to the jumps, and `plan` counts.
class Detour {
 public:
  Detour(const wchar_t* path, FailurePlan& plan) : path_(path) {
    for (size_t index = 0; index < std::size(kFunctions); ++index) {
      entries_[index] = ExportEntry(Crt(), kFunctions[index].name);
      Require(entries_[index] != nullptr, "msvcrt lacks a function of the heap");
      saved_[index] = *entries_[index];
      WriteEntry(entries_[index], JumpOffsets()[index]);
    }
    activePlan = &plan;
  }
  Detour(const Detour&) = delete;
  Detour& operator=(const Detour&) = delete;

  ~Detour() {
    activePlan = nullptr;
    for (size_t index = 0; index < std::size(kFunctions); ++index) {
      WriteEntry(entries_[index], saved_[index]);
      if (const HMODULE loaded = GetModuleHandleW(path_)) {
        RedirectImport(loaded, kFunctions[index].name, kFunctions[index].own);
      }
    }
  }

 private:
  const wchar_t* path_;
  DWORD* entries_[std::size(kFunctions)] = {};
  DWORD saved_[std::size(kFunctions)] = {};
};

}  // namespace

HMODULE LoadShortOfMemory(const wchar_t* path, FailurePlan& plan) {
  HMODULE module = nullptr;
  DWORD error = ERROR_SUCCESS;
  {
    const Detour detour(path, plan);
    module = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    error = GetLastError();
  }
  SetLastError(error);
  return module;
}

}  // namespace standins
