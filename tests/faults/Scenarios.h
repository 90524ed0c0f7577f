// A small import and a small export through the built DLL, each of which touches every kind of
// value once.

#pragma once

#include <string>

#include "standins/HeapSpy.h"
#include "tests/dll/ExportTest.h"
#include "tests/faults/FailEach.h"

namespace standins {

void FillTree(Tree& tree);

// Opens a driver, reads every attribute and property that it can reach, and describes them.
std::wstring ImportAll(MarshallerDll& dll, const std::wstring& configuration);

// Exports `data` and gives what the plug-in saw of it. The script's marshaller must be
// RecordExport.
std::wstring ExportAll(MarshallerDll& dll, HostData& data);
HRESULT RecordExport(BSTR* first, BSTR* second, IRoot* root, BSTR* errorText);

// Makes the calls into the stand-in plug-in fail as `plan` says.
FaultSource PluginCallFault(PluginScript& script, FailurePlan& plan);

// Makes the DLL's own `new` fail, and the test too if a block is left at the end.
struct HeapFault {
  explicit HeapFault(MarshallerDll& dll);
  ~HeapFault() { EXPECT_EQ(spy.LiveBlocks(), blocksBefore); }
  FaultSource Source();

  HeapSpy spy;
  size_t blocksBefore = 0;
};

}  // namespace standins
