// Holds a real file against channels in memory over a long run of random calls.

#include <random>

#include "standins/TaskAllocatorSpy.h"
#include "tests/util/binaryfiles/Fixture.h"

namespace ky::util::file::bin {
namespace {

// Pairs each live channel with a Model holding the bytes it should contain. Step makes one random
// change to both sides, and Verify compares them through ReadBytes.
class RandomRun {
 public:
  explicit RandomRun(uint32_t seed) : random_(seed) {
    // Seeds 1 to 6 cover each pairing of the factors 1.0, 1.4 and 1.8 with both flags: seed 3
    // gives 1.0 and false, seed 6 gives 1.0 and true.
    file_->SetGrowthFactor(1.0 + seed % 3 * 0.4, seed % 2 == 0);
  }

  void Step() {
    // The threshold is drawn anew from 2 to 11. Below two channels a new one is always made, so
    // Below(live_.size()) further down never divides by zero.
    if (live_.size() < 2 + Below(10)) return Create();
    const size_t index = Below(live_.size());
    Model& model = live_[index];
    switch (Below(16)) {
      case 0:
      case 1:
        model.channel->Delete();
        // The pointer must not be used after Delete, so its Model goes at once.
        live_.erase(live_.begin() + static_cast<ptrdiff_t>(index));
        return;
      case 2:
      case 3:
      case 4:
        return Resize(model, Below(4) == 0 ? 0 : Below(80));
      case 5:
        model.channel->Fill(0x5A);
        return std::fill(model.bytes.begin(), model.bytes.end(), 0x5A);
      case 6:
        // The new Model is built before push_back can move the vector, so model is still valid
        // when its bytes are copied.
        return live_.push_back({file_->CopyChannelToEnd(*model.channel), model.bytes});
      case 7: {
        // This may pick model itself, which also tries a channel swapped with itself.
        Model& other = live_[Below(live_.size())];
        model.channel->Swap(*other.channel);
        return model.bytes.swap(other.bytes);
      }
      case 8:
        return Reclaim();
      default:
        return Write(model);
    }
  }

  void Verify() {
    // Comparing all channels, not just the changed one, exposes a write that spilled into a
    // neighbour.
    for (const Model& model : live_) ASSERT_EQ(ReadBytes(*model.channel), model.bytes);
  }

  FileStatistics Statistics() const { return StatisticsOf(*file_.Get()); }

 private:
  struct Model {
    IChannel* channel;
    Bytes bytes;
  };

  uint64_t Below(uint64_t limit) { return random_() % limit; }

  void Create() {
    constexpr ValueType kTypes[] = {kByte, ValueType::Int16, ValueType::Double, ValueType::Time};
    live_.push_back({file_->NewChannel(kTypes[Below(std::size(kTypes))], {}), {}});
    if (Below(4) != 0) Write(live_.back());
  }

  // The start may equal the count, which appends, but never lies beyond it, so no values are left
  // undefined between.
  void Write(Model& model) { Write(model, Below(model.channel->GetCount() + 1), Below(30)); }

  void Write(Model& model, uint64_t start, uint64_t count) {
    const ChannelInfo& info = model.channel->GetInfo();
    Bytes data(info.BytesOf(count));
    for (uint8_t& byte : data) byte = static_cast<uint8_t>(random_());
    model.channel->Write(info.type, start, count, data.data());
    // A write inside the channel must not shrink the model. With Int16 and 10 values, writing 5
    // from value 8 grows it from 20 to 26 bytes and copies to byte 16.
    model.bytes.resize(std::max(model.bytes.size(), info.BytesOf(start + count)));
    std::copy(data.begin(), data.end(), model.bytes.data() + info.BytesOf(start));
  }

  // Added values are arbitrary, so they are written at once.
  void Resize(Model& model, uint64_t count) {
    // Taken before Resize changes the count. Going from 20 to 50 values writes 30 from value 20;
    // going from 50 to 20 writes none.
    const uint64_t kept = std::min(count, model.channel->GetCount());
    model.channel->Resize(count);
    ASSERT_EQ(model.channel->GetCount(), count);
    model.bytes.resize(model.channel->GetInfo().BytesOf(count));
    Write(model, kept, count - kept);
  }

  void Reclaim() {
    const uint64_t way = Below(3);
    // Rebuilding may leave gaps, so the exact size is expected only after the two compactions.
    if (way == 0) return file_->RebuildUnusedBlocks();
    way == 1 ? file_->Compact(0) : file_->CompactInPlace();
    uint64_t used = 0;
    for (const Model& model : live_) used += model.bytes.size();
    EXPECT_EQ(file_->GetSize(), used);
  }

  std::mt19937 random_;
  TempPath path_;
  ComPtr<FileImp> file_ = FileOver(FileWin32IO::Create(path_.name, false).Get());
  std::vector<Model> live_;
};

TEST(RandomRun, TheFileKeepsEveryValue) {
  // Declared outside the loop, so every run and its file are gone when LiveBlocks is read.
  const standins::TaskAllocatorSpy spy;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    RandomRun run(seed);
    for (int step = 0; step < 1500; ++step) {
      run.Step();
      ASSERT_NO_FATAL_FAILURE(run.Verify()) << "seed " << seed << ", step " << step;
    }
    const FileStatistics seen = run.Statistics();
    // Each counter must have moved, or the run would have passed without reaching that way of
    // placing or growing blocks.
    EXPECT_THAT((std::vector{seen.freeBlockPlacements, seen.growthsFromFreeBlock, seen.growthsAtEnd,
                             seen.movesToEnd, seen.rebuiltGaps}),
                testing::Each(testing::Gt(0u)));
  }
  EXPECT_EQ(spy.LiveBlocks(), 0u);
}

}  // namespace
}  // namespace ky::util::file::bin
