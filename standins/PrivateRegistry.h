// An empty HKEY_LOCAL_MACHINE for this process alone, so that no test sees or changes the real one.

#pragma once

#include <string>

#include "lum/osdep/Owners.h"

namespace standins {

class PrivateRegistry {
 public:
  PrivateRegistry();
  PrivateRegistry(const PrivateRegistry&) = delete;
  PrivateRegistry& operator=(const PrivateRegistry&) = delete;
  ~PrivateRegistry();

  // A text under the host's key, such as "binDir".
  void SetHostValue(const wchar_t* name, const std::wstring& text);

 private:
  std::wstring path_;
  ky::lum::osdep::UniqueKey root_;
};

// Sets a text in a key that, if it is new, is never written to disk. A null `name` is the key's
// default value.
void SetVolatileValue(HKEY parent, const std::wstring& path, const wchar_t* name,
                      const std::wstring& text);

}  // namespace standins
