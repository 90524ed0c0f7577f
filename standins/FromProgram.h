// How a stand-in DLL reaches what the program has set up for it, so that the program need not hold
// the DLL.

#pragma once

#include <windows.h>

namespace standins {

// Calls the program's export `name`, which gives a pointer to a T.
template <typename T>
T& FromProgram(const char* name) {
  const FARPROC find = GetProcAddress(GetModuleHandleW(nullptr), name);
  return *reinterpret_cast<T* (*)()>(reinterpret_cast<void (*)()>(find))();
}

}  // namespace standins
