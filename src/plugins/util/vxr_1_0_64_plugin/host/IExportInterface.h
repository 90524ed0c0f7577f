// The interface through which the host exports its data.

#pragma once

#include <unknwn.h>

#include "datacache/ToIntMsgVy.h"

namespace DataCache::plugin {

struct IExportInterface : IUnknown {
  static constexpr GUID kIid = {
      0x9677A3DF, 0x7288, 0x473D, {0xA3, 0xC5, 0x0D, 0xD1, 0x60, 0x7D, 0x53, 0x5C}};

  // Hands the data behind `source` to the plug-in that the two configuration texts name; where both
  // name one, B wins. Throws ToIntMsgVy.
  virtual void Export(IUnknown* source, const WideString& configA, const WideString& configB) = 0;
};

}  // namespace DataCache::plugin
