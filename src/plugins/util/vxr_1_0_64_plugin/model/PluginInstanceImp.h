// The handle that the host gets for an instance.

#pragma once

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/model/InstElem.h"

namespace vxr_1_0_64 {

// Pairs an instance with its entity definition and a number that the host may attach. Several
// handles can stand for one instance, which is why IsSameAs compares what they hold and not their
// addresses.
class PluginInstanceImp final
    : public ky::lum::osdep::RefCounted<PluginInstanceImp, IPluginInstanceVy> {
 public:
  // Throws NoDefinition for a null `definition`.
  PluginInstanceImp(InstElem& instance, IZelEntityDef* definition);

  HRESULT QueryInterface(REFIID iid, void** out) override;
  WideString& GetText(WideString& out) override { return out = L""; }
  // The pointer was an InstElem* before it became void*, so it must be cast back to exactly that
  // type.
  void* GetInstance() override { return instance_; }
  WideString& GetEntityName(WideString& out) override;
  IZelEntityDef* GetEntity() override { return definition_.Get(); }
  uint64_t Reserved7() override { return 0; }
  uint64_t GetUserData() override { return userData_; }
  void SetUserData(uint64_t data) override { userData_ = data; }
  bool IsSameAs(IPluginInstanceVy& other) override;

 private:
  ComPtr<IZelEntityDef> definition_;
  // Not owned, so the instance has to outlive its handles.
  InstElem* instance_;
  // 0 means that none has been set.
  uint64_t userData_ = 0;
};

}  // namespace vxr_1_0_64
