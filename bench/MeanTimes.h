#pragma once
// A console reporter that also keeps each benchmark's wall-clock mean per
// iteration, so a program can print ratios between its benchmarks at the end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MeanTimeReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find('/'));  // without the "/real_time" and argument suffixes
      seconds_[name] = r.real_accumulated_time / static_cast<double>(r.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // The mean in seconds; 0 when the benchmark did not run.
  double Seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    return it == seconds_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
};
