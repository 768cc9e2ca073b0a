// The start-up load of the full-size synthetic index against the least work
// any load of the same files must do, in the same run and in turn: reading
// them and splitting them into lines of their own. That ratio is what
// matters. On an idle machine it is about 1.3 (first load), 1.1 (reload) and
// 2.3 (reload with the user's entries, whose Greek rows are merged by key);
// on one loaded by other work the ratios have climbed to 3.1 and 4.5, so the
// printed targets, 4 and 6, leave room for that. Beside it, for scale, the
// bare read of the files' bytes, which no load can come near: it parses
// nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Interleaved.h"
#include "bench/synthetic/SyntheticDictionary.h"
#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "data/Scramblers.h"
#include "data/SearchKeys.h"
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


// For scale: the bytes alone.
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

// The baseline: the same files read as lines, one string per line, with no
// unscrambling and no parsing.
void ReadLinesOnce(const IndexFilePaths& p) {
  std::vector<std::string> lines[4];
  int i = 0;
  for (const fs::path* f : {&p.MainIndex, &p.MainGreekIndex, &p.CustomIndex, &p.CustomGreekIndex})
    if (!f->empty()) ReadTextLines(*f, lines[i++]);
  benchmark::DoNotOptimize(lines[0].data());
  benchmark::DoNotOptimize(lines[1].data());
}

void ReadLines(benchmark::State& state, const IndexFilePaths& p) {
  for (auto _ : state) ReadLinesOnce(p);
}

// The first load at start-up: the tables are allocated from nothing.
int LoadFresh(const IndexFilePaths& p) {
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexes(p, t, additions);
  benchmark::DoNotOptimize(t.EntryTable.data());
  return t.EntryTable[SyntheticEnglishEntries].Number;
}

void LoadIntoFreshTables(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) rows = LoadFresh(Paths());
  state.counters["last_row"] = rows;
}

// The reload after a user edit, into the tables of the previous load.
void ReloadInto(benchmark::State& state, const IndexFilePaths& p) {
  EntryTables t;
  std::vector<std::string> additions;
  LoadEntryIndexes(p, t, additions);
  for (auto _ : state) {
    LoadEntryIndexes(p, t, additions);
    benchmark::DoNotOptimize(t.EntryTable.data());
  }
  state.counters["greek_rows"] = t.FilledGreekRows;
}

void ReloadIntoExistingTables(benchmark::State& state) { ReloadInto(state, Paths()); }

// The same folder with a user's 500 entries, each with a Greek headword next
// to a shipped one of every part of the alphabet, from alpha on: the Greek
// rows are merged by key, which keys the shipped rows back to the first
// alpha user row.
const IndexFilePaths& PathsWithUserEntries() {
  static const IndexFilePaths paths = [] {
    const IndexFilePaths& shipped = Paths();
    const SyntheticDictionary d = MakeSyntheticDictionary(1);
    constexpr int UserEntries = 500;
    std::vector<std::pair<std::string, std::string>> greek;  // key, plain line
    std::string english;
    char head[32];
    for (int i = 0; i < UserEntries; ++i) {
      const int own = 25000 + i;
      const int after = 1 + i * (SyntheticEnglishEntries / UserEntries);
      std::snprintf(head, sizeof head, "user %03d", i);
      std::string line = std::to_string(100000 + after).substr(1) + std::to_string(100000 + own).substr(1) + head;
      line.resize(90, ' ');
      line += "0000000100000";
      english += ScrambleUserText(line, false) + "\r\n";
      const std::string& shippedLine = d.GreekLines[static_cast<size_t>(i) * (d.GreekLines.size() / UserEntries)];
      const std::string word = shippedLine.substr(10, 70) + " \xe2";
      greek.emplace_back(GreekSearchKey(word, true), shippedLine.substr(0, 5) + std::to_string(100000 + own).substr(1) + word);
    }
    std::stable_sort(greek.begin(), greek.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string greekFile;
    for (const auto& g : greek) greekFile += ScrambleUserText(g.second, false) + "\r\n";
    const fs::path folder = shipped.MainIndex.parent_path().parent_path();
    std::ofstream(folder / "NorvikaIC.tbo", std::ios::binary) << english;
    std::ofstream(folder / "NorvikaHIC.tbo", std::ios::binary) << greekFile;
    return IndexFilePaths{shipped.MainIndex, shipped.MainGreekIndex, folder / "NorvikaIC.tbo",
                          folder / "NorvikaHIC.tbo"};
  }();
  return paths;
}

void ReloadWithUserEntries(benchmark::State& state) { ReloadInto(state, PathsWithUserEntries()); }
void ReadLinesOnly(benchmark::State& state) { ReadLines(state, Paths()); }
void ReadLinesWithUserEntries(benchmark::State& state) { ReadLines(state, PathsWithUserEntries()); }

// Each load and its baseline in turn: the ratios that are printed.
std::vector<InterleavedWork> inTurn;
void LoadsBesideTheirBaselines(benchmark::State& state) {
  const IndexFilePaths &shipped = Paths(), &withUser = PathsWithUserEntries();
  EntryTables reloaded, reloadedWithUser;
  std::vector<std::string> additions, additionsWithUser;
  inTurn = {
      {"lines", [&] { ReadLinesOnce(shipped); }, {}},
      {"first_load", [&] { LoadFresh(shipped); }, {}},
      {"reload", [&] { LoadEntryIndexes(shipped, reloaded, additions); }, {}},
      {"user_lines", [&] { ReadLinesOnce(withUser); }, {}},
      {"user_reload", [&] { LoadEntryIndexes(withUser, reloadedWithUser, additionsWithUser); }, {}},
      {"bytes",
       [&] {
         std::string english, greek;
         ReadFileBytes(shipped.MainIndex, english);
         ReadFileBytes(shipped.MainGreekIndex, greek);
         benchmark::DoNotOptimize(english.data());
         benchmark::DoNotOptimize(greek.data());
       },
       {}},
  };
  RunInterleaved(state, inTurn);
}

}  // namespace

BENCHMARK(ReadBytesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadLinesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadIntoFreshTables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReloadIntoExistingTables)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadLinesWithUserEntries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReloadWithUserEntries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadsBesideTheirBaselines)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Paths();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double lines = MedianMs(inTurn, "lines"), userLines = MedianMs(inTurn, "user_lines");
  const double fresh = MedianMs(inTurn, "first_load"), reload = MedianMs(inTurn, "reload");
  const double user = MedianMs(inTurn, "user_reload"), bytes = MedianMs(inTurn, "bytes");
  if (lines > 0 && userLines > 0)
    std::printf("\nload / reading and splitting the same files' lines, medians of %zu rounds in turn: %.2f (first "
                "load), %.2f (reload), %.2f (reload with 500 user entries); target <= 4 (first load, reload), <= 6 (with "
                "user entries)\n",
                inTurn[0].ms.size(), fresh / lines, reload / lines, user / userLines);
  if (bytes > 0)
    std::printf("load / reading the bytes alone: %.2f (first load), %.2f (reload)\n", fresh / bytes, reload / bytes);
  fs::remove_all(Paths().MainIndex.parent_path().parent_path());
  return 0;
}
