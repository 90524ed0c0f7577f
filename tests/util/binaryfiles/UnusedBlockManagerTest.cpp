/*
 * Tests the bookkeeping of free blocks in a file: inserting with merging, refusing overlaps,
 * taking the first fit, extending in place and checking the list's rules. With builds a manager
 * from a list of blocks, and BlocksOf turns one back into such a list, so tests can compare the
 * whole state after a call. No state is shared between tests.
 */
#include "util/binaryfiles/UnusedBlockManager.h"

#include "tests/util/binaryfiles/Fixture.h"

namespace ky::util::file {
namespace {

using Blocks = std::vector<UnusedBlock>;

UnusedBlockManager With(const Blocks& blocks) {
  UnusedBlockManager manager;
  for (const auto& [offset, size] : blocks) manager.Insert(offset, size);
  return manager;
}

// Takes a copy apart, byte by byte.
Blocks BlocksOf(UnusedBlockManager manager) {
  // Check must come first, because the loop below would join two touching blocks and so hide a
  // missed merge. Bytes 5, 6 and 9 come out as {5, 2} and {9, 1}: a new entry starts at size 0 and
  // the loop's increment counts the byte.
  manager.Check();
  Blocks blocks;
  for (UnusedBlock byte; manager.TakeFirstFit(1, byte); ++blocks.back().size) {
    if (blocks.empty() || blocks.back().End() != byte.offset) blocks.push_back({byte.offset, 0});
  }
  return blocks;
}

TEST(UnusedBlockManager, InsertSortsAndMerges) {
  EXPECT_EQ(BlocksOf(With({{100, 50}, {150, 10}, {90, 10}})), (Blocks{{90, 70}}));
  // The last block fills the gap exactly and joins both neighbours into one.
  EXPECT_EQ(BlocksOf(With({{100, 50}, {200, 50}, {150, 50}})), (Blocks{{100, 150}}));
  EXPECT_EQ(BlocksOf(With({{9, 1}, {1, 1}, {5, 1}, {7, 0}})), (Blocks{{1, 1}, {5, 1}, {9, 1}}));
}

TEST(UnusedBlockManager, AnOverlapWithEitherNeighbourChangesNothing) {
  const Blocks before{{100, 50}, {200, 50}};
  UnusedBlockManager manager = With(before);
  // {149, 51} hits only the last byte of the first block, and {150, 51} only the first byte of the
  // second. The latter also touches the first block, so merging before both sides are checked
  // would show up here.
  for (const UnusedBlock& added : Blocks{{120, 10}, {100, 1}, {149, 51}, {150, 51}, {90, 200}}) {
    EXPECT_THAT([&] { manager.Insert(added.offset, added.size); },
                Fails(-18, L"Bloocks are overlapping!"));
    EXPECT_EQ(BlocksOf(manager), before);
  }
}

TEST(UnusedBlockManager, TakesTheFirstFitNotTheBest) {
  UnusedBlockManager manager = With({{0, 20}, {100, 50}, {200, 30}});
  UnusedBlock taken;
  EXPECT_TRUE(manager.TakeFirstFit(30, taken));
  // The block at 200 fits exactly, yet the lower one is split and keeps 20 bytes at 130.
  EXPECT_EQ(taken, (UnusedBlock{100, 30}));
  EXPECT_FALSE(manager.TakeFirstFit(31, taken));
  // A failed search clears the result rather than leaving the earlier block in it.
  EXPECT_EQ(taken, UnusedBlock{});
  EXPECT_EQ(BlocksOf(manager), (Blocks{{0, 20}, {130, 20}, {200, 30}}));
}

// Asks for 2 to 10 values of 8 bytes from offset 100. Of 43 bytes, 5 values take 40 and leave 3 at
// 140; 96 bytes would hold 12, but the limit leaves 16 at 180. 12 bytes hold only one value, so
// nothing is taken. The block must start exactly at 100: the one at 99 is refused although it
// contains that offset.
TEST(UnusedBlockManager, ExtendsByWholeValuesWithinTheLimits) {
  const struct {
    UnusedBlock block;
    uint64_t taken;
    Blocks left;
  } kCases[] = {{{100, 40}, 5, {}},          {{100, 16}, 2, {}},
                {{100, 43}, 5, {{140, 3}}},  {{100, 96}, 10, {{180, 16}}},
                {{100, 12}, 0, {{100, 12}}}, {{101, 40}, 0, {{101, 40}}},
                {{99, 40}, 0, {{99, 40}}}};
  uint64_t taken;
  for (const auto& c : kCases) {
    UnusedBlockManager manager = With({c.block});
    taken = 0;
    EXPECT_EQ(manager.ExtendFrom(100, 2, 10, 8, taken), c.taken != 0);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(BlocksOf(manager), c.left);
  }
  // A minimum above the maximum is refused, as is a value size of zero below.
  EXPECT_THAT([&] { With({}).ExtendFrom(0, 3, 2, 8, taken); }, Fails(-21, L"Parameter Range!"));
  EXPECT_THAT([&] { With({}).ExtendFrom(0, 2, 3, 0, taken); }, Fails(-21, L"Parameter Range!"));
}

TEST(UnusedBlockManager, CheckNamesTheBrokenRule) {
  const auto checkSecondAt = [](uint64_t offset) {
    // The first block ends at 15, so a second at 14 overlaps by one byte, and one at 15 should
    // have been merged.
    return [offset] { UnusedBlockManager::Check(Blocks{{10, 5}, {offset, 1}}); };
  };
  EXPECT_THAT(checkSecondAt(10), Fails(-21, L"Wrong sorting order!"));
  EXPECT_THAT(checkSecondAt(14), Fails(-21, L"Overlapping blocks!"));
  EXPECT_THAT(checkSecondAt(15), Fails(-21, L"Continous blocks found!"));
}

}  // namespace
}  // namespace ky::util::file
