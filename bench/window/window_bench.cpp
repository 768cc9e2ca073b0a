// The dictionary window end to end on the full-size synthetic dictionary:
// each keystroke of typing (scan, list fill, exact-match display), the
// largest list fill, a display after another running copy's save beside a
// plain reload, the in-process share of the start-up, and the real
// program's start-up under X to its first painted window beside a one-line
// Qt window's, interleaved in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "bench/Median.h"
#include "bench/synthetic/SyntheticDictionary.h"
#include "data/FileNames.h"
#include "data/TextFile.h"
#include "data/user/UserFileLayer.h"
#include "data/user/UserRewrite.h"
#include "data/user/UserWriters.h"
#include "platform/Cp1253.h"
#include "setup/CustomPaths.h"
#include "window/MainLexU.h"
#include "setup/PelmarkLib.h"
#ifdef NORVIKA_FIRST_PAINT
#include "bench/window/FirstPaintWatch.h"
#include "bench/window/XDisplay.h"
#endif

namespace {

QTemporaryDir* folder = nullptr;

std::unique_ptr<TMainLex> OpenWindow() {
  DescriptionHeader.clear();
  QDir::setCurrent(folder->path());
  auto w = std::make_unique<TMainLex>();
  w->Letters = &FullSizeLetterTables();
  w->show();
  QCoreApplication::processEvents();
  return w;
}

std::unique_ptr<TMainLex> shared;
TMainLex& Window() {
  if (!shared) shared = OpenWindow();
  return *shared;
}

// One keystroke: the box goes from the word's first k-1 letters to its first
// k, the change handler searches, fills the list and shows an exact match,
// and the window is painted as the next frame would paint it.
void Keystroke(benchmark::State& state, const QString& word, bool greek) {
  TMainLex& w = Window();
  w.SetSearchLanguage(greek);
  const int k = static_cast<int>(state.range(0));
  const QString before = word.left(k - 1), after = word.left(k);
  for (auto _ : state) {
    state.PauseTiming();
    w.Entry_Text->setText(before);
    state.ResumeTiming();
    w.Entry_Text->setText(after);
    w.repaint();
    benchmark::DoNotOptimize(w.Entries_List->Count());
  }
  state.SetLabel((after + QStringLiteral(" rows=") + QString::number(w.Entries_List->Count())).toStdString());
}

void BM_TypeEngineRoom(benchmark::State& state) { Keystroke(state, QStringLiteral("engine room"), false); }
BENCHMARK(BM_TypeEngineRoom)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);

void BM_TypeMichani(benchmark::State& state) { Keystroke(state, QStringLiteral("μηχανή"), true); }
BENCHMARK(BM_TypeMichani)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

// Every Greek row: the Greek "END" search with a key that has no Greek letter.
void BM_FillEveryGreekRow(benchmark::State& state) {
  TMainLex& w = Window();
  w.SetSearchLanguage(true);
  w.SetSuppressTextChange(true);
  w.Entry_Text->setText(QStringLiteral("x"));
  w.SetSuppressTextChange(false);
  for (auto _ : state) {
    w.FillEntryList("END", 0, false);
    w.repaint();
    benchmark::DoNotOptimize(w.Entries_List->Count());
  }
  state.counters["rows"] = w.Entries_List->Count();
}
BENCHMARK(BM_FillEveryGreekRow)->Unit(benchmark::kMillisecond);

// The widget's share of the largest fill: moving the rows into the list.
void BM_ListWidgetFillOnly(benchmark::State& state) {
  TMainLex& w = Window();
  std::vector<std::string> rows;
  for (const TGreekRec& g : w.Tables.GreekTable)
    if (g.Number != 0) rows.push_back(g.Headword);
  for (auto _ : state) {
    std::vector<std::string> copy = rows;
    w.Entries_List->Assign(std::move(copy));
    w.Entries_List->repaint();
  }
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_ListWidgetFillOnly)->Unit(benchmark::kMillisecond);

