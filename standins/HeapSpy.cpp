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
  Require(RedirectImport(GetModuleHandleW(L"vxr_marshaller.dll"), import, target),
          "the DLL does not import the heap's functions");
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
