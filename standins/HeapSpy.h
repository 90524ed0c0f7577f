// Watches what the marshaller DLL takes from the C runtime's heap, which is where its `new` ends
// up.

#pragma once

#include <cstddef>

namespace standins {

// Goes between the loaded DLL and its imports of malloc and free. One at a time, for one thread.
class HeapSpy {
 public:
  HeapSpy();
  HeapSpy(const HeapSpy&) = delete;
  HeapSpy& operator=(const HeapSpy&) = delete;
  ~HeapSpy();

  size_t LiveBlocks() const;

  // Refuses the `n`th request from now on, counted from 1. An `n` of 0 refuses none.
  void FailNth(size_t n);
  bool HasFailed() const;
};

}  // namespace standins
