// From instances to the handles that stand for them in value arrays, and back.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "lum/NumericCast.h"
#include "plugins/util/vxr_1_0_64_plugin/host/WriteGuard.h"
#include "plugins/util/vxr_1_0_64_plugin/model/InstElem.h"
#include "plugins/util/vxr_1_0_64_plugin/model/Page.h"

namespace vxr_1_0_64 {

// Throws EntityNotFound when the host does not define the instance's entity.
ComPtr<IPluginInstanceVy> CreateInstanceHandle(InstElem& instance);

InstElem& InstanceFromHandle(IPluginInstanceVy& handle);

// Null handles are left out.
std::vector<InstElem*> HandlesToInstances(std::span<IUnknown* const> handles);

// Take or give up one reference on each handle that is not null.
void AddRefHandles(std::span<IUnknown* const> handles);
void ReleaseHandles(std::span<IUnknown* const> handles);

// The same for the handles in an array, if that is what it holds. They stay in it.
inline void ReleaseHandleArray(const ValueArray& values) {
  ReleaseHandles(values.Span<IUnknown*>());
}

// Values that were read from an instance, with the references that come with them.
class OwnedValues : public ValueArray {
 public:
  OwnedValues() = default;
  OwnedValues(const OwnedValues&) = delete;
  OwnedValues& operator=(const OwnedValues&) = delete;
  ~OwnedValues() { ReleaseHandleArray(*this); }
};

// Fills `out` with new handles for a page of `instances`, a list of pointers. An empty page leaves
// `out` as it came.
template <typename Instances, typename Array>
void InstancesToHandles(const Instances& instances, int64_t skip, uint32_t count, Array& out) {
  const Page page = Page::Of(ky::lum::NumericCast<int32_t>(instances.size()), skip, count);
  if (page.count == 0) return;

  std::vector<ComPtr<IPluginInstanceVy>> handles(static_cast<size_t>(page.count));
  auto instance = instances.begin() + page.first;
  for (auto& handle : handles) handle = CreateInstanceHandle(**instance++);
  DataCache::FillValues<IUnknown*>(out, page.count, [&](IUnknown*& element, int32_t i) {
    element = handles[static_cast<size_t>(i)].Detach();
  });
}

template <typename Instances>
void InstancesToHandles(const Instances& instances, RangedValueArray& record) {
  InstancesToHandles(instances, record.Skip(), record.Count(), record.Values());
}

// Makes `out` hold one new handle.
template <typename Array>
void MakeInstanceHandleValue(InstElem& instance, Array& out) {
  ComPtr<IPluginInstanceVy> handle = CreateInstanceHandle(instance);
  DataCache::Store<Array, IUnknown*>(out, handle.Get());
  handle.Detach();
}

}  // namespace vxr_1_0_64
