// Where a method sits in its interface's table. The stand-ins share the library's headers, so a
// method in the wrong slot would pass every other test.

#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <initializer_list>

// Relies on GCC's form of a pointer to a virtual method: one more than the table offset.
template <typename Method>
int SlotOf(Method method) {
  struct Layout {
    ptrdiff_t offsetPlusOne;
    ptrdiff_t thisAdjustment;
  };
  return static_cast<int>((std::bit_cast<Layout>(method).offsetPlusOne - 1) / 8);
}

// Expects `methods` in the slots from `first` on, one after the other.
template <typename... Methods>
void ExpectSlots(int first, Methods... methods) {
  for (const int slot : {SlotOf(methods)...}) EXPECT_EQ(slot, first++);
}
