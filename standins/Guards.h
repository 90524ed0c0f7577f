// What the stand-ins use to catch misuse and to provoke failures.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace standins {

// Ends the process, and with it the test, on misuse that nothing could recover from.
inline void Require(bool condition, const char* complaint) {
  if (condition) return;
  std::fprintf(stderr, "stand-in: %s\n", complaint);
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

// Wine's heap lets small overruns pass, so the stand-in allocators put these behind each block.
inline constexpr size_t kGuardSize = 16;
inline constexpr char kGuardByte = 0x5A;
inline constexpr char kPoisonByte = 0x6B;

inline void WriteGuardBytes(void* block, size_t size) {
  std::memset(static_cast<char*>(block) + size, kGuardByte, kGuardSize);
}

inline void CheckGuardBytes(const void* block, size_t size) {
  const char* guard = static_cast<const char*>(block) + size;
  Require(std::count(guard, guard + kGuardSize, kGuardByte) == kGuardSize, "a block was overrun");
}

// By way of a volatile pointer, or the compiler would drop the writes to a block about to be freed.
inline void Poison(void* block, size_t size) {
  void* volatile target = block;
  std::memset(target, kPoisonByte, size);
}

inline void CheckGuardAndPoison(void* block, size_t size) {
  CheckGuardBytes(block, size);
  Poison(block, size);
}

// Picks the `n`th of a series of requests, counted from 1, and the `run` - 1 after it.
class FailurePlan {
 public:
  FailurePlan() = default;
  explicit FailurePlan(size_t n, size_t run = 1) : first_(n), run_(run) {}

  // Counts a request and tells whether it is to fail.
  bool Next() {
    ++seen_;
    return HasFailed() && seen_ - first_ < run_;
  }

  bool HasFailed() const { return first_ != 0 && seen_ >= first_; }

 private:
  size_t first_ = 0;
  size_t run_ = 0;
  size_t seen_ = 0;
};

}  // namespace standins
