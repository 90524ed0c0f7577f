#include "marshaller/ToGroupData.h"

#include "marshaller/ToRootData.h"

namespace marshaller {

ToGroupData::ToGroupData(uint32_t groupIndex, ToRootData& root)
    : groupIndex_(groupIndex), root_(root) {
  uint32_t count = 0;
  Check(GetKorvexGroup()->GetChannelCount(&count), cErrCodeVy::Failed);
  channels_.Build(count, *this);
}

ComPtr<korvex::IGroup> ToGroupData::GetKorvexGroup() {
  ComPtr<korvex::IGroup> group;
  root_.GetKorvexRoot().GetGroup(groupIndex_, group.GetAddressOf());
  if (!group) throw cErrCodeVy::NoSource;
  return group;
}

void ToGroupData::GetProperty(const WideString& name, ValueArray& out) {
  const ComPtr<korvex::IGroup> group = GetKorvexGroup();
  if (name.view() == L"description") {
    ReadTextProperty(*group.Get(), &korvex::IGroup::GetDescription, out);
  }
}

}  // namespace marshaller
