// The rows that read through the driver.

#include <cstring>

#include "bench/Bench.h"
#include "standins/TaskAllocatorSpy.h"
#include "standins/host/HostDriver.h"
#include "standins/host/MarshallerDll.h"
#include "standins/plugin/PluginTree.h"

namespace bench {
namespace {

using namespace DataCache;
using namespace standins;

// A driver over a file of one channel.
class OneChannel {
 public:
  explicit OneChannel(Series values) {
    // The tree must have its channel before the driver opens it, since the next line looks that
    // channel up.
    script.tree.AddGroup(L"group").AddChannel(L"channel", std::move(values));
    driver_.Open(PluginScript::Configuration());
    sequence_ = driver_.Sequence(driver_.List(L"vxr_channel").at(0));
  }

  ValueArray ReadBlock(uint32_t start) {
    // Blocks count from 0 but the driver's positions from 1: the second block starts at 262,144
    // and is asked for as 262,145.
    ValueArray block = driver_.Read(sequence_, L"values", static_cast<int32_t>(start + 1), kBlock);
    Require(block.Count() == kBlock, "a block came short");
    return block;
  }

  PluginScript script;

 private:
  // The order of these members matters: the driver is made from the DLL object, so that comes
  // first, and destruction runs the other way round.
  MarshallerDll dll_;
  HostDriver driver_{dll_.Create<plugin::IInterface>()};
  Handle sequence_;
};

// A plug-in whose number of channels can change. It stays loaded, or loading it would be most of
// the time for a small file.
class ManyChannels {
 public:
  ManyChannels() { plugin_.Load(BesideProgram(PluginScript::kDllName).c_str()); }

  HostDriver NewDriver(size_t channels) {
    // Starts again from one empty group, so the channels of an earlier call do not add up. The
    // drivers share this script, so a driver that needs the old tree must be opened before the
    // next call.
    script_.tree.groups.assign(1, Group());
    for (size_t i = 0; i < channels; ++i) script_.tree.groups[0].AddChannel(L"channel", {VT_R8});
    return HostDriver(dll_.Create<plugin::IInterface>());
  }

 private:
  PluginScript script_;
  marshaller::DllHolder plugin_;
  MarshallerDll dll_;
};

}  // namespace

double ImportF64() {
  OneChannel file(Numbers(VT_R8, std::vector<double>(kNumbers, 1.5)));
  ComPtr<ky::korvex::IGroup> group;
  ComPtr<ky::korvex::IChannel> channel;
  ky::lum::osdep::Adopt(NewPluginRoot(file.script))->GetGroup(0, group.GetAddressOf());
  group->GetChannel(0, channel.GetAddressOf());

  // Goes to the plug-in's channel without the driver and copies each block once into a new
  // ValueArray.
  const auto bare = [&](uint32_t start) {
    ValueArray block;
    ky::lum::osdep::UniqueVariant values;
    channel->GetValues(start, kBlock, &values);
    std::memcpy(block.LockForWrite(DataType::Double, kBlock), values.parray->pvData,
                kBlock * sizeof(double));
  };
  return Ratio(InBlocks(kNumbers, [&](uint32_t start) { file.ReadBlock(start); }),
               InBlocks(kNumbers, bare));
}

double ImportDate() {
  OneChannel file(Numbers(VT_DATE, SampleDates()));
  return Ratio(InBlocks(kDates, [&](uint32_t start) { file.ReadBlock(start); }), SplittingDates());
}

double OpenScaling() {
  ManyChannels plugin;
  const auto perChannel = [&](size_t channels) -> Trial {
    return [&plugin, channels] {
      // A new driver for each run, so that nothing is loaded yet. Filling the tree and making the
      // driver stay outside the timed part, which covers Open and LoadAll alone.
      HostDriver driver = plugin.NewDriver(channels);
      const auto load = [&] {
        driver.Open(PluginScript::Configuration());
        driver->LoadAll();
      };
      // Time for each channel: 0.5 s for 100,000 channels and 0.005 s for 1000 both give 5 µs, a
      // ratio of 1. A cost that grows faster than the number of channels lifts it above 1.
      return SecondsFor(load) / static_cast<double>(channels);
    };
  };
  return Ratio(perChannel(100'000), perChannel(1000), 5);
}

double PageScaling() {
  ManyChannels plugin;
  // The small driver is opened before the tree grows to 100,000 channels; the check in `pages`
  // would notice if it saw the wrong number.
  HostDriver few = plugin.NewDriver(1000);
  few.Open(PluginScript::Configuration());
  HostDriver many = plugin.NewDriver(100'000);
  many.Open(PluginScript::Configuration());

  const auto pages = [](HostDriver& driver, int32_t channels) -> Trial {
    Require(std::ssize(driver.List(L"vxr_channel")) == channels, "channels are missing");
    return [&driver, channels] {
      return SecondsFor([&] {
        // Both sides ask for 1000 pages of 100. With 100,000 channels the last page starts at
        // 99,900; with 1000, the start returns to 0 at i = 10, so ten pages repeat.
        for (int32_t i = 0; i < 1000; ++i) driver.List(L"vxr_channel", i * 100 % channels, 100);
      });
    };
  };
  return Ratio(pages(many, 100'000), pages(few, 1000));
}

double StreamMemory() {
  constexpr uint32_t kTotal = (1 << 30) / sizeof(double);
  const Series block = Numbers(VT_R8, std::vector<double>(kBlock, 1.5));
  // The channel claims 1 GiB, yet each read is served from the start of the same 2 MiB block, so
  // the source itself needs little memory.
  OneChannel file({VT_R8, kTotal, [&](uint64_t, uint32_t count, VARIANT* out) {
                     return block.read(0, count, out);
                   }});

  const TaskAllocatorSpy spy;
  HostAllocator::Get().TakePeakBytes();
  ValueArray held;  // a host still has the last block while it asks for the next
  // The old block stays in `held` during the read. The swap then moves it to the temporary, which
  // ends with the statement.
  for (uint32_t start = 0; start < kTotal; start += kBlock) file.ReadBlock(start).Swap(held);
  const size_t peak = spy.PeakBytes() + HostAllocator::Get().TakePeakBytes();
  // The peak counted in blocks: 6 MiB over 2 MiB gives 3.
  return static_cast<double>(peak) / (kBlock * sizeof(double));
}

}  // namespace bench
