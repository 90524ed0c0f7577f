// Collects what the process writes to the debugger.

#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "lum/osdep/Owners.h"

// One at a time. Windows raises each line as an exception, and a vectored handler sees it first.
class DebuggerLines {
 public:
  // The lines since the last call.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  static LONG Collect(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != DBG_PRINTEXCEPTION_C) return EXCEPTION_CONTINUE_SEARCH;
    lines_.emplace_back(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
    return EXCEPTION_CONTINUE_EXECUTION;
  }

  static inline std::vector<std::string> lines_;
  ky::lum::osdep::UniqueHandle<void*, RemoveVectoredExceptionHandler> handler_{
      AddVectoredExceptionHandler(TRUE, Collect)};
};
