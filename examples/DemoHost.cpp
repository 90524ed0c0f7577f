// An example host: reads a CSV file through the marshaller and the example plug-in, and prints it.
// Then it exports some data of its own through the same two.
//
// What a real host has anyway comes from the stand-ins: the model's definitions, the allocator, the
// data objects and zelex.dll.

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "lum/TextUtilities.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IExportInterface.h"
#include "standins/host/HostDriver.h"
#include "standins/host/MarshallerDll.h"
#include "standins/hostdata/HostData.h"
#include "standins/hostdata/HostLibrary.h"

namespace {

using namespace DataCache;
using standins::Handle;

constexpr uint32_t kShownValues = 4;

void Print(const std::wstring& line, FILE* stream = stdout) {
  const std::wstring text = line + L"\n";
  std::string bytes(3 * text.size(), '\0');
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, nullptr);
  std::fwrite(bytes.data(), 1, static_cast<size_t>(size), stream);
}

std::wstring Describe(cErrCodeVy code) {
  return L"error " + std::to_wstring(static_cast<int>(code));
}

std::wstring Element(const std::wstring& name, std::wstring content) {
  ky::lum::ReplaceAllInPlace(content, L"&", L"&amp;");
  return L"<" + name + L">" + content + L"</" + name + L">";
}

// Names the plug-in and the file that it is to work on.
std::wstring Configuration(const std::wstring& file) {
  return Element(L"dllpath", standins::BesideProgram(L"csv_plugin.dll")) +
         Element(L"filename", file);
}

void PrintChannel(standins::HostDriver& driver, const Handle& channel) {
  std::wostringstream line;
  line << L"    " << driver.Text(channel, L"name");
  const std::wstring unit = driver.Text(channel, L"unit_string");
  if (!unit.empty()) line << L" [" << unit << L"]";

  // A channel has a local column, and that has the sequence with the values.
  const Handle sequence = driver.Sequence(channel);
  const uint64_t count = driver.Count(sequence, L"values");
  line << L", " << count << L" x " << driver.Text(channel, L"datatype") << L":";
  const ValueArray values = driver.Read(sequence, L"values", 1, kShownValues);
  for (const double number : values.Span<double>()) line << L" " << number;
  for (const WideString& text : values.Span<WideString>()) line << L" " << text.view();
  Print(line.str() + (count > kShownValues ? L" ..." : L""));
}

void Import(standins::MarshallerDll& dll, const std::wstring& file) {
  standins::HostDriver driver(dll.Create<plugin::IInterface>());
  driver.Open(Configuration(file));

  const Handle root = driver.List(L"vxr_root").at(0);
  Print(driver.Text(root, L"name"));
  for (const Handle& group : driver.Related(root, L"channelgroups")) {
    Print(L"  " + driver.Text(group, L"name"));
    for (const Handle& channel : driver.Related(group, L"channels")) PrintChannel(driver, channel);
  }
}

void Export(standins::MarshallerDll& dll, const std::wstring& file) {
  using standins::TextOf, standins::ValuesOf;
  standins::PrivateRegistry registry;
  const standins::HostLibrary library(registry);

  standins::HostData data;
  standins::HostInstance& group = data.root.AddGroup(L"brake test");
  group.AddChannel(L"time", ValuesOf<double>({0, 0.1, 0.2})).attributes[L"unit_string"] =
      TextOf(L"s");
  group.AddChannel(L"disc", ValuesOf<double>({80, 212.5, 341.75})).attributes[L"unit_string"] =
      TextOf(L"°C");
  group.AddChannel(L"pedal", ValuesOf<WideString>({L"up", L"down", L"down"}));

  dll.Create<plugin::IExportInterface>()->Export(data.NewContainer().Get(),
                                                 Configuration(file).c_str(), L"");
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc != 3) {
    std::fputs("usage: demo_host FILE_TO_READ FILE_TO_WRITE\n", stderr);
    return 2;
  }
  standins::MarshallerDll dll;  // outlives the exceptions that it throws
  try {
    Import(dll, argv[1]);
    Export(dll, argv[2]);
    return 0;
  } catch (const ToIntMsgVy& failure) {
    Print(Describe(failure.Code()) + L": " + failure.Text().c_str(), stderr);
  } catch (cErrCodeVy code) {
    Print(Describe(code), stderr);
  }
  return 1;
}
