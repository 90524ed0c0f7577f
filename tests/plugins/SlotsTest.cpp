#include "marshaller/Korvex.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IExportInterface.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IInterface.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IZelHostContext.h"
#include "tests/Slots.h"

namespace DataCache {
namespace {

TEST(Slots, OfTheDriver) {
  using I = plugin::IInterface;
  ExpectSlots(3, &I::SetParameters, &I::CreateEmpty, &I::Reserved5, &I::CreateModel,
              &I::AttachModel, &I::Save, &I::Reserved9, &I::Supports);
  ExpectSlots(11, &I::CountInstances, &I::ListInstances, &I::CreateInstance, &I::DeleteInstance,
              &I::IsValid, &I::GetValueCount, &I::GetValues, &I::SetValues, &I::SetAttributes,
              &I::GetRequestedValues, &I::TruncateValues);
  ExpectSlots(22, &I::SetCustomProperty, &I::GetCustomProperty, &I::GetCustomProperties,
              &I::SetCustomProperties, &I::DeleteCustomProperty, &I::LoadAll, &I::Reserved28);
  ExpectSlots(29, &I::GetKey, &I::GetInstanceByKey);

  using namespace plugin;
  using Context = plugin::IContext;
  ExpectSlots(3, &IInfo::GetFileNames, &IInfo::GetSourcePath, &IInfo::GetSourcePathEx);
  ExpectSlots(3, &IAccess64bitValue::GetValueCount64, &IAccess64bitValue::GetValues64);
  ExpectSlots(3, &IContextFactory::CreateContext);
  ExpectSlots(3, &Context::GetNames, &Context::Unsupported4, &Context::GetValues,
              &Context::Unsupported6);
  ExpectSlots(3, &IExportInterface::Export);

  using H = IPluginInstanceVy;
  ExpectSlots(3, &H::GetText, &H::GetInstance, &H::GetEntityName, &H::GetEntity, &H::Reserved7,
              &H::GetUserData, &H::SetUserData, &H::IsSameAs);
}

TEST(Slots, OfTheHostsModel) {
  ExpectSlots(4, &IZelHostContext::Allocate, &IZelHostContext::Free);
  ExpectSlots(5, &IZelModel::GetEntity);
  ExpectSlots(15, &IZelModel::RegisterNamespace);
  ExpectSlots(24, &IZelModel::GetNamespaceCount, &IZelModel::GetNamespaceAt);
  ExpectSlots(27, &IZelNamespace::GetUri);
  using E = IZelEntityDef;
  ExpectSlots(3, &E::GetName, &E::GetAttributeCount, &E::GetAttributeAt, &E::FindAttribute,
              &E::FindBaseAttribute);
  using A = IZelAttributeDef;
  ExpectSlots(3, &A::GetName, &A::GetBaseName, &A::GetDataType);
  ExpectSlots(15, &A::GetEntity);
  ExpectSlots(19, &A::IsBulkData);
  ExpectSlots(4, &IZelAttributeIterator::Next);
  ExpectSlots(17, &IZelAttributeIterator::GetCustomProperties);
  using R = IZelValueRequest;
  ExpectSlots(4, &R::AddCustomProperty, &R::ClearCustomProperties, &R::GetRequests, &R::SetResults);
  ExpectSlots(3, &IZelSettingSource::GetValue);
  ExpectSlots(3, &IZelHostPaths::GetBinDirectory);
}

TEST(Slots, OfAPlugin) {
  using P = ky::korvex::IProperties;
  ExpectSlots(3, &P::GetName, &P::GetDescription, &P::GetPropertyCount, &P::GetProperty);
  using R = ky::korvex::IRoot;
  ExpectSlots(7, &R::Open, &R::GetGroupCount, &R::GetGroup, &R::GetTitle, &R::GetAuthor,
              &R::GetDateTime, &R::SetParameters, &R::SetOption);
  ExpectSlots(7, &ky::korvex::IGroup::GetChannelCount, &ky::korvex::IGroup::GetChannel);
  using C = ky::korvex::IChannel;
  ExpectSlots(7, &C::GetValueCount, &C::GetDataType, &C::GetUnit, &C::GetMinimum, &C::GetMaximum,
              &C::GetValues, &C::IsImplicit, &C::GetScaling, &C::GetFlagCount, &C::GetFlags);
  ExpectSlots(3, &ky::korvex::IErrorSource::GetErrorText);
  ExpectSlots(3, &ky::korvex::IVxrMarshaller::Marshal);
}

}  // namespace
}  // namespace DataCache
