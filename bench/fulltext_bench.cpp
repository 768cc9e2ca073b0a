// The full-text search over the full-size synthetic dictionary against
// `grep -c -w` over a plain-text dump of the same descriptions, side by
// side in one run. The ratio is what matters: it should stay at 3 or below.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/MeanTimes.h"
#include "bench/synthetic/SyntheticDictionary.h"
#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "data/search/DescriptionSearch.h"
#include "platform/Cp1253.h"
#include "data/SearchKeys.h"
#include "richtext/RichTextBuffer.h"
#include "richtext/RtfPlainText.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Setup {
  fs::path folder;
  EntryTables tables;
  std::vector<std::string> additions;
  FullTextSources sources;
  std::string dump;
};

const Setup& TheSetup() {
  static const Setup s = [] {
    Setup s;
    s.folder = fs::temp_directory_path() / ("norvika_fulltext_bench_" + std::to_string(::getpid()));
    const SyntheticDictionary d = MakeSyntheticDictionary(1);
    WriteSyntheticDictionary(d, s.folder);
    LoadEntryIndexes(IndexFilePaths{s.folder / MainIndexFileName, s.folder / MainGreekIndexFileName, "", ""},
                     s.tables, s.additions);
    s.sources.Header = "{" + d.DescriptionHeader511;
    s.sources.MainFile = (s.folder / MainDescrFileName).string();
    // The dump: each description's plain text on a line of its own.
    s.dump = (s.folder / "descriptions.txt").string();
    std::ofstream out(s.dump, std::ios::binary);
    RichTextBuffer buffer;
    for (const std::string& text : d.Descriptions) {
      buffer.LoadFromStream(s.sources.Header + "\r\n" + text + " }\r\n");
      std::string line = buffer.Text();
      for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
      out << line << '\n';
    }
    return s;
  }();
  return s;
}


// The rows the search must find, the long way: each whole document read
// on its own, one after the other.
std::vector<int> ReferenceRows(const Setup& s, const std::string& needle, bool greek) {
  const SyntheticDictionary d = MakeSyntheticDictionary(1);
  std::vector<int> rows;
  for (size_t row = 1; row < s.tables.EntryTable.size() && s.tables.EntryTable[row].Number != 0; ++row) {
    const TEntryRec& e = s.tables.EntryTable[row];
    const std::string text = RtfPlainText(s.sources.Header + "\r\n" + d.Descriptions[e.Number - 1] + " }\r\n");
    const std::string key = greek ? GreekSearchKey(text, false) : EnglishSearchKey(text, false);
    if (ContainsWholeWord(key, needle)) rows.push_back(static_cast<int>(row));
  }
  return rows;
}

void FullTextSearch(benchmark::State& state, const char* wordUtf8, bool greek) {
  const Setup& s = TheSetup();
  const std::string needle = FullTextNeedle(cp1253::FromUtf8(wordUtf8), greek);
  FullTextResult last;
  for (auto _ : state) last = SearchDescriptions(s.tables, s.additions, s.sources, needle, greek);
  std::vector<int> found;
  for (const ListRow& h : last.Rows) found.push_back(h.EntryRow);
  if (found != ReferenceRows(s, needle, greek)) state.SkipWithError("the rows differ from reading each document whole");
  state.counters["hits"] = static_cast<double>(found.size());
}

void GrepCountWord(benchmark::State& state, const char* word) {
  const Setup& s = TheSetup();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string w = word, file = s.dump;
  char* argv[] = {const_cast<char*>("grep"), const_cast<char*>("-c"), const_cast<char*>("-w"),
                  const_cast<char*>("--"), w.data(), file.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, "grep", &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("grep cannot be started");
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

void EnglishSearch(benchmark::State& state) { FullTextSearch(state, "sea", false); }
void GreekSearch(benchmark::State& state) { FullTextSearch(state, "ΑΝΤΛΙΑ", true); }
void GrepEnglish(benchmark::State& state) { GrepCountWord(state, "sea"); }


}  // namespace

BENCHMARK(EnglishSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GreekSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GrepEnglish)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  setenv("LC_ALL", "C", 1);  // the dump is Windows-1253 bytes
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TheSetup();
  MeanTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double searchSeconds = reporter.Seconds("EnglishSearch"), grepSeconds = reporter.Seconds("GrepEnglish");
  if (grepSeconds > 0 && searchSeconds > 0)
    std::printf("\nfull-text search / grep -c -w: %.2f; target <= 3\n", searchSeconds / grepSeconds);
  fs::remove_all(TheSetup().folder);
  return 0;
}
