// A marshaller for the stand-in plug-in that keeps what it is told, so that the plug-in can serve
// it again: an export and an import through one plug-in.

#pragma once

#include "marshaller/Korvex.h"
#include "standins/plugin/PluginScript.h"

namespace standins {

// It goes into PluginScript::marshal through std::ref, mostly with the script's own tree. After a
// call that fails, `tree` is as it was, and the marshaller answers as that call did.
struct KeepingMarshaller {
  HRESULT operator()(BSTR* first, BSTR* second, ky::korvex::IRoot* root, BSTR* errorText);

  Tree& tree;
};

}  // namespace standins
