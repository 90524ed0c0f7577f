// Refuses memory to a DLL while it starts, before any of its code has run.
//
// A DLL's imports are bound while it loads, from the export tables of the libraries it imports
// from. So for the time of one LoadLibraryExW the entries of msvcrt's exports malloc, calloc and
// realloc lead here instead: an entry holds a 32-bit offset from msvcrt's base, so each leads to a
// jump in a page placed just above msvcrt, and the jump to a function of this program. The program
// and every library it has loaded bound their imports long before and are untouched. Once
// LoadLibraryExW is done, the entries are as they were, and the DLL's imports, if it is still
// loaded, lead to the C runtime's own functions again. The page stays for the rest of the process,
// for whatever else was loaded meanwhile and bound to it; by then its jumps lead straight through.

#pragma once

#include <windows.h>

#include "standins/Guards.h"

namespace standins {

// LoadLibraryExW as a host calls it, with the DLL's requests of malloc, calloc and realloc counted
// together by `plan` while it runs, and those that `plan` picks refused. GetLastError then tells
// what it would after LoadLibraryExW. An exception that leaves LoadLibraryExW leaves this too. One
// thread at a time.
HMODULE LoadShortOfMemory(const wchar_t* path, FailurePlan& plan);

}  // namespace standins
