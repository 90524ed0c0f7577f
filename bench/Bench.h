// Each row of the benchmark is a ratio of two things that are measured side by side, so that it
// means the same on any machine.

#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace bench {

inline constexpr uint32_t kBlock = 262'144;
inline constexpr uint32_t kNumbers = 8 << 20;
inline constexpr uint32_t kDates = 1 << 20;

// Does a piece of work and gives its time in seconds.
using Trial = std::function<double()>;

template <typename Work>
double SecondsFor(Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Calls `work` with the start of each block of `total` values.
template <typename Work>
Trial InBlocks(uint32_t total, Work work) {
  return [=] {
    return SecondsFor([&] {
      for (uint32_t start = 0; start < total; start += kBlock) work(start);
    });
  };
}

// The two take turns, and the best time of each counts: noise only ever adds.
inline double Ratio(const Trial& ours, const Trial& against, int rounds = 15) {
  double oursBest = std::numeric_limits<double>::infinity(), againstBest = oursBest;
  for (int round = 0; round < rounds; ++round) {
    oursBest = std::min(oursBest, ours());
    againstBest = std::min(againstBest, against());
  }
  return oursBest / againstBest;
}

// kDates OLE dates with milliseconds, over several years.
std::vector<double> SampleDates();

// What Windows takes to split them into fields.
Trial SplittingDates();

double ImportF64();
double ImportDate();
double ExportF64();
double ExportDate();
double OpenScaling();
double PageScaling();
double StreamMemory();
double FileRead();
double FileOverwrite();

}  // namespace bench
