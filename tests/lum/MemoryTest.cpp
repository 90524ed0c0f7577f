/*
 * Checks that the allocation functions throw, or return null in the Try form, when memory is
 * refused, and that a block survives a failed reallocation.
 */
#include "lum/Memory.h"

#include <gmock/gmock.h>

#include <cstring>

#include "standins/TaskAllocatorSpy.h"

namespace ky::lum {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(Memory, ARefusedRequestThrowsAndKeepsTheOldBlock) {
  standins::TaskAllocatorSpy spy;
  auto* block = static_cast<char*>(MemAlloc(4));
  std::strcpy(block, "abc");

  // Refuses three requests in a row, one for each of the calls below.
  spy.FailNth(1, 3);
  const auto throwsBadAlloc = ThrowsMessage<std::bad_alloc>(StrEq("bad allocation"));
  EXPECT_THAT([] { return MemAlloc(8); }, throwsBadAlloc);
  EXPECT_THAT([&] { return MemRealloc(block, 8); }, throwsBadAlloc);
  EXPECT_EQ(MemTryRealloc(block, 8), nullptr);
  EXPECT_STREQ(block, "abc");

  EXPECT_EQ(spy.LiveBlocks(), 1u);
  MemFree(block);
  EXPECT_EQ(spy.LiveBlocks(), 0u);
}

TEST(Memory, ReallocatingToNothingIsNoFailure) { EXPECT_EQ(MemRealloc(MemAlloc(4), 0), nullptr); }

}  // namespace
}  // namespace ky::lum
