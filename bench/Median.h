#pragma once
// The median of a benchmark's own timings: unlike the mean, one round slowed
// by the machine's other work does not move it.
#include <algorithm>
#include <cstddef>
#include <vector>

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
