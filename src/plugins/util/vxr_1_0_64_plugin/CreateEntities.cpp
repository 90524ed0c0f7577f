// The entities of the VXR model: the one place that knows them all.

#include <memory>

#include "plugins/util/vxr_1_0_64_plugin/elements/Register_Comment.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/localcolumn.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/submatrix.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/vxr_channel.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/vxr_channelgroup.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/vxr_root.h"
#include "plugins/util/vxr_1_0_64_plugin/elements/xx_sequence.h"

namespace vxr_1_0_64 {
namespace {

template <typename Entity, typename... Arguments>
void Register(BaseElement& owner, IZelModel& model, const WideString& name,
              Arguments... arguments) {
  owner.RegisterEntity(name, std::make_unique<Entity>(owner, model.GetEntity(name), arguments...));
}

}  // namespace

void GlobalObj::CreateEntities(IZelModel& model) {
  Register<E_vxr_root>(*this, model, entities::kRoot, modelGiven_);
  Register<E_vxr_channelgroup>(*this, model, entities::kChannelGroup);
  Register<E_vxr_channel>(*this, model, entities::kChannel);
  Register<E_submatrix>(*this, model, entities::kSubmatrix);
  Register<E_localcolumn>(*this, model, entities::kLocalColumn);
  Register<E_Register_Comment>(*this, model, entities::kRegisterComment);

  using enum DataCache::DataType;
  for (const DataType type : {UInt8, Int16, Int32, Float, Double, Time, String}) {
    CreateSequenceEntity(model, type);
  }
}

void GlobalObj::CreateSequenceEntity(IZelModel& model, DataType type) {
  Register<E_xx_sequence>(*this, model, DataTypeSequenceName(type), type);
}

}  // namespace vxr_1_0_64
