// The start-up load of the full-size synthetic index against merely reading
// the same two files' bytes into memory: the ratio is what matters, and it
// should stay at 3 or below.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/MeanTimes.h"
#include "bench/synthetic/SyntheticDictionary.h"
#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "data/TextFile.h"

namespace fs = std::filesystem;

namespace {

const IndexFilePaths& Paths() {
  static const IndexFilePaths paths = [] {
    const fs::path folder = fs::temp_directory_path() / "norvika_load_bench";
    WriteSyntheticDictionary(MakeSyntheticDictionary(1), folder);
    return IndexFilePaths{folder / MainIndexFileName, folder / MainGreekIndexFileName, "", ""};
  }();
  return paths;
}


void ReadBytesOnly(benchmark::State& state) {
  const IndexFilePaths& p = Paths();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string english, greek;
    ReadFileBytes(p.MainIndex, english);
    ReadFileBytes(p.MainGreekIndex, greek);
    bytes = english.size() + greek.size();
    benchmark::DoNotOptimize(english.data());
    benchmark::DoNotOptimize(greek.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
}

// For scale: the same files read as lines, one string per line, with no
// unscrambling and no parsing.
void ReadLinesOnly(benchmark::State& state) {
  const IndexFilePaths& p = Paths();
  for (auto _ : state) {
    std::vector<std::string> english, greek;
    ReadTextLines(p.MainIndex, english);
    ReadTextLines(p.MainGreekIndex, greek);
    benchmark::DoNotOptimize(english.data());
    benchmark::DoNotOptimize(greek.data());
  }
}

// The first load at start-up: the tables are allocated from nothing.
void LoadIntoFreshTables(benchmark::State& state) {
  const IndexFilePaths& p = Paths();
  int rows = 0;
  for (auto _ : state) {
    EntryTables t;
    std::vector<std::string> additions;
    LoadEntryIndexes(p, t, additions);
    rows = t.EntryTable[SyntheticEnglishEntries].Number;
    benchmark::DoNotOptimize(t.EntryTable.data());
  }
  state.counters["last_row"] = rows;
}

// The reload after a user edit, into the tables of the previous load.
void ReloadIntoExistingTables(benchmark::State& state) {
  const IndexFilePaths& p = Paths();
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexes(p, t, additions);
  for (auto _ : state) {
    LoadEntryIndexes(p, t, additions);
    benchmark::DoNotOptimize(t.EntryTable.data());
  }
}


}  // namespace

BENCHMARK(ReadBytesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadLinesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadIntoFreshTables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReloadIntoExistingTables)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Paths();
  MeanTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double rawSeconds = reporter.Seconds("ReadBytesOnly"), linesSeconds = reporter.Seconds("ReadLinesOnly");
  const double freshSeconds = reporter.Seconds("LoadIntoFreshTables");
  const double reloadSeconds = reporter.Seconds("ReloadIntoExistingTables");
  if (rawSeconds > 0) {
    std::printf("\nload / raw read: %.2f (first load), %.2f (reload); target <= 3\n", freshSeconds / rawSeconds,
                reloadSeconds / rawSeconds);
    if (linesSeconds > 0)
      std::printf("load / reading the lines: %.2f (first load), %.2f (reload)\n", freshSeconds / linesSeconds,
                  reloadSeconds / linesSeconds);
  }
  fs::remove_all(Paths().MainIndex.parent_path().parent_path());
  return 0;
}
