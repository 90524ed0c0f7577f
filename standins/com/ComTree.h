// The objects of the stand-in COM server: those of the stand-in plug-in, behind a component's
// interfaces.

#pragma once

#include <unknwn.h>

namespace standins {

// What IClassFactory::CreateInstance does.
HRESULT CreateComRootFactory(REFIID iid, void** out);

bool HasLiveComObjects();

}  // namespace standins
