// The example plug-in's marshaller, through the DLL.

#include <filesystem>

#include "tests/TempName.h"
#include "tests/dll/ExportTest.h"

namespace standins {
namespace {

class CsvExport : public ExportTest {
 protected:
  ~CsvExport() override { std::filesystem::remove(stem_ + L"&.csv"); }

  const std::wstring stem_ = UniqueTempPath(L"größe");
  const std::wstring plugin_ = L"<dllpath>" + BesideProgram(L"csv_plugin.dll") + L"</dllpath>";
  const std::wstring file_ = L"<filename>" + stem_ + L"&amp;.csv</filename>";
  HostInstance& group_ = data_.root.AddGroup(L"group");
};

TEST_F(CsvExport, TheFileReadsBackWithTheSameValues) {
  const std::vector<double> numbers = {0.1, -1.0 / 3, 6.02e23};
  group_.AddChannel(L"disc", ValuesOf(numbers)).attributes[L"unit_string"] = TextOf(L"°C");
  data_.root.AddGroup(L"other").AddChannel(L"pedal", ValuesOf<WideString>({L"up", L"", L"größer"}));
  Export(plugin_, file_);

  HostDriver driver(dll_.Create<plugin::IInterface>());
  driver.Open(plugin_ + file_);
  const std::vector<Handle> channels = driver.List(L"vxr_channel");
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(driver.Text(channels[0], L"name"), L"disc");
  EXPECT_EQ(driver.Text(channels[0], L"unit_string"), L"°C");
  EXPECT_EQ(Contents<double>(driver.Read(driver.Sequence(channels[0]), L"values")), numbers);
  EXPECT_THAT(Texts(driver.Read(driver.Sequence(channels[1]), L"values")),
              testing::ElementsAre(L"up", L"", L"größer"));
}

TEST_F(CsvExport, WhatDoesNotFitTheFormatIsRefused) {
  group_.AddChannel(L"a", ValuesOf<double>({1}));
  HostInstance& second = group_.AddChannel(L"b", {});
  const std::pair<HostValues, std::wstring> cases[] = {
      {ValuesOf<double>({1, 2}), L"the columns differ in length"},
      {TextOf(L"x,y"), L"cannot quote x,y"},
      {ValuesOf<int16_t>({1}), L"b holds neither doubles nor texts"},
  };
  for (const auto& [values, words] : cases) {
    second.values = values;
    EXPECT_THAT([&] { Export(plugin_, file_); },
                ThrowsExportError(112, 65, L"Export failed: " + words));
  }
}

}  // namespace
}  // namespace standins
