// Prints "name ratio limit" for each row, and fails when a ratio is over its limit.

#include <cstdio>

#include "bench/Bench.h"
#include "lum/osdep/Owners.h"
#include "standins/host/HostAllocator.h"

namespace bench {

std::vector<double> SampleDates() {
  std::vector<double> dates(kDates);
  for (uint32_t i = 0; i < kDates; ++i) dates[i] = 40'000 + i * 123.456 / 86'400;
  return dates;
}

Trial SplittingDates() {
  return InBlocks(kDates, [dates = SampleDates()](uint32_t start) {
    SYSTEMTIME fields;
    for (uint32_t i = start; i < start + kBlock; ++i) VariantTimeToSystemTime(dates[i], &fields);
  });
}

}  // namespace bench

int main() {
  using namespace bench;
  constexpr struct {
    const char* name;
    double (*measure)();
    double limit;
  } kRows[] = {
      {"import_f64", ImportF64, 1.15},      {"export_f64", ExportF64, 1.15},
      {"import_date", ImportDate, 3},       {"export_date", ExportDate, 3},
      {"open_scaling", OpenScaling, 1.3},   {"page_scaling", PageScaling, 2},
      {"file_read", FileRead, 1.15},        {"file_overwrite", FileOverwrite, 1.15},
      {"stream_memory", StreamMemory, 3.1},  // last: its spy slows the task allocator for good
  };

  standins::HostAllocator::Get().TuneForTiming();
  bool withinLimits = true;
  for (const auto& row : kRows) {
    const double ratio = row.measure();
    std::printf("%s %.3f %g\n", row.name, ratio, row.limit);
    std::fflush(stdout);
    withinLimits = withinLimits && ratio <= row.limit;
  }
  return withinLimits ? 0 : 1;
}
