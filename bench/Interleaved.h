#pragma once
// Work measured beside its baseline in turn, in a rotating order, one round
// per iteration of a benchmark, so that a machine whose load changes while
// it runs slows all of them alike; the ratio of their medians is the figure
// that counts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "bench/Median.h"

struct InterleavedWork {
  std::string name;
  std::function<void()> run;
  std::vector<double> ms;  // one time a round
};

// One unmeasured round first (files into the page cache, tables made); then
// one round per iteration. Each work's median goes into a counter of its name.
inline void RunInterleaved(benchmark::State& state, std::vector<InterleavedWork>& work) {
  for (InterleavedWork& w : work) w.run();
  size_t round = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < work.size(); ++k) {
      InterleavedWork& w = work[(round + k) % work.size()];
      const auto t0 = std::chrono::steady_clock::now();
      w.run();
      w.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    ++round;
  }
  for (const InterleavedWork& w : work) state.counters[w.name + "_ms"] = Median(w.ms);
}

// The median of the work named `name`, in milliseconds; 0 when there is none.
inline double MedianMs(const std::vector<InterleavedWork>& work, const std::string& name) {
  for (const InterleavedWork& w : work)
    if (w.name == name) return Median(w.ms);
  return 0;
}
