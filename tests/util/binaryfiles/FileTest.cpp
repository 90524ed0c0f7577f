/*
 * Checks how a file manages the space of its channels: growth with a reserve, reuse of freed
 * blocks, copies, usage figures, rebuilding the list of unused blocks and both kinds of
 * compaction. The channels are bytes, so offsets, counts and capacities share one unit and can be
 * added up by hand. Each test builds a layout step by step, and its expected offsets depend on
 * every call before them, so adding or moving a call shifts the numbers that follow.
 */
#include <cmath>
#include <utility>

#include "tests/util/binaryfiles/Fixture.h"

namespace ky::util::file::bin {
namespace {

using File = FileFixture;

auto HasRegion(uint64_t offset, uint64_t capacity) {
  return testing::ResultOf(
      [](const IChannel* channel) {
        return std::pair(channel->GetInfo().offset, channel->GetInfo().capacity);
      },
      std::pair(offset, capacity));
}

Bytes Padded(Bytes bytes, size_t size, uint8_t padding) {
  bytes.resize(size, padding);
  return bytes;
}

TEST_F(File, AReadOnlyFileServesLayoutsAndRefusesChanges) {
  Add(Ramp(10));
  // Lets go of the file so that the reader can open it by name.
  io->Close();
  const auto reader = CreateFileInstance(path.name, ByteOrder::AsStored, false, true);
  ChannelInfo info{.count = 4, .offset = 6, .fileName = L"other.bin", .type = kByte};
  EXPECT_THAT([&] { reader->CreateChannel(info); },
              Fails(-7, L"Channel does not belong to this file!"));
  // The last three characters become upper case, and the name still counts as the file's own.
  info.fileName = path.name.substr(0, path.name.length() - 3) + L"BIN";
  IChannel& channel = *reader->CreateChannel(info);
  EXPECT_EQ(ReadBytes(channel), Ramp(4, 6));

  const auto refused = Fails(-12, L"Tried to write to write protected file!");
  EXPECT_THAT([&] { AddBytes(*reader.Get(), {}); }, refused);
  EXPECT_THAT([&] { reader->CopyChannelToEnd(channel); }, refused);
  // Refused even with a limit that no unused share can exceed.
  EXPECT_THAT([&] { reader->Compact(100); }, refused);
  EXPECT_THAT([&] { reader->Flush(); }, refused);
  EXPECT_THAT([&] { reader->RebuildUnusedBlocks(); }, refused);
}

TEST_F(File, AChannelGrowsTheCheapestWayThereIs) {
  file->SetGrowthFactor(1.5, false);
  IChannel& a = Add(Ramp(99));
  // At the end of the file a channel just gets longer, without a reserve.
  a.Resize(100);
  EXPECT_THAT(&a, HasRegion(0, 100));
  const Bytes grown = Padded(Ramp(99), 100, 0);

  IChannel& b = Add(Ramp(20));
  Add(Ramp(1));
  // `b` is in the way, so `a` moves to the end at 121. Its capacity is the old count times the
  // factor: 100 * 1.5 = 150.
  a.Resize(101);
  EXPECT_THAT(&a, HasRegion(121, 150));
  a.Resize(150);
  EXPECT_EQ(ReadBytes(a), Padded(grown, 150, 0xFF));

  // Moves into the block that `a` left at 0, with room for 20 * 1.5 = 30.
  b.Resize(21);
  EXPECT_THAT(&b, HasRegion(0, 30));
  b.Resize(31);
  EXPECT_THAT(&b, HasRegion(0, 31));
  // Now it grows in place into the free bytes behind it, to 31 * 1.5 = 46, rounded down.
  b.Resize(32);
  EXPECT_THAT(&b, HasRegion(0, 46));
  EXPECT_EQ(ReadBytes(b, 0, 20), Ramp(20));
  EXPECT_THAT(&Add(Ramp(4)), HasRegion(46, 4));

  a.Resize(139);
  // Shrinking `a` freed 11 bytes beside the 70 between 50 and 120, on average 40. The reset below
  // keeps these figures and clears the counters after them.
  EXPECT_THAT(Statistics(), testing::FieldsAre(2, 0, 11, 70, 40, 2, 2, 1, 1, 0));
  file->ResetStatistics();
  EXPECT_THAT(Statistics(), testing::FieldsAre(2, 0, 11, 70, 40, 0, 0, 0, 0, 0));

  // A channel that moves gives back its reserve along with its values.
  b.Resize(47);
  EXPECT_THAT(&b, HasRegion(50, 48));
  // Fits at 0 only because all 46 bytes are free; the 32 values alone would have left too little.
  EXPECT_THAT(&Add(Ramp(40)), HasRegion(0, 40));
}

TEST_F(File, AnAdaptiveFactorCyclesAndAdvancesForEachWayTried) {
  for (const double tooSmall : {0.5, std::nan("")}) {
    file->SetGrowthFactor(tooSmall, false);
    EXPECT_EQ(file->GetGrowthFactor(), 1.0);
  }
  file->SetGrowthFactor(2.0, true);
  // The given 2.0 plays no part: the factors run from 1.6 to 2.9 and start again, one step for
  // each call. 28 calls are two full rounds.
  for (int i = 0; i < 28; ++i) EXPECT_NEAR(file->GetGrowthFactor(), 1.6 + i % 14 * 0.1, 1e-9);

  IChannel& channel = Add(Ramp(10));
  Add(Ramp(1));
  channel.Resize(11);
  // The resize drew 1.6, 1.7 and 1.8.
  EXPECT_NEAR(file->GetGrowthFactor(), 1.9, 1e-9);

  Add(Ramp(20));
  file->SetGrowthFactor(INFINITY, false);
  EXPECT_THAT([&] { channel.Resize(50); }, Fails(-8));
}

TEST_F(File, ACopyGetsTheWholeRegionAndAReserve) {
  IChannel& source = Add(Ramp(10));
  file->SetGrowthFactor(2.0, false);
  IChannel& copy = *file->CopyChannelToEnd(source, 12);
  // The reserve is reckoned from the source's ten values, 10 * 2.0, not from the twelve asked for.
  EXPECT_THAT(&copy, HasRegion(10, 20));
  EXPECT_EQ(ReadBytes(copy), Padded(Ramp(10), 12, 0xFF));

  file->SetGrowthFactor(1.0, false);
  IChannel& second = *file->CopyChannelToEnd(copy);
  // Without a factor the copy still takes over all 20 bytes of the region, not just the 12 in use.
  EXPECT_THAT(&second, HasRegion(30, 20));
  EXPECT_EQ(ReadBytes(second), ReadBytes(copy));
  EXPECT_EQ(file->GetSize(), 50u);
}

TEST_F(File, WhatCannotBeCopiedIsRefused) {
  EXPECT_THAT([&] { file->CopyChannelToEnd(Add(Ramp(10)), 9); },
              Fails(-8, L"Size must be greater or equal to append a channel!"));
  const auto copy = [&](IChannel& channel) { return [&] { file->CopyChannelToEnd(channel); }; };
  const auto blockMode = Fails(-3000, L"Writing on block mode is not implemented!");
  EXPECT_THAT(copy(Over({.count = 2, .stride = 2, .type = kByte})), blockMode);
  EXPECT_THAT(copy(Over({.stride = 1, .type = kByte, .fixedSize = false})), blockMode);
  // Bytes 6 to 11 overlap the ten values above and reach one past the end of the file.
  EXPECT_THAT(copy(Over({.count = 5, .offset = 6, .type = kByte})),
              Fails(-18, L"Channels are overlapping!"));
  const auto other = FileOver(io.Get());
  EXPECT_THAT(copy(AddBytes(*other.Get(), {})), Fails(-3000, L"Not implemented!"));
}

TEST_F(File, TheUnusedShareIsNeverRoundedToAllOrNothing) {
  EXPECT_EQ(file->GetUnusedPercent(), 0);
  IChannel& channel = Add(Ramp(1000));
  // Shares are rounded down but kept within 1 to 99 while anything is both used and unused: 4 of
  // 1000 give 1, 255 give 25 and 999 give 99.
  for (const auto& [count, percent] :
       {std::pair(1000u, 0), {996, 1}, {745, 25}, {1, 99}, {0, 100}}) {
    channel.Resize(count);
    EXPECT_EQ(file->GetUnusedPercent(), percent);
  }
  // Claims more bytes than the file has, which must not make the share negative.
  Over({.count = 5000, .type = kByte});
  EXPECT_EQ(file->GetUnusedPercent(), 0);
}

TEST_F(File, OverlappingChannelsAreFoundButEmptyOnesAreNot) {
  Add(Ramp(10)).Delete();
  IChannel& channel = Add(Ramp(20));
  const auto addInside = [&](uint64_t count) {
    // The offset is looked up at each call, because the compaction in between moves the channel
    // from 10 to 0.
    Over({.count = count, .offset = channel.GetInfo().offset + 5, .type = kByte});
  };
  addInside(0);
  EXPECT_EQ(file->GetUnusedPercent(), 33);
  file->RebuildUnusedBlocks();
  file->Compact(0);
  EXPECT_EQ(file->GetSize(), 20u);

  addInside(1);
  EXPECT_THAT([&] { file->Compact(0); }, Fails(-8, L"Some Channels have overlapping data"));
  EXPECT_THAT([&] { file->RebuildUnusedBlocks(); }, Fails(-18, L"Blocks are overlapping!"));
  EXPECT_THAT([&] { file->CompactInPlace(); }, Fails(-18, L"Channels are overlapping!"));
  EXPECT_EQ(ReadBytes(channel), Ramp(20));
}

TEST_F(File, RebuildingFreesGapsReservesAndTheTail) {
  io->Fill(0, 31, 0);
  // A new file object, so that it starts out with the 31 bytes just written.
  file = FileOver(io.Get());
  file->SetGrowthFactor(3.0, false);
  IChannel& channel = Over({.count = 10, .offset = 10, .type = kByte});
  channel.Resize(11);
  Over({.count = 1, .offset = 10, .type = kByte});

  file->RebuildUnusedBlocks();
  EXPECT_THAT(&channel, HasRegion(31, 11));
  // Three blocks: 10 bytes in front, 20 between 11 and 31, and the 19 of reserve cut off at the
  // end, on average 16.
  EXPECT_THAT(Statistics(), testing::FieldsAre(3, 0, 10, 20, 16, 0, 0, 0, 1, 3));

  Over({.count = 2, .stride = 2, .type = kByte});
  EXPECT_THAT([&] { file->RebuildUnusedBlocks(); },
              Fails(-21, L"This method is not implemented for block mode!"));
}

TEST_F(File, CompactsOnlyAboveTheLimit) {
  std::vector<WideString> asked;
  file = FileOver(io.Get(), [&](const WideString& name, bool readOnly) {
    asked.push_back(name);
    return FileWin32IO::Create(name, readOnly);
  });
  IChannel& first = Add(Ramp(10));
  IChannel& second = Add(Ramp(10, 10));
  first.Delete();
  // Exactly half is unused, and the limit has to be exceeded, so not even a temporary file is
  // asked for.
  file->Compact(50);
  EXPECT_THAT(&second, HasRegion(10, 10));

  EXPECT_TRUE(asked.empty());

  file->Compact(49);
  EXPECT_THAT(asked, testing::ElementsAre(path.sibling));  // beside it, with "~" before the name
  EXPECT_THAT(&second, HasRegion(0, 10));
  EXPECT_EQ(ReadBytes(second), Ramp(10, 10));
  EXPECT_EQ(io->GetSize(), 10u);
  EXPECT_FALSE(Exists(path.sibling));
}

TEST_F(File, AChannelThatCannotMoveStopsCompactionUntilItIsRemoved) {
  IChannel& gap = Add(Ramp(10));
  IChannel& channel = Add(Ramp(30));
  Add(Ramp(8)).Delete();
  gap.Delete();
  // Laid over the deleted eight bytes, whose contents stay on disk until something overwrites
  // them.
  auto& strided =
      static_cast<ChannelImp&>(Over({.count = 4, .offset = 40, .stride = 2, .type = kByte}));
  const auto refused = Fails(-12, L"Write access is not implemented for block mode channels!");
  EXPECT_THAT([&] { file->Compact(0); }, refused);
  EXPECT_THAT([&] { file->CompactInPlace(); }, refused);
  EXPECT_THAT(&channel, HasRegion(10, 30));
  EXPECT_EQ(ReadBytes(strided), (Bytes{0, 2, 4, 6}));
  EXPECT_FALSE(Exists(path.sibling));

  file->RemoveChannel(strided);
  EXPECT_EQ(Statistics().deletedBlockChannelCount, 1u);
  // The 30 bytes move down by 10, so source and target overlap and the copy has to run from front
  // to back.
  file->CompactInPlace();  // by less than the channel's length
  EXPECT_THAT(&channel, HasRegion(0, 30));
  EXPECT_EQ(ReadBytes(channel), Ramp(30));
  EXPECT_EQ(strided.GetCount(), 0u);
  EXPECT_EQ(Statistics().deletedBlockChannelCount, 0u);
  EXPECT_EQ(file->GetSize(), 30u);
  // Compacting in place lowers the logical size only; the file on disk keeps its length.
  EXPECT_EQ(io->GetSize(), 48u);
}

}  // namespace
}  // namespace ky::util::file::bin
