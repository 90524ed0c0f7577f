// First, to show that it needs no other header.
#include "marshaller/ComImpl/ComInterfaces.h"

#include <string>

#include "tests/Slots.h"

namespace ComImpl {
namespace {

template <typename Interface>
std::wstring IdOf() {
  wchar_t text[39] = {};
  StringFromGUID2(Interface::kIid, text, ARRAYSIZE(text));
  return text;
}

TEST(ComInterfaces, KeepTheirIds) {
  EXPECT_EQ(IdOf<IComRootFactory>(), L"{C6BA99F0-9AAB-4B2F-BA28-EE4AE87B1B5A}");
  EXPECT_EQ(IdOf<IComRoot>(), L"{C24068DF-C8B9-426D-B49C-2F51CD8BB50E}");
  EXPECT_EQ(IdOf<IComGroup>(), L"{EEE10A78-1DF9-4B23-9670-20A7019F3712}");
  EXPECT_EQ(IdOf<IComChannel>(), L"{2CE9A533-8115-4BD8-A8A6-C3B0A42BA981}");
  EXPECT_EQ(IdOf<IComProperties>(), L"{B95B9F5E-E8AC-4B1D-9288-F23E723B3836}");
}

TEST(ComInterfaces, KeepTheirSlots) {
  ExpectSlots(3, &IComRootFactory::CreateRoot);
  ExpectSlots(3, &IComRoot::Open, &IComRoot::Close, &IComRoot::GetGroupCount, &IComRoot::GetGroup,
              &IComRoot::GetTitle, &IComRoot::GetAuthor, &IComRoot::GetDateTime,
              &IComRoot::SetParameters, &IComRoot::SetOption);
  ExpectSlots(3, &IComGroup::GetChannelCount, &IComGroup::GetChannel);
  ExpectSlots(3, &IComChannel::GetValueCount, &IComChannel::GetDataType, &IComChannel::GetUnit,
              &IComChannel::GetMinimum, &IComChannel::GetMaximum, &IComChannel::GetValues,
              &IComChannel::IsImplicit, &IComChannel::GetScaling, &IComChannel::GetFlagCount,
              &IComChannel::GetFlags);
  ExpectSlots(3, &IComProperties::GetName, &IComProperties::GetDescription,
              &IComProperties::GetPropertyCount, &IComProperties::GetProperty);
}

}  // namespace
}  // namespace ComImpl
