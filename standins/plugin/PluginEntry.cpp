// standin_plugin.dll

#include "standins/plugin/PluginTree.h"

extern "C" __declspec(dllexport) HRESULT WKB_VXR_MARSHALLER(const IID* iid, void** out) {
  standins::PluginScript& script = standins::PluginScript::Current();
  // Asked before any object is made, so an intercepted entry creates nothing and leaves `out`
  // alone.
  if (script.intercept) {
    if (const auto result = script.intercept("Entry")) return *result;
  }
  if (*iid == ky::korvex::IRoot::kIid) {
    *out = NewPluginRoot(script);
  } else if (*iid == ky::korvex::IVxrMarshaller::kIid) {
    *out = NewPluginMarshaller(script);
  } else {
    return E_NOINTERFACE;
  }
  // By now `out` holds an object with one reference, whatever result is scripted.
  return script.entryResult;
}
