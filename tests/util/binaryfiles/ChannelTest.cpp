/*
 * Checks single channels against a real temporary file: clamped and strided reads, byte order,
 * growth by writing, swapping, deletion and the error each refusal gives. Add stores new values,
 * while Over lays a channel over whatever bytes the file already holds, and ReadBytes shows what
 * the channel makes of them. Values are stored one channel behind another, so the order of the Add
 * calls decides which channel has a neighbour in its way. One test builds its own file on
 * FailingIO, because that counts reads.
 */
#include "tests/util/binaryfiles/FailingIO.h"
#include "tests/util/binaryfiles/Fixture.h"

namespace ky::util::file::bin {
namespace {

using Channel = FileFixture;

// Every call that changes values must fail alike.
template <typename Matcher>
void ExpectChangesFail(IChannel& channel, const Matcher& failure) {
  const uint64_t value = 0;
  // The channel's own type is passed so that the type check is not what fails.
  EXPECT_THAT([&] { channel.Write(channel.GetInfo().type, 0, 1, &value); }, failure);
  EXPECT_THAT([&] { channel.Resize(1); }, failure);
  EXPECT_THAT([&] { channel.Fill(0); }, failure);
  EXPECT_THAT([&] { channel.Delete(); }, failure);
}

TEST_F(Channel, EachTypeHasItsWidth) {
  // Indexed by the numeric code of the type, with 0 for a code that is not supported: code 13 is
  // 16 bytes wide, code 7 is refused.
  constexpr uint64_t kWidths[] = {0, 1, 2, 4, 8, 4, 8, 0, 0, 0, 0, 0, 0, 16, 2, 4, 8, 1, 0};
  for (uint32_t code = 0; code < std::size(kWidths); ++code) {
    const auto type = static_cast<ValueType>(code);
    // Called only for supported codes, since NewChannel throws for the others.
    const auto width = [&] { return file->NewChannel(type, {})->GetInfo().Width(); };
    EXPECT_EQ(file->IsSupportedType(type), kWidths[code] != 0);
    if (kWidths[code] != 0) {
      EXPECT_EQ(width(), kWidths[code]);
    } else {
      EXPECT_THAT([&] { file->NewChannel(type, {}); },
                  Fails(-6, L"Data type unknown at this method!"));
    }
  }
}

TEST_F(Channel, AReadIsClampedToTheValuesThereAre) {
  IChannel& channel = Add(Ramp(100));
  // These bytes lie behind the channel, so a read that ran past its values would return them
  // instead of failing at the end of the file.
  Add(Ramp(100));
  EXPECT_EQ(ReadBytes(channel, 95, 10), Ramp(5, 95));
  // 95 + UINT64_MAX wraps to 94, so an unchecked sum would put the end before the start.
  EXPECT_EQ(ReadBytes(channel, 95, UINT64_MAX), Ramp(5, 95));
  EXPECT_EQ(ReadBytes(channel, 100, 10), Bytes{});
  EXPECT_THAT([&] { ReadBytes(channel, 101, 0); }, Fails(-8, L"Invalid range to read data!"));

  uint64_t read = 1;
  // The start is out of range too, but the type is checked first. The count read is still reset
  // from 1 to 0.
  EXPECT_THAT([&] { channel.Read(ValueType::Int8, 101, 1, read, nullptr); },
              Fails(-2, L"Invalid datatype! No automatical conversion is done!"));
  EXPECT_EQ(read, 0u);
}

TEST_F(Channel, AReadThatFailsHasReadNothing) {
  IChannel& channel = Over({.count = 10, .type = kByte});
  uint64_t read = 99;
  Bytes bytes(10);
  EXPECT_THAT([&] { channel.Read(kByte, 0, 10, read, bytes.data()); },
              Fails(-14, L"Not enough bytes read from file!"));
  EXPECT_EQ(read, 0u);
}

TEST_F(Channel, BytesAreSwappedOnReadingOnly) {
  const TempPath other;
  const auto swapping = CreateFileInstance(other.name, ByteOrder::Swapped, false, false);
  const Bytes bytes{1, 2, 3, 4};
  const auto roundTrip = [&](ByteOrder order) {
    return ReadBytes(*swapping->CreateChannelWithData(ValueType::Int16, 2, bytes.data(), order));
  };
  // The bytes go to disk as given and each pair is turned round on reading. If writing swapped as
  // well, the two would cancel out and this would give 1, 2, 3, 4.
  EXPECT_EQ(roundTrip(ByteOrder::FileDefault), (Bytes{2, 1, 4, 3}));
  EXPECT_EQ(roundTrip(ByteOrder::AsStored), bytes);
}

TEST_F(Channel, AWriteBehindTheLastValueGrowsTheChannelFirst) {
  IChannel& channel = Add(Ramp(5));
  IChannel& next = Add(Ramp(3, 90));
  // Values 5 to 9 are neither old nor written, so nothing is expected of them. The channel behind
  // blocks growth in place, and its own values must survive the move.
  channel.Write(kByte, 10, 10, Ramp(10, 10).data());
  EXPECT_EQ(channel.GetCount(), 20u);
  EXPECT_EQ(ReadBytes(channel, 0, 5), Ramp(5));
  EXPECT_EQ(ReadBytes(channel, 10), Ramp(10, 10));
  EXPECT_EQ(ReadBytes(next), Ramp(3, 90));
}

TEST(ChannelOverwrite, ReadsNothingFirst) {
  standins::FailurePlan plan;
  const TempPath path;
  const auto io = lum::osdep::Adopt(new FailingIO(path.name, plan));
  const auto file = FileOver(io.Get());
  AddBytes(*file.Get(), Ramp(10, 100));
  IChannel& channel = AddBytes(*file.Get(), Ramp(40));

  channel.Write(kByte, 30, 5, Ramp(5, 200).data());  // within the values
  channel.Write(kByte, 38, 4, Ramp(4, 210).data());  // and beyond them, at the end of the file
  // Must come before ReadBytes, which adds to the counter.
  EXPECT_EQ(io->reads, 0u);
  Bytes expected = Ramp(40);
  std::copy_n(Ramp(5, 200).begin(), 5, expected.begin() + 30);
  // The second write replaced values 38 and 39 and added two, which makes 42 in all.
  expected.resize(38);
  for (const uint8_t byte : Ramp(4, 210)) expected.push_back(byte);
  EXPECT_EQ(ReadBytes(channel), expected);
}

TEST_F(Channel, ABadWriteOrResizeChangesNothing) {
  const Bytes bytes = Ramp(16);
  IChannel& empty = *file->NewChannel(ValueType::Double, {});
  IChannel& full = *file->CreateChannelWithData(ValueType::Double, 2, bytes.data(), {});
  EXPECT_THAT([&] { full.Write(kByte, 0, 1, bytes.data()); }, Fails(-2, L"Value type differs"));
  EXPECT_THAT([&] { empty.Write(ValueType::Double, 1, 1, bytes.data()); },
              Fails(-8, L"Unable to create new channel with value offset != 0"));

  // Times the eight bytes of a Double this is 2^64 + 8, which wraps to 8 and would pass for a
  // single value.
  constexpr uint64_t kWrapsToEightBytes = (uint64_t{1} << 61) + 1;
  for (IChannel* channel : {&empty, &full}) {
    EXPECT_THAT([&] { channel->Write(ValueType::Double, 0, kWrapsToEightBytes, bytes.data()); },
                Fails(-8));
    EXPECT_THAT([&] { channel->Resize(kWrapsToEightBytes); }, Fails(-8));
  }
  // Start plus count wraps to 1, which would seem to lie within the two values.
  EXPECT_THAT([&] { full.Write(ValueType::Double, UINT64_MAX, 2, bytes.data()); }, Fails(-8));
  EXPECT_EQ(empty.GetCount(), 0u);
  EXPECT_EQ(ReadBytes(full), bytes);
  EXPECT_EQ(file->GetSize(), 16u);
}

TEST_F(Channel, AStrideOfOneValueMakesItContiguous) {
  ChannelInfo info{.innerOffset = 8, .offset = 100, .stride = 4, .type = ValueType::Int32};
  EXPECT_EQ(Over(info).GetInfo().stride, 4u);
  // With a count, a stride equal to the width leaves no gaps, so the channel becomes an ordinary
  // one that can be written: the inner offset is folded into the offset, 100 + 8, and the capacity
  // is the count.
  info.count = 3;
  IChannel& channel = Over(info);
  EXPECT_EQ(channel.GetInfo().offset, 108u);
  EXPECT_EQ(channel.GetInfo().capacity, 3u);

  channel.Write(ValueType::Int32, 0, 3, Ramp(12).data());
  EXPECT_EQ(ReadBytes(channel), Ramp(12));
  EXPECT_EQ(file->GetSize(), 120u);
}

TEST_F(Channel, InterleavedValuesAreReadUpToTheLastByteOfTheFile) {
  const struct {
    uint64_t stride, valuesPerBlock, count;
  } kLayouts[] = {{12, 1, 300}, {1500, 1, 9}, {20, 4, 9001}, {16, 4, 40}, {2000, 3, 1700}};
  for (const auto& [stride, valuesPerBlock, count] : kLayouts) {
    const uint64_t offset = file->GetSize();
    Bytes stored;
    Bytes values;
    for (uint32_t i = 0; i < count; ++i) {
      // Pads the lead and the gaps with 0xEE, which must never show up in a read. With stride 20
      // and four values per block, value 5 starts at 5 + 20 + 4 = 29. Nothing follows the last
      // value, so reading a full last stride would run off the file.
      stored.resize(5 + i / valuesPerBlock * stride + i % valuesPerBlock * 4, 0xEE);
      for (Bytes* bytes : {&stored, &values}) {
        for (const uint32_t byte : {i, i >> 8, 1u, 2u})
          bytes->push_back(static_cast<uint8_t>(byte));
      }
    }
    Add(stored);
    IChannel& channel = Over({.count = count,
                              .innerOffset = 5,
                              .offset = offset,
                              .stride = stride,
                              .valuesPerBlock = valuesPerBlock,
                              .type = ValueType::Int32});

    // Start 6 falls inside a block of four, and eight values from there span three blocks.
    for (const uint64_t start : {uint64_t{0}, uint64_t{1}, uint64_t{6}, count - 1, count}) {
      for (const uint64_t wanted : {uint64_t{0}, uint64_t{1}, uint64_t{2}, uint64_t{8}, count}) {
        const uint64_t end = std::min(start + wanted, count);
        EXPECT_EQ(ReadBytes(channel, start, wanted),
                  Bytes(values.data() + start * 4, values.data() + end * 4))
            << "stride " << stride << ", " << wanted << " from " << start;
      }
    }
  }
}

TEST_F(Channel, AnImpossibleBlockIsRefused) {
  Add(Ramp(200));
  const auto read = [&](uint64_t stride, uint64_t valuesPerBlock) {
    // The numbers are captured by value because the returned lambda runs after the parameters of
    // `read` are gone.
    return [=, this] {
      ReadBytes(Over({.count = 4,
                      .stride = stride,
                      .valuesPerBlock = valuesPerBlock,
                      .type = ValueType::Int32}));
    };
  };
  EXPECT_THAT(read(8, 0), Fails(-8, L"A block must include at least one value!"));
  EXPECT_THAT(read(3, 1), Fails(-8));
  EXPECT_THAT(read(11, 3), Fails(-8));
  EXPECT_THAT(read(UINT64_MAX, 1), Fails(-8));
  // A valid layout, but the fourth value lies at 198 to 202 and the file ends at 200, so it is the
  // read that comes up short.
  EXPECT_THAT(read(66, 1), Fails(-14));
}

TEST_F(Channel, WithoutAFixedSizeOnlyWholeBlocksCount) {
  Add(Ramp(120));
  // The count follows from the file's 120 bytes. A block counts once all its values fit, even if
  // the gap behind them does not: at offset 116 one value still fits. With offset 5 and two values
  // per block, the ninth ends at 109, while the tenth would need 113 to 121 and is dropped whole,
  // though its first value would fit.
  const struct {
    uint64_t offset, innerOffset, stride, valuesPerBlock, count;
  } kCases[] = {{0, 8, 12, 1, 10},  {1, 8, 12, 1, 9},   {60, 0, 12, 2, 10}, {5, 0, 12, 2, 18},
                {116, 0, 12, 1, 1}, {0, 121, 12, 1, 0}, {200, 0, 12, 1, 0}, {0, 0, 0, 1, 0}};
  for (const auto& c : kCases) {
    IChannel& channel = Over({.innerOffset = c.innerOffset,
                              .offset = c.offset,
                              .stride = c.stride,
                              .valuesPerBlock = c.valuesPerBlock,
                              .type = ValueType::Int32,
                              .fixedSize = false});
    EXPECT_EQ(channel.GetCount(), c.count) << c.offset;
    EXPECT_EQ(ReadBytes(channel).size(), c.count * 4);
  }
}

TEST_F(Channel, OnlyALiveContiguousChannelCanBeChanged) {
  // This one is strided as well, so the missing fixed size is reported first.
  ExpectChangesFail(
      Over({.stride = 2, .type = kByte, .fixedSize = false}),
      Fails(-12, L"Write access is not implemented for channels that do not have a fixed size!"));
  ExpectChangesFail(Over({.stride = 2, .type = kByte}),
                    Fails(-12, L"Write access is not implemented for block mode channels!"));

  IChannel& deleted = Add(Ramp(4));
  deleted.Delete();
  EXPECT_TRUE(deleted.IsDeleted());
  EXPECT_TRUE(deleted.GetInfo().fileName.empty());
  EXPECT_EQ(ReadBytes(deleted), Bytes{});
  const uint64_t value = 0;
  const auto gone = Fails(-3, L"Has been deleted before");
  EXPECT_THAT([&] { deleted.Write(kByte, 0, 1, &value); }, gone);
  EXPECT_THAT([&] { deleted.Resize(1); }, gone);
  EXPECT_THAT([&] { deleted.Delete(); }, gone);
  // It has no values and no room, so these have nothing to do.
  deleted.Fill(0);
  deleted.Resize(0);
  // Filling no values must not stretch the file to offset 1000.
  Over({.offset = 1000, .type = kByte}).Fill(0);
  EXPECT_EQ(deleted.GetCount(), 0u);
  EXPECT_EQ(file->GetSize(), 4u);

  const auto reader = CreateFileInstanceFromIO(io.Get(), ByteOrder::AsStored, true);
  ExpectChangesFail(*reader->CreateChannel({.fileName = path.name, .type = kByte}),
                    Fails(-12, L"Try to write to protected file!"));
}

TEST_F(Channel, ValuesSwappedIntoADeletedChannelSurviveCompaction) {
  IChannel& first = Add(Ramp(10));
  IChannel& second = Add(Ramp(5, 50));
  first.Delete();
  first.Swap(second);
  // The compaction must find the live values under `first`, although that channel was deleted
  // before the swap.
  file->Compact(0);
  EXPECT_EQ(ReadBytes(first), Ramp(5, 50));
  EXPECT_TRUE(second.IsDeleted());
}

TEST_F(Channel, SwappedChannelsChangeOwners) {
  const TempPath otherPath;
  auto other = CreateFileInstance(otherPath.name, ByteOrder::AsStored, false, false);
  IChannel& here = Add(Ramp(3));
  IChannel& there = AddBytes(*other.Get(), Ramp(7, 20));
  here.Swap(there);
  EXPECT_EQ(here.GetFile(), other.Get());
  EXPECT_EQ(ReadBytes(here), Ramp(7, 20));

  // The swap moved `there` to the fixture's file, so it outlives `other`.
  other.Reset();
  EXPECT_EQ(ReadBytes(there), Ramp(3));
  there.Delete();
}

TEST_F(Channel, OneThatOutlivesItsFileRefusesToTouchIt) {
  const ComPtr<IChannel> kept = &Add(Ramp(4));
  // Replaces the old file over the same I/O object. The bytes are still there, but the kept
  // channel has lost its owner.
  file = FileOver(io.Get());
  const auto fileIsGone = Fails(-7, L"Channel does not belong to this file!");
  ExpectChangesFail(*kept.Get(), fileIsGone);
  EXPECT_THAT([&] { ReadBytes(*kept.Get()); }, fileIsGone);
  EXPECT_THAT([&] { Add({}).Swap(*kept.Get()); }, fileIsGone);
  EXPECT_EQ(kept->GetCount(), 4u);
  EXPECT_EQ(kept->GetFile(), nullptr);
}

}  // namespace
}  // namespace ky::util::file::bin
