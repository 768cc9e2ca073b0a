// The full-text search over the full-size synthetic dictionary against
// `grep -c -w` over a plain-text dump of the same descriptions, side by
// side in one run and, for the ratio it prints, in turn. The ratio is
// printed with no target: the search reads every description's RTF on up
// to four threads, grep a plain dump on one, so the ratio tells more about
// the cores the machine has free than about the search.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Interleaved.h"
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

// One search, whose rows are checked against reading each document whole.
struct Search {
  std::string needle;
  bool greek;
  FullTextResult last;
  void Run() { last = SearchDescriptions(TheSetup().tables, TheSetup().additions, TheSetup().sources, needle, greek); }
  bool Right() const {
    std::vector<int> found;
    for (const ListRow& h : last.Rows) found.push_back(h.EntryRow);
    return found == ReferenceRows(TheSetup(), needle, greek);
  }
};

Search SearchFor(const char* wordUtf8, bool greek) {
  return Search{FullTextNeedle(cp1253::FromUtf8(wordUtf8), greek), greek, {}};
}

void FullTextSearch(benchmark::State& state, const char* wordUtf8, bool greek) {
  Search search = SearchFor(wordUtf8, greek);
  for (auto _ : state) search.Run();
  if (!search.Right()) state.SkipWithError("the rows differ from reading each document whole");
  state.counters["hits"] = static_cast<double>(search.last.Rows.size());
}

// `grep -c -w word` over the dump, its output read through a pipe as a
// user's terminal or script reads it: with its output going to /dev/null
// GNU grep would stop at the first match instead of counting every line.
// The count it printed; -1 when it could not be started or failed.
long GrepCount(const char* word) {
  std::string w = word, file = TheSetup().dump;
  char* argv[] = {const_cast<char*>("grep"), const_cast<char*>("-c"), const_cast<char*>("-w"),
                  const_cast<char*>("--"), w.data(), file.data(), nullptr};
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, "grep", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string answer;
  char chunk[256];
  for (ssize_t n; started == 0 && ((n = ::read(out[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR));)
    if (n > 0) answer.append(chunk, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (started != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
  return std::strtol(answer.c_str(), nullptr, 10);
}

void GrepCountWord(benchmark::State& state, const char* word) {
  long lines = 0;
  for (auto _ : state)
    if ((lines = GrepCount(word)) < 0) {
      state.SkipWithError("grep cannot be started or failed");
      break;
    }
  state.counters["lines"] = static_cast<double>(lines);
}

void EnglishSearch(benchmark::State& state) { FullTextSearch(state, "sea", false); }
void GreekSearch(benchmark::State& state) { FullTextSearch(state, "ΑΝΤΛΙΑ", true); }
void GrepEnglish(benchmark::State& state) { GrepCountWord(state, "sea"); }

// The English search and grep in turn: the ratio that is printed.
std::vector<InterleavedWork> besideGrep;
void SearchBesideGrep(benchmark::State& state) {
  Search search = SearchFor("sea", false);
  long lines = 0;
  besideGrep = {{"search", [&] { search.Run(); }, {}}, {"grep", [&] { lines = GrepCount("sea"); }, {}}};
  RunInterleaved(state, besideGrep);
  if (!search.Right() || lines < 0) state.SkipWithError("wrong rows, or grep failed");
}

}  // namespace

BENCHMARK(EnglishSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GreekSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GrepEnglish)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SearchBesideGrep)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  setenv("LC_ALL", "C", 1);  // the dump is Windows-1253 bytes
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TheSetup();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double search = MedianMs(besideGrep, "search"), grep = MedianMs(besideGrep, "grep");
  if (search > 0 && grep > 0)
    std::printf("\nfull-text search (up to 4 threads) / grep -c -w (one), medians of %zu rounds in turn: %.2f\n",
                besideGrep[0].ms.size(), search / grep);
  fs::remove_all(TheSetup().folder);
  return 0;
}
