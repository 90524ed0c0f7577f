#include "standins/com/ComRegistration.h"

#include <objbase.h>

#include "standins/Guards.h"
#include "standins/PrivateRegistry.h"
#include "standins/com/ComServer.h"

namespace standins {
namespace {

std::wstring NewClsid() {
  GUID guid = {};
  wchar_t text[39] = {};
  Require(SUCCEEDED(CoCreateGuid(&guid)) && StringFromGUID2(guid, text, ARRAYSIZE(text)) > 0,
          "cannot make up a CLSID");
  return text;
}

}  // namespace

ComRegistration::ComRegistration()
    : clsid_(NewClsid()), progId_(L"VxrStandIn.Plugin" + clsid_.substr(1, 8)) {
  const std::wstring server = ClassKey() + L"\\InprocServer32";
  SetVolatileValue(HKEY_CLASSES_ROOT, server, nullptr, ComServer::DllPath());
  SetVolatileValue(HKEY_CLASSES_ROOT, server, L"ThreadingModel", L"Both");
  SetVolatileValue(HKEY_CLASSES_ROOT, progId_ + L"\\CLSID", nullptr, clsid_);
}

ComRegistration::~ComRegistration() {
  for (const std::wstring& key : {progId_, ClassKey()}) {
    Require(RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str()) == ERROR_SUCCESS,
            "cannot remove a registration");
  }
}

}  // namespace standins
