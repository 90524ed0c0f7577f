// standin_com_server.dll

#include <objbase.h>

#include "lum/osdep/Com.h"
#include "standins/References.h"
#include "standins/com/ComTree.h"

namespace {

struct ClassFactory final : standins::Lent<IClassFactory> {
  HRESULT QueryInterface(REFIID iid, void** out) override {
    const bool offered = iid == IID_IClassFactory || iid == IID_IUnknown;
    return ky::lum::osdep::AnswerQuery(offered ? this : nullptr, out);
  }

  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    *out = nullptr;
    return outer ? CLASS_E_NOAGGREGATION : standins::CreateComRootFactory(iid, out);
  }

  HRESULT LockServer(BOOL lock) override {
    lock ? AddRef() : Release();
    return S_OK;
  }
} classFactory;

}  // namespace

// Any class will do, since every registration makes up its own.
STDAPI DllGetClassObject(REFCLSID, REFIID iid, void** out) {
  return classFactory.QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() {
  return classFactory.References() > 0 || standins::HasLiveComObjects() ? S_FALSE : S_OK;
}
