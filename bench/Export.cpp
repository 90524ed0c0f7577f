// The rows that read the host's data as an exporting plug-in does.

#include <cstring>

#include "bench/Bench.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IExportInterface.h"
#include "standins/host/MarshallerDll.h"
#include "standins/hostdata/HostData.h"
#include "standins/hostdata/HostLibrary.h"
#include "standins/plugin/PluginScript.h"

namespace bench {
namespace {

using namespace ky::korvex;
using namespace ky::lum::osdep;
using namespace standins;

// Exports the only channel of `data`, and takes the ratio from inside the plug-in's marshaller.
double RatioOfExport(HostData& data, uint32_t total, const Trial& against) {
  PrivateRegistry registry;
  const HostLibrary library(registry);
  PluginScript script;
  double ratio = 0;
  // The callback runs during Export below, so the measuring happens between the plug-in and the
  // channel it is given. The ratio gets out through the captured local.
  script.marshal = [&](BSTR*, BSTR*, IRoot* root, BSTR*) {
    ComPtr<IGroup> group;
    ComPtr<IChannel> channel;
    root->GetGroup(0, group.GetAddressOf());
    group->GetChannel(0, channel.GetAddressOf());
    const auto ours = [&](uint32_t start) {
      // The variant lives for one block, so freeing its array is part of the measured time, as it
      // is in the bare counterpart.
      UniqueVariant block;
      channel->GetValues(start, kBlock, &block);
      // A block with fewer values would take less time and flatter the ratio, so it stops the run
      // instead.
      Require(block.parray && block.parray->rgsabound[0].cElements == kBlock, "a block came short");
    };
    ratio = Ratio(InBlocks(total, ours), against);
    return S_OK;
  };

  MarshallerDll dll;
  // The callback has to be done when Export returns, because its result is read right after this
  // call.
  dll.Create<DataCache::plugin::IExportInterface>()->Export(
      data.NewContainer().Get(), PluginScript::Configuration().c_str(), L"");
  return ratio;
}

// The host's own way to the values of its only channel.
ComPtr<ky::zel::IZelAttribute> ValuesOfChannel(HostData& data) {
  // Each step down the tree asks the object for its navigation interface first: root, then first
  // group, then first channel.
  const auto from = [](const auto& object) {
    return Query<ky::zel::IZelNavigation>(*object.Get());
  };
  const auto root = Adopt(from(data.NewContainer())->GetRelated(L"/##vxr_root"));
  const auto group = Adopt(Adopt(from(root)->GetRelatedList(L"children"))->GetItem(0));
  const auto channel =
      Adopt(Adopt(from(group)->GetRelatedList(L"measurement_quantities"))->GetItem(0));
  return Adopt(Adopt(group->GetSequence(2))->GetChannelValues(*channel.Get()));
}

}  // namespace

double ExportF64() {
  HostData data;
  // 8,388,608 values make 32 blocks in each trial.
  data.root.AddGroup(L"group").AddChannel(L"channel", ValuesOf(std::vector<double>(kNumbers, 1.5)));
  const auto values = ValuesOfChannel(data);
  // The least work that gives a plug-in the same block: fetch the range, make an array, copy 2 MiB
  // into it and free it. The values object is fetched once, outside the timed part.
  const auto bare = [&](uint32_t start) {
    const auto range = Adopt(values->GetValueRange(start, kBlock));
    SAFEARRAY* block = SafeArrayCreateVector(VT_R8, 0, kBlock);
    std::memcpy(block->pvData, range->GetDoubleArray(), kBlock * sizeof(double));
    SafeArrayDestroy(block);
  };
  return RatioOfExport(data, kNumbers, InBlocks(kNumbers, bare));
}

double ExportDate() {
  std::vector<DataCache::TimeValue> times;
  // Both sides work on the same dates, as SplittingDates also takes them from SampleDates.
  for (const double date : SampleDates()) times.emplace_back().SetOleDate(date);
  HostData data;
  data.root.AddGroup(L"group").AddChannel(L"channel", ValuesOf(std::move(times)));
  return RatioOfExport(data, kDates, SplittingDates());
}

}  // namespace bench
