// A small import and a small export through the built DLL, each of which touches every kind of
// value once.

#pragma once

#include <string>

#include "tests/dll/DllTest.h"

namespace standins {

void FillTree(Tree& tree);

// Opens a driver, reads every attribute and property that it can reach, and describes them.
std::wstring ImportAll(MarshallerDll& dll, const std::wstring& configuration);

}  // namespace standins
