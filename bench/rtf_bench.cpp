// Plain text of every description of a full-size dictionary, as the full-text
// search takes it at each search (header line, description, " }"), beside a
// plain copy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/synthetic/SyntheticDictionary.h"
#include "richtext/RichTextBuffer.h"
#include "richtext/RtfPlainText.h"
#include "richtext/RtfReader.h"

namespace {

struct Corpus {
  std::vector<std::string> documents;
  std::size_t bytes = 0;
};

const Corpus& Documents() {
  static const Corpus corpus = [] {
    const SyntheticDictionary d = MakeSyntheticDictionary(1);
    const std::string header = "{" + d.DescriptionHeader511;
    Corpus c;
    c.documents.reserve(d.Descriptions.size());
    for (const std::string& text : d.Descriptions) {
      c.documents.push_back(header + "\r\n" + text + " }\r\n");
      c.bytes += c.documents.back().size();
    }
    return c;
  }();
  return corpus;
}

void Report(benchmark::State& state, const Corpus& c) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
  state.counters["descriptions"] = static_cast<double>(c.documents.size());
  state.counters["MB"] = static_cast<double>(c.bytes) / 1e6;
}

// One reused buffer, as the search loop holds it.
void BM_PlainTextAllDescriptions(benchmark::State& state) {
  const Corpus& c = Documents();
  RichTextBuffer buffer;
  std::size_t rtfCount = 0;
  for (auto _ : state) {
    for (const std::string& doc : c.documents) {
      rtfCount += buffer.LoadFromStream(doc);
      benchmark::DoNotOptimize(buffer.Text().data());
    }
  }
  if (rtfCount != state.iterations() * c.documents.size()) state.SkipWithError("a description did not read as RTF");
  Report(state, c);
}
BENCHMARK(BM_PlainTextAllDescriptions)->Unit(benchmark::kMillisecond);

// The free function, which allocates its result at each call.
void BM_RtfPlainTextFunctionAllDescriptions(benchmark::State& state) {
  const Corpus& c = Documents();
  for (auto _ : state)
    for (const std::string& doc : c.documents) benchmark::DoNotOptimize(RtfPlainText(doc));
  Report(state, c);
}
BENCHMARK(BM_RtfPlainTextFunctionAllDescriptions)->Unit(benchmark::kMillisecond);

// The document model, as the shown description and the printing build it.
void BM_DocumentModelAllDescriptions(benchmark::State& state) {
  const Corpus& c = Documents();
  rtf::Reader reader;
  rtf::Document doc;
  for (auto _ : state)
    for (const std::string& text : c.documents) {
      reader.ReadDocument(text, doc);
      benchmark::DoNotOptimize(doc.blocks.data());
    }
  Report(state, c);
}
BENCHMARK(BM_DocumentModelAllDescriptions)->Unit(benchmark::kMillisecond);

// The floor: copying the same bytes into one reused string.
void BM_ByteCopyAllDescriptions(benchmark::State& state) {
  const Corpus& c = Documents();
  std::string copy;
  for (auto _ : state)
    for (const std::string& doc : c.documents) {
      copy.assign(doc);
      benchmark::DoNotOptimize(copy.data());
      benchmark::ClobberMemory();
    }
  Report(state, c);
}
BENCHMARK(BM_ByteCopyAllDescriptions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
