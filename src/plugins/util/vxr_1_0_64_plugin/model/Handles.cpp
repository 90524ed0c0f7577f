/*
 * Turns instances into handles for the host and back, and counts references over whole spans of
 * handles.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/Handles.h"

#include "plugins/util/vxr_1_0_64_plugin/model/EntityElem.h"
#include "plugins/util/vxr_1_0_64_plugin/model/PluginInstanceImp.h"

namespace vxr_1_0_64 {

ComPtr<IPluginInstanceVy> CreateInstanceHandle(InstElem& instance) {
  // Asked first, so that a missing definition throws before a handle is made.
  IZelEntityDef& definition = instance.GetEntity().Definition();
  return ky::lum::osdep::Adopt<IPluginInstanceVy>(new PluginInstanceImp(instance, &definition));
}

InstElem& InstanceFromHandle(IPluginInstanceVy& handle) {
  // The cast checks nothing: the handle must stand for an InstElem.
  return *static_cast<InstElem*>(handle.GetInstance());
}

std::vector<InstElem*> HandlesToInstances(std::span<IUnknown* const> handles) {
  std::vector<InstElem*> instances;
  for (IUnknown* handle : handles) {
    // Positions are not kept: three handles with a null in the middle give two instances. No
    // reference is taken.
    if (handle) instances.push_back(&InstanceFromHandle(static_cast<IPluginInstanceVy&>(*handle)));
  }
  return instances;
}

void AddRefHandles(std::span<IUnknown* const> handles) {
  for (IUnknown* handle : handles) {
    if (handle) handle->AddRef();
  }
}

void ReleaseHandles(std::span<IUnknown* const> handles) {
  for (IUnknown* handle : handles) {
    if (handle) handle->Release();
  }
}

}  // namespace vxr_1_0_64
