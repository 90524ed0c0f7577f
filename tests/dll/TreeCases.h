// What must hold for a tree, whichever kind of plug-in serves it. A test program links
// TreeCases.cpp and instantiates the suite with its own road.

#pragma once

#include <functional>
#include <string>

#include "tests/dll/DllTest.h"

namespace standins {

// Gives the configuration text that names the plug-in.
using Road = std::function<std::wstring()>;

class TreeCases : public ImportTest, public testing::WithParamInterface<Road> {
 protected:
  std::wstring Configuration() const override { return GetParam()(); }
};

}  // namespace standins
