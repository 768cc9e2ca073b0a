// The start-up load of the full-size synthetic index with a FIFO or a link to
// /dev/zero in place of the shipped English index or of the user's English
// index, against the same load on sound files. Each load must end at once
// and take no more memory than the sound one: the counters give the rows
// loaded, whether the user file was reported, and the process's peak
// resident size (getrusage) with how much the benchmark added to it.
//
// Should a reader ever block on the FIFO or read /dev/zero without end
// again, the program still ends: a helper thread opens and closes the FIFO's
// other end so that a blocked open returns, and the address space is capped
// so that an endless read fails for want of memory instead of taking the
// machine's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/synthetic/SyntheticDictionary.h"
#include "data/FileNames.h"
#include "data/IndexLoader.h"
#include "tests/FifoRescue.h"

namespace fs = std::filesystem;

namespace {

constexpr rlim_t AddressSpaceCap = rlim_t{4} << 30;

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("norvika_hostile_load_bench-" + std::to_string(::getpid()));
    fs::remove_all(f);
    WriteSyntheticDictionary(MakeSyntheticDictionary(1), f);
    return f;
  }();
  return folder;
}

double PeakRssMegabytes() {
  struct rusage u {};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}


enum class Thing { SoundFile, Fifo, LinkToDevZero };
enum class Place { ShippedIndex, UserIndex };

// The four paths of a load with `thing` at `place`: a copy of the shipped
// English index, or a user index, is replaced by it.
IndexFilePaths PathsWith(Thing thing, Place place, const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  IndexFilePaths paths{Folder() / MainIndexFileName, Folder() / MainGreekIndexFileName, dir / CustomIndexFileName,
                       dir / CustomGreekIndexFileName};
  fs::path& replaced = place == Place::ShippedIndex ? paths.MainIndex : paths.CustomIndex;
  if (place == Place::ShippedIndex) {
    replaced = dir / "NorvikaI.tbo";
    fs::copy_file(Folder() / MainIndexFileName, replaced);
    if (thing != Thing::SoundFile) fs::remove(replaced);
  }
  if (thing == Thing::Fifo) ::mkfifo(replaced.c_str(), 0600);
  if (thing == Thing::LinkToDevZero) fs::create_symlink("/dev/zero", replaced);
  return paths;
}

void LoadWith(benchmark::State& state, Thing thing, Place place) {
  const fs::path dir = Folder() / ("case-" + std::to_string(static_cast<int>(thing)) + "-" +
                                   std::to_string(static_cast<int>(place)));
  const IndexFilePaths paths = PathsWith(thing, place, dir);
  std::unique_ptr<hostile::FifoRescue> rescue;
  if (thing == Thing::Fifo) rescue = std::make_unique<hostile::FifoRescue>(place == Place::ShippedIndex ? paths.MainIndex
                                                                                                 : paths.CustomIndex);
  const double before = PeakRssMegabytes();
  IndexLoadReport report;
  int rows = 0;
  for (auto _ : state) {
    EntryTables t;
    std::vector<std::string> additions;
    report = LoadEntryIndexes(paths, t, additions);
    rows = t.FilledEntryRows;
    benchmark::DoNotOptimize(t.EntryTable.data());
  }
  state.counters["rows"] = rows;
  state.counters["custom_unreadable"] = report.CustomUnreadable ? 1 : 0;
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
  state.counters["rss_growth_MB"] = PeakRssMegabytes() - before;
  rescue.reset();
  fs::remove_all(dir);
}

}  // namespace

// The sound load first, so that the peak it sets is the one the others must not pass.
BENCHMARK_CAPTURE(LoadWith, SoundFiles, Thing::SoundFile, Place::UserIndex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LoadWith, FifoAsShippedIndex, Thing::Fifo, Place::ShippedIndex)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadWith, DevZeroAsShippedIndex, Thing::LinkToDevZero, Place::ShippedIndex)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadWith, FifoAsUserIndex, Thing::Fifo, Place::UserIndex)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadWith, DevZeroAsUserIndex, Thing::LinkToDevZero, Place::UserIndex)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
  struct rlimit as {};
  if (::getrlimit(RLIMIT_AS, &as) == 0 && (as.rlim_cur == RLIM_INFINITY || as.rlim_cur > AddressSpaceCap)) {
    as.rlim_cur = AddressSpaceCap;
    ::setrlimit(RLIMIT_AS, &as);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Folder();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(Folder());
  return 0;
}
