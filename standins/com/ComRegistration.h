// Keeps the stand-in COM server registered.

#pragma once

#include <string>

namespace standins {

// COM reads the real registry whatever a process overrides. So each registration has a CLSID and a
// ProgID that nobody else knows, in volatile keys.
class ComRegistration {
 public:
  ComRegistration();
  ComRegistration(const ComRegistration&) = delete;
  ComRegistration& operator=(const ComRegistration&) = delete;
  ~ComRegistration();

  const std::wstring& Clsid() const { return clsid_; }
  const std::wstring& ProgId() const { return progId_; }

 private:
  std::wstring ClassKey() const { return L"CLSID\\" + clsid_; }

  std::wstring clsid_;
  std::wstring progId_;
};

}  // namespace standins