// In the running program: making and showing the window alone.
void BM_StartupEmptyWindow(benchmark::State& state) {
  for (auto _ : state) {
    QWidget w;
    w.resize(604, 346);
    w.show();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_StartupEmptyWindow)->Unit(benchmark::kMillisecond);

// The share of making the controls and pictures, before any data is read.
void BM_CreateWindowControls(benchmark::State& state) {
  for (auto _ : state) {
    TMainLex w;
    benchmark::DoNotOptimize(w.Entries_List);
  }
}
BENCHMARK(BM_CreateWindowControls)->Unit(benchmark::kMillisecond);

void BM_StartupFullSize(benchmark::State& state) {
  for (auto _ : state) {
    auto w = OpenWindow();
    benchmark::DoNotOptimize(w->Tables.EntryTable[1].Number);
  }
}
BENCHMARK(BM_StartupFullSize)->Unit(benchmark::kMillisecond);

// A window on a second copy of the dictionary whose program folder holds
// user files too: some user entries, and an addition to the first entry.
QTemporaryDir* userFolder = nullptr;
// The display may cost at most this many plain reloads.
constexpr double kDisplayAfterSaveTarget = 2.0;

UserFilePaths BenchUserPaths() { return UserFilePathsIn(userFolder->path().toStdString() + "/Data"); }

bool SaveAsAnotherCopy(const std::function<UserEdit(const UserFiles&)>& edit) {
  return RewriteUserFiles(SystemUserFiles(), BenchUserPaths(), edit) == UserWriteStatus::Saved;
}

void WriteUserFiles() {
  const std::string root = userFolder->path().toStdString();
  std::string english, greek;
  ReadFileBytes(root + "/" + MainIndexFileName, english);
  ReadFileBytes(root + "/" + MainGreekIndexFileName, greek);
  for (int i = 0; i < 40; ++i)
    SaveAsAnotherCopy([&](const UserFiles& f) {
      return InsertUserEntryOver(f, {english, greek}, "entry of mine " + std::to_string(i), "", "my text");
    });
  SaveAsAnotherCopy([](const UserFiles& f) { return AddUserAddition(f, 1, "my note"); });
}

std::unique_ptr<TMainLex> OpenUserWindow() {
  DescriptionHeader.clear();
  ClearCustomPaths();
  QDir::setCurrent(userFolder->path());
  auto w = std::make_unique<TMainLex>();
  w->Letters = &FullSizeLetterTables();
  w->show();
  QCoreApplication::processEvents();
  return w;
}

// A display after another running copy's save, with a "contains e" list
// (most of the dictionary, each row following its entry through the load),
// beside a plain reload of the same files with nothing listed to follow, in
// turn in the same run. Each is preceded, untimed, by the other copy's save,
// which replaces the first entry's addition, and the display by the fill of
// its list.
void BM_DisplayAfterAnotherCopysSave(benchmark::State& state) {
  std::unique_ptr<TMainLex> w = OpenUserWindow();
  w->SetSearchLanguage(false);
  int saves = 0;
  const auto theirSave = [&] {
    const std::string note = ++saves % 2 ? "their note" : "their longer note";
    SaveAsAnotherCopy([&](const UserFiles& f) { return ReplaceUserAddition(f, 1, note); });
  };
  std::vector<double> display, reload;
  int rows = 0;
  size_t turn = 0;
  // The two in turn, in an order that swaps every round.
  const auto round = [&](bool measured) {
    for (size_t k = 0; k < 2; ++k) {
      const bool displaying = (k + turn) % 2 == 0;
      if (displaying) {
        w->SetSuppressTextChange(true);
        w->Entry_Text->SetText("e");
        w->SetSuppressTextChange(false);
        w->FillEntryList("CONTAIN", 0, false);
        rows = w->Entries_List->Count();
        w->Entries_List->SetItemIndex(0);
      } else {
        w->ClearEntryDisplay();
      }
      theirSave();
      const auto t0 = std::chrono::steady_clock::now();
      if (displaying)
        w->Entries_ListClick();
      else
        w->LoadEntryIndexes();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (measured) (displaying ? display : reload).push_back(ms);
    }
    ++turn;
  };
  round(false);
  for (auto _ : state) round(true);
  const double d = Median(display), r = Median(reload);
  state.counters["rows"] = rows;
  state.counters["display_ms"] = d;
  state.counters["reload_ms"] = r;
  state.counters["ratio"] = r > 0 ? d / r : 0;
  std::fprintf(stderr,
               "Display after another copy's save with a %d-row list: %.2f ms, plain reload %.2f ms (ratio %.2f; "
               "target: below %.1f)\n",
               rows, d, r, r > 0 ? d / r : 0, kDisplayAfterSaveTarget);
  w.reset();
  // The other benchmarks' windows take no user files from this one.
  ClearCustomPaths();
}
BENCHMARK(BM_DisplayAfterAnotherCopysSave)->Iterations(40)->Unit(benchmark::kMillisecond);

// What a list fill adds to each keystroke where there are user files: the
// check that they are still the files the tables came from.
void BM_UserFilesCheckBeforeAFill(benchmark::State& state) {
  std::unique_ptr<TMainLex> w = OpenUserWindow();
  for (auto _ : state) benchmark::DoNotOptimize(w->FollowUserFiles(-1));
  w.reset();
  ClearCustomPaths();
}
BENCHMARK(BM_UserFilesCheckBeforeAFill)->Unit(benchmark::kMicrosecond);

#ifdef NORVIKA_FIRST_PAINT
// Start-up as a person sees it: the real program file, started in its
// program folder under X, from the launch until its window is on the screen
// and painted, on the bundled dictionary and on the full-size one, beside
// the one-line Qt window. The three are launched in turn, in a rotating
// order, so that the machine's load falls on all of them alike; the ratio of
// the medians is the figure that counts.
int FirstPaintRounds() {
  const char* r = std::getenv("NORVIKA_BENCH_ROUNDS");
  const int n = r ? std::atoi(r) : 0;
  return n > 0 ? n : 30;
}

void BM_FirstPaint(benchmark::State& state) {
  XDisplay display;
  if (display.Name().empty()) {
    std::fprintf(stderr, "BM_FirstPaint: no X here: %s\n", display.Problem().c_str());
    state.SkipWithError(("no X display: " + display.Problem()).c_str());
    for (auto _ : state) {
    }
    return;
  }
  FirstPaintWatch watch(display.Name());
  if (!watch.Problem().empty()) {
    state.SkipWithError(watch.Problem().c_str());
    for (auto _ : state) {
    }
    return;
  }
  // The full-size folder is a program folder too: the program file and the
  // content folder are links to the medium's, the data the benchmark's own.
  const std::string medium = NORVIKA_MEDIUM_DIR, full = folder->path().toStdString();
  std::error_code ec;
  std::filesystem::create_symlink(medium + "/Norvika", full + "/Norvika", ec);
  std::filesystem::create_symlink(medium + "/content", full + "/content", ec);
  struct Program {
    const char* name;
    std::string file, folder;
    std::vector<double> ms;
  };
  Program programs[] = {{"one_line_window", NORVIKA_ONE_LINE_WINDOW, full, {}},
                        {"Norvika_bundled", medium + "/Norvika", medium, {}},
                        {"Norvika_full_size", full + "/Norvika", full, {}}};
  std::string problem;
  // One round unmeasured: the first launches read the program files and
  // fill the font caches.
  for (Program& p : programs)
    if (watch.Launch(p.file, p.folder, &problem) < 0) {
      state.SkipWithError(problem.c_str());
      for (auto _ : state) {
      }
      return;
    }
  size_t round = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < std::size(programs); ++k) {
      Program& p = programs[(round + k) % std::size(programs)];
      const double ms = watch.Launch(p.file, p.folder, &problem);
      if (ms < 0) {
        state.SkipWithError(problem.c_str());
        break;
      }
      p.ms.push_back(ms);
    }
    ++round;
  }
  const double line = Median(programs[0].ms), bundled = Median(programs[1].ms), fullSize = Median(programs[2].ms);
  state.counters["line_ms"] = line;
  state.counters["bundled_ms"] = bundled;
  state.counters["full_ms"] = fullSize;
  state.counters["ratio"] = line > 0 ? bundled / line : 0;
  state.counters["ratio_full"] = line > 0 ? fullSize / line : 0;
  std::fprintf(stderr, "First paint under X on %s, median of %zu interleaved launches each:\n", display.Name().c_str(),
               programs[0].ms.size());
  for (const Program& p : programs) {
    std::vector<double> v = p.ms;
    std::sort(v.begin(), v.end());
    std::fprintf(stderr, "  %-18s %6.1f ms  (fastest %.1f, slowest %.1f)\n", p.name, Median(p.ms),
                 v.empty() ? 0 : v.front(), v.empty() ? 0 : v.back());
  }
  if (line > 0)
    std::fprintf(stderr, "  ratio to the one-line window: bundled %.2f, full size %.2f\n", bundled / line,
                 fullSize / line);
}
BENCHMARK(BM_FirstPaint)->Iterations(FirstPaintRounds())->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QTemporaryDir dir;
  // With NORVIKA_BENCH_KEEP set the dictionary's folder is kept and named,
  // so a start-up can be probed by hand (perf, strace) afterwards: after the
  // start-up benchmark it is a program folder of its own.
  if (std::getenv("NORVIKA_BENCH_KEEP")) {
    dir.setAutoRemove(false);
    std::fprintf(stderr, "dictionary kept in %s\n", dir.path().toLocal8Bit().constData());
  }
  folder = &dir;
  QTemporaryDir withUserFiles;
  userFolder = &withUserFiles;
  const SyntheticDictionary dictionary = MakeSyntheticDictionary();
  WriteSyntheticDictionary(dictionary, dir.path().toStdString());
  WriteSyntheticDictionary(dictionary, withUserFiles.path().toStdString());
  WriteUserFiles();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shared.reset();
  return 0;
}
