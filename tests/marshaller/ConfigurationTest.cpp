#include "marshaller/HostContextPtr.h"
#include "marshaller/MarshallerConfig.h"
#include "marshaller/Paths.h"
#include "marshaller/Registry.h"
#include "standins/PrivateRegistry.h"
#include "tests/Matchers.h"

namespace marshaller {
namespace {

TEST(MarshallerConfig, ATextChangesOnlyWhatItNames) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"", L"d|p|f|on"},
      {L" bare name.dat ", L"d|p| bare name.dat |on"},
      {L"<filename>unclosed", L"d|p|<filename>unclosed|on"},
      {L"<filename readonly=\"yes\">a&amp;b</filename>", L"d|p|a&b|on"},
      {L"<progid> a&amp;b </progid><dllpath>&lt;1</dllpath><dllpath>2</dllpath>",
       L"<1|a&amp;b|f|on"},
      {L"<filename> </filename><dllpath></dllpath><mabo>\t</mabo>", L"d|p|f|on"},
      {L"<outer><filename>x</filename></outer><FileName>y</FileName>", L"d|p|f|on"},
      {L"<mabo>other</mabo>", L"d|p|f|off"},
  };
  WideString word(L"" VXR_SWITCH_WORD);
  CharUpperW(word.begin());
  for (const auto& [text, expected] : cases) {
    MarshallerConfig config;
    config.Read(L"<dllpath>d</dllpath><progid>p</progid><filename>f</filename><mabo>" + word +
                L"</mabo>");
    config.Read(text);
    EXPECT_EQ(Exact(config.DllPath() + L'|' + config.ProgId() + L'|' + config.FileName() +
                    (config.SwitchOn() ? L"|on" : L"|off")),
              expected);
  }
}

TEST(MarshallerConfig, TheReadOnlyAttributeIgnoresCase) {
  bool readOnly = false;
  ReadFileNameElement({L"<filename ReadOnly='YES'>f</filename>", true}, readOnly);
  EXPECT_TRUE(readOnly);
  ReadFileNameElement({L"<filename readonly='no'>f</filename>", true}, readOnly);
  EXPECT_FALSE(readOnly);
}

TEST(Paths, PlaceholdersAreReplacedAsTheyStandOrStay) {
  standins::PrivateRegistry registry;
  EXPECT_EQ(ExpandPathPlaceholders(L"C:\\@ZELBINDIR@a.dll"), L"C:\\@ZELBINDIR@a.dll");
  registry.SetHostValue(L"binDir", L"bin");
  registry.SetHostValue(L"pluginDirEx", L"");
  EXPECT_EQ(ExpandPathPlaceholders(L"C:\\@ZELBINDIR@\\@ZELPLUGINDIREX@\\@zelbindir@\\@ZELBINDIR@a"),
            L"C:\\bin\\@ZELPLUGINDIREX@\\@zelbindir@\\bina");
  EXPECT_EQ(ExpandPathPlaceholders(L"a.dll"), GetFullPath(L".") + L"\\a.dll");
}

TEST(Paths, LongOnesAreKeptWholeAndEmptyOnesRefused) {
  for (const size_t length : {1020u, 1021u, 3000u}) {
    const std::wstring path = L"C:\\" + std::wstring(length, L'x');
    EXPECT_EQ(GetFullPath(path.c_str()), path);
  }
  EXPECT_EQ(GetFullPath(L""), L"");

  WideString directory;
  SplitDirAndName(L"C:\\a\\b.c", &directory, nullptr);
  EXPECT_EQ(Exact(directory), L"C:\\a\\");
}

TEST(Registry, AValueThatDoesNotFitIsEmpty) {
  standins::PrivateRegistry registry;
  for (const auto& [stored, read] : {std::pair{1999u, 1999u}, {2000u, 0u}}) {
    registry.SetHostValue(L"binDir", std::wstring(stored, L'x'));
    EXPECT_EQ(ReadMachineRegistryString(kHostKey, kBinDirValue).size(), read);
  }
}

extern "C" __declspec(dllexport) void VyNew() {}
extern "C" __declspec(dllexport) void VyDelete() {}

TEST(AllocatorExports, AreFoundInAModuleThatHasThem) {
  EXPECT_EQ(FindAllocatorExports(GetModuleHandleW(nullptr)), DataCache::cErrCodeVy::Ok);
  EXPECT_EQ(FindAllocatorExports(GetModuleHandleW(L"kernel32.dll")), DataCache::cErrCodeVy{60});
}

}  // namespace
}  // namespace marshaller
