#include "marshaller/export/ZelData.h"

#include "marshaller/export/VariantArrays.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IExportInterface.h"
#include "tests/Slots.h"

namespace ky::zel {
namespace {

TEST(ZelData, Slots) {
  ExpectSlots(3, &DataCache::plugin::IExportInterface::Export);
  ExpectSlots(3, &IZelNavigation::GetValuesByPath);
  ExpectSlots(17, &IZelNavigation::GetRelated, &IZelNavigation::GetRelatedList);
  ExpectSlots(5, &IZelInstance::GetAttribute);
  ExpectSlots(19, &IZelInstance::GetSequence);
  ExpectSlots(24, &IZelInstance::GetPropertyNames);
  ExpectSlots(26, &IZelInstance::FindAttribute);
  ExpectSlots(3, &IZelInstanceList::GetCount);
  ExpectSlots(5, &IZelInstanceList::GetItem);
  ExpectSlots(3, &IZelSequence::GetChannelValues);
  ExpectSlots(3, &IZelAttribute::GetCount, &IZelAttribute::HasValue, &IZelAttribute::GetDataType);
  ExpectSlots(9, &IZelAttribute::GetValues);
  ExpectSlots(11, &IZelAttribute::GetValueRange);
  ExpectSlots(3, &IZelValues::GetCount);
  ExpectSlots(5, &IZelValues::GetDataType);
  ExpectSlots(8, &IZelValues::GetUInt8Array);
  ExpectSlots(32, &IZelValues::GetInt16, &IZelValues::GetInt16Array);
  ExpectSlots(37, &IZelValues::GetInt32, &IZelValues::GetInt32Array);
  ExpectSlots(43, &IZelValues::GetInt64Array);
  ExpectSlots(47, &IZelValues::GetFloat, &IZelValues::GetFloatArray);
  ExpectSlots(52, &IZelValues::GetDouble, &IZelValues::GetDoubleArray);
  ExpectSlots(57, &IZelValues::GetString, &IZelValues::GetStringArray);
  ExpectSlots(62, &IZelValues::GetDate, &IZelValues::GetDateArray);
  ExpectSlots(15, &IZelEnvironment::CreateContainer);
}

TEST(ZelData, Ids) {
  const std::pair<GUID, const wchar_t*> cases[] = {
      {IZelContainer::kIid, L"{A71DDC5A-87D1-42C7-B27D-F91CB779724F}"},
      {IZelNavigation::kIid, L"{9B03E039-20FD-4B12-AB62-23B367C5CF7E}"},
  };
  for (const auto& [id, expected] : cases) {
    wchar_t text[39];
    StringFromGUID2(id, text, 39);
    EXPECT_STREQ(text, expected);
  }
}

TEST(VariantArrays, ASizeBeyond32BitsIsRefused) {
  lum::osdep::UniqueVariant target;
  EXPECT_EQ(marshaller::PrepareVariantArray(VT_R8, 1u << 29, &target), nullptr);
  EXPECT_EQ(target.vt, VT_EMPTY);
}

}  // namespace
}  // namespace ky::zel
