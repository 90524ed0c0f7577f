// A marshaller for the stand-in plug-in that reads all there is and writes it down.

#pragma once

#include <string>
#include <vector>

#include "marshaller/Korvex.h"

namespace standins {

// Such as "EMPTY", "R8 1.5" or "BSTR['a' 'b']". The process ends unless an array has one dimension,
// counts from 0 and is of the type that `value` claims.
std::wstring Describe(const VARIANT& value);

// One export's worth. It goes into PluginScript::marshal through std::ref.
struct RecordingMarshaller {
  // Stops at the first call that fails, and answers as that did.
  HRESULT operator()(BSTR* first, BSTR* second, ky::korvex::IRoot* root, BSTR* errorText);

  std::wstring firstText;
  std::wstring secondText;
  // A line for each object, parents first, such as "name='run' description?'' rate=R8 2.5". A
  // question mark stands for S_FALSE.
  std::vector<std::wstring> lines;
};

}  // namespace standins
