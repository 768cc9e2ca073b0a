// The entry-list scans and the description read on the full-size synthetic
// dictionary: every keystroke runs a "START" fill, so each prefix of a typed
// word is one case; the other modes scan the whole table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/synthetic/SyntheticDictionary.h"
#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "data/search/DescriptionFile.h"
#include "data/search/EntrySearch.h"
#include "platform/Cp1253.h"

namespace fs = std::filesystem;

namespace {

struct Dictionary {
  fs::path Folder;
  EntryTables Tables;
  LetterTables Letters;
  std::string Header;
};

const Dictionary& FullSize() {
  static const Dictionary* d = [] {
    auto* dict = new Dictionary;
    dict->Folder = fs::temp_directory_path() / "norvika_search_bench";
    WriteSyntheticDictionary(MakeSyntheticDictionary(1), dict->Folder);
    IndexFilePaths paths;
    paths.MainIndex = dict->Folder / MainIndexFileName;
    paths.MainGreekIndex = dict->Folder / MainGreekIndexFileName;
    std::vector<std::string> additions;
    LoadEntryIndexes(paths, dict->Tables, additions);
    dict->Letters = FullSizeLetterTables();
    dict->Header = LoadDescriptionHeader(dict->Folder / MainDescrFileName);
    return dict;
  }();
  return *d;
}

void Fill(benchmark::State& state, const char* mode, const std::string& box, bool greek) {
  const Dictionary& d = FullSize();
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<ListRow> r = SearchEntries(d.Tables, d.Letters, mode, box, greek, false, {});
    rows = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}

// One case per keystroke: Arg(n) is the box after the n-th typed character.
void TypeEnglish(benchmark::State& state) {
  std::string box = std::string("engine room").substr(0, static_cast<size_t>(state.range(0)));
  state.SetLabel("'" + box + "'");
  Fill(state, "START", box, false);
}
BENCHMARK(TypeEnglish)->DenseRange(1, 11)->Unit(benchmark::kMicrosecond);

void TypeGreek(benchmark::State& state) {
  std::string word = cp1253::FromUtf8("μηχανή");
  std::string box = word.substr(0, static_cast<size_t>(state.range(0)));
  state.SetLabel("'" + cp1253::ToUtf8(box) + "'");
  Fill(state, "START", box, true);
}
BENCHMARK(TypeGreek)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

// A key that nothing begins with: the shortened key is found in the same pass.
void StartNoHeadword(benchmark::State& state) { Fill(state, "START", "enginexqzzzzzz", false); }
BENCHMARK(StartNoHeadword)->Unit(benchmark::kMicrosecond);

void ContainEnglish(benchmark::State& state) { Fill(state, "CONTAIN", "room", false); }
BENCHMARK(ContainEnglish)->Unit(benchmark::kMicrosecond);

void EndEnglish(benchmark::State& state) { Fill(state, "END", "pump", false); }
BENCHMARK(EndEnglish)->Unit(benchmark::kMicrosecond);

void ContainGreek(benchmark::State& state) { Fill(state, "CONTAIN", cp1253::FromUtf8("μηχαν"), true); }
BENCHMARK(ContainGreek)->Unit(benchmark::kMicrosecond);

void EndGreek(benchmark::State& state) { Fill(state, "END", cp1253::FromUtf8("ας"), true); }
BENCHMARK(EndGreek)->Unit(benchmark::kMicrosecond);

// A Greek box without a Greek letter keys to nothing, and every Greek row ends so.
void EndGreekEmptyKey(benchmark::State& state) { Fill(state, "END", "abc", true); }
BENCHMARK(EndGreekEmptyKey)->Unit(benchmark::kMicrosecond);

void MultiGreek(benchmark::State& state) {
  const Dictionary& d = FullSize();
  SearchCriteria c{cp1253::FromUtf8("μ"), cp1253::FromUtf8("α"), ""};
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<ListRow> r = SearchEntries(d.Tables, d.Letters, "MULTI", "", true, false, c);
    rows = r.size();
    benchmark::DoNotOptimize(r.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(MultiGreek)->Unit(benchmark::kMicrosecond);

// Showing an entry reads its description on demand: the longest one of the file.
void ReadLongestDescription(benchmark::State& state) {
  const Dictionary& d = FullSize();
  size_t row = 1;
  for (size_t r = 1; d.Tables.EntryTable[r].Number != 0; ++r)
    if (d.Tables.EntryTable[r].DescrLength > d.Tables.EntryTable[row].DescrLength) row = r;
  const TEntryRec& e = d.Tables.EntryTable[row];
  const std::string file = (d.Folder / MainDescrFileName).string();
  size_t bytes = 0;
  for (auto _ : state) {
    std::optional<std::string> doc =
        DescriptionDocument(d.Header, file, e.DescrOffset, e.DescrLength, "", 0, 0, file);
    bytes = doc ? doc->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReadLongestDescription)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
