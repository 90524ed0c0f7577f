#include "plugins/util/vxr_1_0_64_plugin/host/IExportInterface.h"
#include "standins/ModuleTables.h"
#include "tests/dll/DllTest.h"

namespace standins {
namespace {

using EntryPoints = DllTest;

TEST_F(EntryPoints, TheDllHasTwoExportsAVersionAndNeedsOnlyWindows) {
  const HMODULE module = GetModuleHandleW(L"vxr_marshaller.dll");
  EXPECT_EQ(
      ModuleTable<IMAGE_EXPORT_DIRECTORY>(module, IMAGE_DIRECTORY_ENTRY_EXPORT)->NumberOfFunctions,
      2u);
  EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION), nullptr);
  for (auto* import = ModuleTable<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
       import->Name != 0; ++import) {
    const ky::lum::LocaleString name(InModule<char>(module, import->Name));
    EXPECT_THAT(name, testing::AnyOf("advapi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll",
                                     "oleaut32.dll"));
  }
}

TEST_F(EntryPoints, DriverInitPhases) {
  const struct {
    int16_t phase;
    int32_t before, after;
    const wchar_t* text;
  } cases[] = {
      {0, 0, 0, L"old"},    {0, 9, 9, L"Unable to initialize the memory methods"},
      {1, 9, 0, L"old"},    {2, 0, 157, L"old"},
      {-1, 9, 157, L"old"},
  };
  for (const auto& c : cases) {
    ToIntMsgVy record(cErrCodeVy{c.before}, L"old");
    dll_.driverInit(0, c.phase, &record);
    EXPECT_EQ(record.Code(), cErrCodeVy{c.after}) << c.phase;
    EXPECT_EQ(Exact(record.Text()), c.text);
  }
}

TEST_F(EntryPoints, OnlyAFailureChangesTheRecordAndOnlyItsCode) {
  const std::tuple<GUID, bool, int32_t> cases[] = {
      {plugin::IInterface::kIid, true, 5},
      {plugin::IExportInterface::kIid, true, 5},
      {plugin::IFileListProvider::kIid, false, 62},
      {IID_IUnknown, false, 1},
  };
  for (const auto& [iid, delivers, code] : cases) {
    ToIntMsgVy record(cErrCodeVy{5}, L"old");
    void* object = &record;
    dll_.getInterface(&dll_.context, 0, &iid, &object, &record);
    EXPECT_EQ(record.Code(), cErrCodeVy{code});
    EXPECT_EQ(Exact(record.Text()), L"old");
    ASSERT_EQ(object != nullptr, delivers);
    if (delivers) static_cast<IUnknown*>(object)->Release();
  }
}

TEST_F(EntryPoints, EachCallMakesANewObject) {
  EXPECT_NE(dll_.Create<plugin::IExportInterface>().Get(),
            dll_.Create<plugin::IExportInterface>().Get());
  EXPECT_NE(dll_.Create<plugin::IInterface>().Get(), dll_.Create<plugin::IInterface>().Get());
}

// That unloading releases it, the context checks for itself.
TEST_F(EntryPoints, TheFirstContextIsKeptAndWithoutOneThereAreNoBuffers) {
  ToIntMsgVy record;
  void* object = nullptr;
  dll_.getInterface(nullptr, 0, &plugin::IInterface::kIid, &object, &record);
  HostDriver driver(ky::lum::osdep::Adopt(static_cast<plugin::IInterface*>(object)));
  driver.Open(PluginScript::Configuration());
  EXPECT_THAT([&] { driver.List(L"vxr_root"); }, ThrowsCode(62));

  HostContext second;
  for (HostContext* context : {&dll_.context, &second, &dll_.context}) {
    dll_.getInterface(context, 0, &IID_IUnknown, &object, &record);
  }
  EXPECT_EQ(dll_.context.References(), 1u);
  EXPECT_EQ(second.References(), 0u);
  EXPECT_EQ(driver.List(L"vxr_root").size(), 1u);
}

}  // namespace
}  // namespace standins
