/*
 * Implements the handle's identity and naming. The constructor refuses a null definition, so the
 * other methods can use it unchecked.
 */
#include "plugins/util/vxr_1_0_64_plugin/model/PluginInstanceImp.h"

namespace vxr_1_0_64 {

PluginInstanceImp::PluginInstanceImp(InstElem& instance, IZelEntityDef* definition)
    : definition_(definition), instance_(&instance) {
  if (!definition) throw cErrCodeVy::NoDefinition;
}

HRESULT PluginInstanceImp::QueryInterface(REFIID iid, void** out) {
  return ky::lum::osdep::AnswerQuery(iid == kIid || iid == IID_IUnknown ? this : nullptr, out);
}

WideString& PluginInstanceImp::GetEntityName(WideString& out) {
  definition_->GetName(out);
  return out;
}

bool PluginInstanceImp::IsSameAs(IPluginInstanceVy& other) {
  if (other.GetInstance() != GetInstance() || other.GetEntity() != GetEntity()) return false;
  const uint64_t otherData = other.GetUserData();
  // User data counts only when both sides have some. The relation is therefore not transitive: 5
  // matches 0 and 0 matches 7, yet 5 does not match 7.
  return userData_ == 0 || otherData == 0 || userData_ == otherData;
}

}  // namespace vxr_1_0_64
