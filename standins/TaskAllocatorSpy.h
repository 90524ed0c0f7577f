// Watches the COM task allocator of the whole process, BSTRs and SAFEARRAYs included.

#pragma once

#include <cstddef>

namespace standins {

// While one exists, every new block has guard bytes behind it and is poisoned when freed. An
// overrun ends the process. Blocks from before are left alone, and blocks may outlive the spy.
// One spy at a time; it may watch many threads.
class TaskAllocatorSpy {
 public:
  TaskAllocatorSpy();
  TaskAllocatorSpy(const TaskAllocatorSpy&) = delete;
  TaskAllocatorSpy& operator=(const TaskAllocatorSpy&) = delete;
  ~TaskAllocatorSpy();

  // All three count only what was allocated under this spy.
  size_t LiveBlocks() const;
  size_t PeakBytes() const;
  size_t Requests() const;

  // Refuses the `n`th allocation or reallocation from now on, counted from 1, and the `run` - 1
  // that follow it. An `n` of 0 refuses none.
  void FailNth(size_t n, size_t run = 1);

  // Whether a request was refused since FailNth.
  bool HasFailed() const;
};

}  // namespace standins
