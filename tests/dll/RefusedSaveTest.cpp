// The DLL's data source is read-only: the host can create instances, but not save them.

#include "tests/dll/DllTest.h"

namespace standins {
namespace {

using RefusedSave = ImportTest;

// Nothing was created or changed in the host, and the save is refused all the same.
TEST_F(RefusedSave, EvenWithNothingToWrite) {
  channel_.values = Numbers<double>(VT_R8, {1});
  OpenChannel();
  EXPECT_THAT([&] { driver_->Save(); }, ThrowsCode(1));
}

TEST_F(RefusedSave, LeavesTheFilesValuesAndTheHostsApart) {
  channel_.values = Numbers<double>(VT_R8, {1, 2});
  driver_->SetParameters(L"<model></model>");
  const Handle fileChannel = OpenChannel();

  const Handle root = driver_.Create(L"vxr_root");
  Handle last = root;
  const std::pair<const wchar_t*, const wchar_t*> levels[] = {
      {L"channelgroups", L"vxr_channelgroup"},
      {L"channels", L"vxr_channel"},
      {L"local_columns", L"localcolumn"},
      {L"values", L"double_sequence"}};
  // Each new instance is related to the one before, which gives a chain from the root down to the
  // sequence that takes the value.
  for (const auto& [relation, entity] : levels) {
    const Handle child = driver_.Create(entity);
    driver_.Relate(last, relation, {child});
    last = child;
  }
  driver_.Write(last, L"values", Of({7.0}));

  // The refusal must not discard the host's 7, nor may that value show up in the channel read from
  // the file.
  EXPECT_THAT([&] { driver_->Save(); }, ThrowsCode(1));
  EXPECT_EQ(driver_.Read(last, L"values"), Of({7.0}));
  EXPECT_EQ(driver_.Read(driver_.Sequence(fileChannel), L"values"), Of({1.0, 2.0}));
}

}  // namespace
}  // namespace standins
