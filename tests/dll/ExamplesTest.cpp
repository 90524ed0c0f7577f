// The example plug-in, through the DLL.

#include <filesystem>
#include <fstream>

#include "tests/TempName.h"
#include "tests/dll/DllTest.h"

namespace standins {
namespace {

class CsvPlugin : public ImportTest {
 protected:
  ~CsvPlugin() override { std::filesystem::remove(file_); }

  void OpenCsv(const char* content) {
    if (content) std::ofstream(file_, std::ios::binary) << content;
    driver_.Open(L"<dllpath>" + BesideProgram(L"csv_plugin.dll") + L"</dllpath><filename>" +
                 file_.wstring() + L"</filename>");
  }

  const std::filesystem::path file_ = UniqueTempPath(L"größe");
};

TEST_F(CsvPlugin, ReadsNumbersTextsAndUnits) {
  OpenCsv("a [°C],b\r\n1.5,2\r\n-2,\r\n");
  const std::vector<Handle> channels = driver_.List(L"vxr_channel");
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(driver_.Text(channels[0], L"unit_string"), L"°C");
  EXPECT_EQ(driver_.Read(driver_.Sequence(channels[0]), L"values"), Of({1.5, -2.0}));
  EXPECT_EQ(driver_.Read(driver_.Sequence(channels[1]), L"values"), OfTexts({L"2", L""}));
}

TEST_F(CsvPlugin, SaysWhichLineIsMalformed) {
  EXPECT_THAT([&] { OpenCsv("a,b\n1,2\n3\n"); },
              ThrowsText(65, L"line 3 does not have one cell for each heading"));
}

TEST_F(CsvPlugin, SaysWhichFileIsMissing) {
  EXPECT_THAT([&] { OpenCsv(nullptr); }, ThrowsText(65, L"cannot open " + file_.wstring()));
}

}  // namespace
}  // namespace standins
