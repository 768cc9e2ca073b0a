// Reading the installation list, as the uninstallation does on Quorbel's
// window thread: a list of 13,000 names and one of 130,000 (inside the list's
// 1 MB limit), each a file of short names in subfolders of 100. The list
// keeps every name once, in the order first seen; reading ten times the
// names must take about ten times as long, not a hundred.
//
// The 13,000-name list is the baseline. The two are read in turn in the same
// run, ten small reads to one large, so that whatever else the machine is
// doing falls on both alike; each read is timed by the processor time of
// its thread, in fresh memory (what the read before it freed goes back to
// the system first, as memory does for the one read of an uninstallation).
// The program prints the ratio of a large read to a small one at the end.
// The work per name is nearly the same at both sizes: ten times the names
// take about 10.2 times the instructions (the sort of the names' hashes
// adds a logarithm), and the large list's memory no longer fits the
// processor's caches.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "setup/InstallList.h"

namespace fs = std::filesystem;

namespace {

constexpr int SmallList = 13000;
constexpr int LargeList = 130000;
constexpr int SmallReadsPerLarge = LargeList / SmallList;

const fs::path& Folder() {
  static const fs::path folder =
      fs::temp_directory_path() / ("norvika_install_list_bench-" + std::to_string(::getpid()));
  return folder;
}

// A short name for every number: its digits in base 36.
std::string Name(int n) {
  std::string s;
  do {
    s.insert(s.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
    n /= 36;
  } while (n > 0);
  return s;
}

// The list in its medium form: a subfolder line before every 100 names
// (each subfolder a name of the list too), CR LF line ends.
fs::path WriteList(int names) {
  const fs::path path = Folder() / ("fil-" + std::to_string(names) + ".tbo");
  std::string text;
  for (int i = 0; i < names; ++i) {
    if (i % 100 == 0) text += "t" + Name(i / 100) + "\\\r\n";
    else text += Name(i) + "\r\n";
  }
  fs::create_directories(Folder());
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

double ThreadSeconds() {
  timespec t {};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One read in fresh memory: its processor time, and the names it gave (0
// when the list could not be read).
double TimedRead(const fs::path& path, size_t& names) {
  ::malloc_trim(0);
  InstallList list;
  const double start = ThreadSeconds();
  const bool read = ReadInstallList(path, list);
  const double seconds = ThreadSeconds() - start;
  names = read ? list.folders.size() + list.files.size() : 0;
  return seconds;
}

double smallSeconds = 0, largeSeconds = 0;

// Each iteration: ten reads of the small list, then one of the large.
void ReadListsInTurn(benchmark::State& state) {
  const fs::path small = WriteList(SmallList), large = WriteList(LargeList);
  size_t smallNames = 0, largeNames = 0;
  double smallTotal = 0, largeTotal = 0;
  for (auto _ : state) {
    double smallTime = 0;
    for (int i = 0; i < SmallReadsPerLarge; ++i) smallTime += TimedRead(small, smallNames);
    const double largeTime = TimedRead(large, largeNames);
    smallTotal += smallTime;
    largeTotal += largeTime;
    state.SetIterationTime(smallTime + largeTime);
  }
  if (smallNames != SmallList || largeNames != LargeList) {
    state.SkipWithError("a list did not give all its names");
    return;
  }
  const double iterations = static_cast<double>(state.iterations());
  smallSeconds = smallTotal / iterations / SmallReadsPerLarge;
  largeSeconds = largeTotal / iterations;
  state.counters["ms_13000_names"] = smallSeconds * 1e3;
  state.counters["ms_130000_names"] = largeSeconds * 1e3;
  state.counters["ratio"] = largeSeconds / smallSeconds;
}

}  // namespace

BENCHMARK(ReadListsInTurn)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  if (smallSeconds > 0 && largeSeconds > 0)
    std::printf("\n130,000 names / 13,000 names: %.2f; target <= 11 (about ten: ten times the names)\n",
                largeSeconds / smallSeconds);
  return 0;
}
