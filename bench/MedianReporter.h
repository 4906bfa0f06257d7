#pragma once
// The console report of a benchmark run that also keeps each aggregate's real time by name
// ("BM_X/1/repeats:5_median"), for ratios printed after the run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace app::bench {

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) medians[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> medians;
};

}  // namespace app::bench
