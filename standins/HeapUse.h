// What a Windows heap has given out and not had back, for tests that look for what a module leaves
// behind.

#pragma once

#include <windows.h>

#include <cstddef>

namespace standins {

struct HeapUse {
  size_t blocks = 0;
  size_t bytes = 0;
};

// Counts the busy blocks of `heap`. A heap that checks its callers keeps each freed block back for
// a while, filled with the pattern FEEEFEEE, and lists it as busy; those are not counted.
HeapUse InUse(HANDLE heap);

}  // namespace standins
