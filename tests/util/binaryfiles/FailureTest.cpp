// No failure of the disk or of memory may cost a value.

#include <algorithm>
#include <functional>
#include <optional>

#include "standins/TaskAllocatorSpy.h"
#include "tests/util/binaryfiles/FailingIO.h"
#include "tests/util/binaryfiles/Fixture.h"

namespace ky::util::file::bin {
namespace {

using standins::FailurePlan;

// Three channels, the first two with a gap in front: 50 free, 20 used, 5 free, 40 used, 30 used.
struct Scene {
  Scene() {
    IChannel& wideGap = AddBytes(*file.Get(), Ramp(50));
    Keep(Ramp(20, 50));
    IChannel& narrowGap = AddBytes(*file.Get(), Ramp(5));
    Keep(Ramp(40, 100));
    Keep(Ramp(30, 200));
    wideGap.Delete();
    narrowGap.Delete();
  }

  ComPtr<IFileIO> MakeIO(const WideString& name) {
    return lum::osdep::Adopt(new FailingIO(name, plan));
  }

  void Keep(const Bytes& bytes) {
    channels.push_back(&AddBytes(*file.Get(), bytes));
    values.push_back(bytes);
  }

  // New data would destroy values whose bytes wrongly count as free or as beyond the end.
  void ExpectWhole() {
    EXPECT_FALSE(Exists(path.sibling));
    for (int i = 0; i < 20; ++i) AddBytes(*file.Get(), Bytes(5, 0xEE));
    for (size_t i = 0; i < channels.size(); ++i) {
      Bytes bytes = ReadBytes(*channels[i]);
      ASSERT_EQ(bytes.size(), values[i].size());
      if (overwrite && overwrite->channel == i) {
        for (uint64_t at = overwrite->start; at < std::min(overwrite->end, bytes.size()); ++at) {
          if (bytes[at] == overwrite->byte) bytes[at] = values[i][at];
        }
      }
      EXPECT_EQ(bytes, values[i]);
    }
  }

  // Bytes that a failed write may have changed, and the one it was writing.
  struct Overwrite {
    size_t channel;
    uint64_t start, end;
    uint8_t byte;
  };
  std::optional<Overwrite> overwrite;

  FailurePlan plan;
  TempPath path;
  ComPtr<FileImp> file = FileOver(MakeIO(path.name).Get(),
                                  [this](const WideString& name, bool) { return MakeIO(name); });
  std::vector<IChannel*> channels;
  std::vector<Bytes> values;
};

using Action = std::function<void(Scene&)>;

// Runs `action` on a fresh scene for each of its I/O calls, failing that and `run` - 1 more.
void FailEachCall(const Action& action, size_t run = 1) {
  for (size_t n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n);
    Scene scene;
    scene.plan = FailurePlan(n, run);
    try {
      action(scene);
      EXPECT_FALSE(scene.plan.HasFailed());
      EXPECT_GT(n, 1u);
      return;
    } catch (const Exception& error) {
      ASSERT_EQ(Exact(error.Message()), L"planned failure");
    }
    scene.plan = {};
    scene.ExpectWhole();
  }
}

// The same for each request to the task allocator; nothing may leak either.
void FailEachAllocation(const Action& action) {
  standins::TaskAllocatorSpy spy;
  for (size_t n = 1, failed = true; failed; ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    Scene scene;
    spy.FailNth(n, SIZE_MAX);
    try {
      action(scene);
      failed = false;
    } catch (const std::bad_alloc&) {
      spy.FailNth(0);
      scene.ExpectWhole();
    }
    spy.FailNth(0);
  }
  EXPECT_EQ(spy.LiveBlocks(), 0u);
}

TEST(Failure, OfACompactionLosesNothing) {
  const Action compactions[] = {[](Scene& scene) { scene.file->Compact(0); },
                                [](Scene& scene) { scene.file->CompactInPlace(); },
                                [](Scene& scene) {
                                  AddBytes(*scene.file.Get(), Ramp(45));  // leaves short moves only
                                  scene.file->CompactInPlace();
                                }};
  for (const Action& compact : compactions) {
    FailEachCall(compact);
    FailEachCall(compact, SIZE_MAX);
    FailEachAllocation(compact);
  }
}

TEST(Failure, OfTheFinalMoveLeavesTheOldFileOpen) {
  Scene scene;
  const auto open = [&](DWORD access) {
    return CreateFileW(scene.path.name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  };
  const lum::osdep::UniqueHandle<HANDLE, CloseHandle> onlooker(open(0));
  EXPECT_THAT([&] { scene.file->Compact(0); }, Fails(-4, L"unable to rename temp file!"));
  EXPECT_EQ(open(GENERIC_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(scene.file->GetSize(), 145u);
  scene.ExpectWhole();
}

// Only the values that were to be replaced may have changed.
TEST(Failure, OfAWriteOrResizeLeavesTheCountAndTheOtherValues) {
  const struct {
    size_t channel;
    uint64_t start, count;
  } kWrites[] = {
      {1, 5, 30},   // within the values
      {0, 10, 15},  // into the gap behind them
      {1, 30, 20},  // moving into a free block
      {1, 30, 60},  // moving to the end
      {2, 20, 30},  // at the end
      {2, 35, 10},  // behind the values
  };
  const Bytes data(60, 0xAB);
  for (const auto& write : kWrites) {
    FailEachCall([&](Scene& scene) {
      scene.overwrite = {write.channel, write.start, write.start + write.count, data[0]};
      scene.channels[write.channel]->Write(kByte, write.start, write.count, data.data());
    });
  }
  for (const uint64_t count : {50u, 90u}) {
    FailEachCall([&](Scene& scene) { scene.channels[1]->Resize(count); });
  }
  FailEachCall([&](Scene& scene) {
    scene.channels.push_back(scene.file->NewChannel(kByte, {}));
    scene.values.emplace_back();
    scene.channels.back()->Write(kByte, 0, 10, data.data());
  });
}

TEST(Failure, OfMemoryLeavesTheChannelListsWhole) {
  FailEachAllocation([](Scene& scene) { scene.file->CopyChannelToEnd(*scene.channels[0]); });
  FailEachAllocation([](Scene& scene) {
    AddBytes(*scene.file.Get(), {}).Delete();  // the next one needs a longer list
    scene.channels[1]->Delete();
  });
}

}  // namespace
}  // namespace ky::util::file::bin
