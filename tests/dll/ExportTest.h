// The fixture of the tests that export through the built DLL.

#pragma once

#include <functional>

#include "plugins/util/vxr_1_0_64_plugin/host/IExportInterface.h"
#include "standins/hostdata/HostData.h"
#include "standins/hostdata/HostLibrary.h"
#include "standins/hostdata/RecordingMarshaller.h"
#include "tests/dll/DllTest.h"

namespace standins {

using namespace ky::korvex;
using namespace ky::lum::osdep;

inline auto ThrowsExportError(int line, int code, const std::wstring& words) {
  return ThrowsText(code, L"ExportInterfaceImpl(" + std::to_wstring(line) + L"): ERROR(" +
                              std::to_wstring(code) + L"): " + words);
}

// Has something for every method of the tree.
inline void FillData(HostData& data) {
  const TimeValue noon(TimeFields{1900, 1, 1, 12});
  data.root.attributes = {{L"name", TextOf(L"run")},
                          {L"description", TextOf(L"cold")},
                          {L"title", TextOf(L"Run 7")},
                          {L"author", TextOf(L"Ann")},
                          {L"datetime", ValuesOf<TimeValue>({noon})}};
  data.root.AddProperty(L"site", TextOf(L"Kiruna"));
  data.root.AddGroup(L"empty").attributes[L"description"] = ValuesOf<WideString>({});

  HostInstance& group = data.root.AddGroup(L"engine");
  HostInstance& speed = group.AddChannel(L"speed", ValuesOf<int16_t>({4, 8}));
  speed.AddProperty(L"serial", ValuesOf<int64_t>({-5000000000}));
  speed.attributes[L"unit_string"] = TextOf(L"1/min");
  speed.attributes[L"minimum"] = ValuesOf<double>({12});
  speed.attributes[L"maximum"] = ValuesOf<double>({14});
  speed.Column().attributes = {{L"flags", ValuesOf<int16_t>({15, 0})},
                               {L"sequence_representation", TextOf(L"raw_linear")},
                               {L"generation_parameters", ValuesOf<double>({10, 0.5})}};
  group.AddChannel(L"clock", ValuesOf<TimeValue>({noon})).attributes[L"minimum"] =
      ValuesOf<double>({noon.ToDouble()});
  group.AddChannel(L"phase", ValuesOf<WideString>({L"idle", L"load"}));
}

// At its end zelex.dll must be unloaded too, and no object of the host's may be left.
class ExportTest : public DllTest {
 protected:
  ExportTest() { script_.marshal = std::ref(recorded_); }

  void Export(const std::wstring& configA = PluginScript::Configuration(),
              const std::wstring& configB = L"") {
    ExportFrom(data_.NewContainer().Get(), configA, configB);
  }

  void ExportFrom(IUnknown* source, const std::wstring& configA = PluginScript::Configuration(),
                  const std::wstring& configB = L"") {
    exporter_->Export(source, configA.c_str(), configB.c_str());
  }

  // The tree that a marshaller is given, kept beyond the export.
  ComPtr<IRoot> KeepRoot() {
    ComPtr<IRoot> kept;
    script_.marshal = [&](BSTR*, BSTR*, IRoot* root, BSTR*) {
      kept = root;
      return S_OK;
    };
    Export();
    script_.marshal = std::ref(recorded_);
    return kept;
  }

  // The first channel of the first group, kept beyond its parents.
  ComPtr<IChannel> KeepChannel() {
    ComPtr<IGroup> group;
    ComPtr<IChannel> channel;
    KeepRoot()->GetGroup(0, group.GetAddressOf());
    group->GetChannel(0, channel.GetAddressOf());
    return channel;
  }

  HostLibrary library_{registry_};
  HostData data_;
  RecordingMarshaller recorded_;
  ComPtr<plugin::IExportInterface> exporter_ = dll_.Create<plugin::IExportInterface>();
};

}  // namespace standins
