// bench/common/ratio_table: console output plus a closing table of ratios between
// benchmarks of the same run (engine against a raw reference, a step against its own parts).
//
// Each benchmark's figure is its fastest repetition, the least disturbed by other load:
// taken from the "min" statistic that withMin() adds, so the table also fills with
// --benchmark_repetitions=N --benchmark_report_aggregates_only=true, where no single
// repetition reaches the reporter; a run of one repetition gives its own time.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline benchmark::internal::Benchmark* withMin(benchmark::internal::Benchmark* b) {
  return b->ComputeStatistics("min", [](const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
  });
}

struct RatioRow {
  std::string label;
  std::string numerator, denominator;  // benchmark names as registered
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Figures are ns per item when the runs carry the counter perItem (e.g. "rays"), else
  // per iteration in the unit given (1e-6 for ms).
  RatioReporter(std::vector<RatioRow> rows, std::string numeratorTitle, std::string denominatorTitle,
                std::string perItem = "", double unitSeconds = 1e-9)
      : rows_(std::move(rows)),
        numTitle_(std::move(numeratorTitle)),
        denTitle_(std::move(denominatorTitle)),
        perItem_(std::move(perItem)),
        unit_(unitSeconds) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const bool single = r.run_type == Run::RT_Iteration;
      if (!single && r.aggregate_name != "min") continue;
      double v = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) / unit_;
      if (!perItem_.empty()) {
        auto it = r.counters.find(perItem_);
        if (it == r.counters.end() || !(it->second.value > 0)) continue;
        v /= it->second.value;
      }
      auto& slot = (single ? single_ : min_)[r.run_name.function_name];
      slot = slot > 0 ? std::min(slot, v) : v;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* unit = unit_ == 1e-9 ? "ns" : unit_ == 1e-6 ? "us" : unit_ == 1e-3 ? "ms" : "s";
    std::printf("\n%-22s %14s %14s %8s\n", "", (numTitle_ + " " + unit).c_str(), (denTitle_ + " " + unit).c_str(),
                "ratio");
    for (const RatioRow& row : rows_) {
      const double num = figure(row.numerator), den = figure(row.denominator);
      if (std::isnan(num) && std::isnan(den)) continue;  // filtered out
      std::printf("%-22s %14.3f %14.3f %8.3f\n", row.label.c_str(), num, den, num / den);
    }
    std::fflush(stdout);
  }

  // The figure of a benchmark, NaN when it did not run.
  double figure(const std::string& name) const {
    if (auto it = min_.find(name); it != min_.end()) return it->second;
    if (auto it = single_.find(name); it != single_.end()) return it->second;
    return NAN;
  }

 private:
  std::vector<RatioRow> rows_;
  std::string numTitle_, denTitle_, perItem_;
  double unit_;
  std::map<std::string, double> min_, single_;
};

}  // namespace bench
