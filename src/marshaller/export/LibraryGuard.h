// One use of the host's library, from its "Init" to its "Cleanup".

#pragma once

#include "marshaller/export/ZelLibrary.h"

namespace ky::zel {

// A library that is missing or incomplete is no failure: an export can do without it.
class LibraryGuard {
 public:
  LibraryGuard() { marshaller::ZelLibrary::Startup(); }
  LibraryGuard(const LibraryGuard&) = delete;
  LibraryGuard& operator=(const LibraryGuard&) = delete;
  ~LibraryGuard() { marshaller::ZelLibrary::Shutdown(); }
};

}  // namespace ky::zel
