// Machine words, the stuff that wider numbers are made of.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace DataCache {

constexpr uint32_t HighHalf(uint64_t word) { return static_cast<uint32_t>(word >> 32); }
constexpr uint32_t LowHalf(uint64_t word) { return static_cast<uint32_t>(word); }
constexpr uint64_t JoinHalves(uint32_t high, uint32_t low) { return uint64_t{high} << 32 | low; }

// A carry or a borrow, ready to be added.
constexpr uint64_t WordFromBool(bool flag) { return flag ? 1 : 0; }

constexpr void FillWords(std::span<uint32_t> words, uint32_t value) {
  std::fill(words.begin(), words.end(), value);
}

// The high half of each word becomes 0.
constexpr void FillWords(std::span<uint64_t> words, uint32_t value) {
  std::fill(words.begin(), words.end(), value);
}

constexpr bool BytesEqual(std::span<const std::byte> a, std::span<const std::byte> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace DataCache
