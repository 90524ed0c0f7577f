#include "standins/HeapSpy.h"

#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "standins/Guards.h"
#include "standins/ModuleTables.h"

namespace standins {
namespace {

std::unordered_set<void*> live;
FailurePlan failures;

void* Allocate(size_t size) {
  return failures.Next() ? nullptr : *live.insert(std::malloc(size)).first;
}

void Free(void* block) {
  live.erase(block);
  std::free(block);
}

template <typename Function>
void Redirect(std::string_view import, Function* target) {
  const HMODULE module = GetModuleHandleW(L"vxr_marshaller.dll");
  auto* library = ModuleTable<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
  for (; library->Name != 0; ++library) {
    const auto* name = InModule<ULONGLONG>(module, library->OriginalFirstThunk);
    for (auto* slot = InModule<Function*>(module, library->FirstThunk); *name != 0;
         ++name, ++slot) {
      if (IMAGE_SNAP_BY_ORDINAL(*name)) continue;
      if (InModule<char>(module, *name + offsetof(IMAGE_IMPORT_BY_NAME, Name)) != import) continue;
      DWORD protection = 0;
      VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
      *slot = target;
      return;
    }
  }
  Require(false, "the DLL does not import the heap's functions");
}

}  // namespace

HeapSpy::HeapSpy() {
  live.clear();
  FailNth(0);
  Redirect("malloc", Allocate);
  Redirect("free", Free);
}

HeapSpy::~HeapSpy() {
  Redirect("malloc", malloc);
  Redirect("free", free);
}

size_t HeapSpy::LiveBlocks() const { return live.size(); }

void HeapSpy::FailNth(size_t n) { failures = FailurePlan(n); }

bool HeapSpy::HasFailed() const { return failures.HasFailed(); }

}  // namespace standins
