// The dictionary window end to end on the full-size synthetic dictionary:
// each keystroke of typing (scan, list fill, exact-match display), the
// largest list fill, and the start-up to the first shown window beside an
// empty window's start-up in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>

#include "bench/synthetic/SyntheticDictionary.h"
#include "platform/Cp1253.h"
#include "window/MainLexU.h"
#include "setup/PelmarkLib.h"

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

// A whole program start: this program run again as a probe that makes its
// application, shows one window (empty, or the dictionary's on the data in
// the folder) and ends as soon as the window has been shown.
std::string selfPath;

void RunProbe(benchmark::State& state, const char* kind) {
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl(selfPath.c_str(), selfPath.c_str(), "--probe", kind, folder->path().toLocal8Bit().constData(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the probe failed");
  }
}
void BM_ProcessStartEmptyWindow(benchmark::State& state) { RunProbe(state, "empty"); }
BENCHMARK(BM_ProcessStartEmptyWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
void BM_ProcessStartFullSize(benchmark::State& state) { RunProbe(state, "full"); }
BENCHMARK(BM_ProcessStartFullSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int Probe(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string kind = argv[2];
  if (kind == "empty") {
    QWidget w;
    w.resize(604, 346);
    w.show();
    QCoreApplication::processEvents();
    return 0;
  }
  QDir::setCurrent(QString::fromLocal8Bit(argv[3]));
  QElapsedTimer t;
  t.start();
  TMainLex w;
  const qint64 made = t.nsecsElapsed();
  w.Letters = &FullSizeLetterTables();
  w.show();
  const qint64 shown = t.nsecsElapsed();
  QCoreApplication::processEvents();
  if (std::getenv("NORVIKA_PROBE_TIMES"))
    std::fprintf(stderr, "made %.1f ms, shown %.1f ms, painted %.1f ms\n", made / 1e6, shown / 1e6, t.nsecsElapsed() / 1e6);
  return w.Tables.EntryTable[1].Number != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (argc >= 4 && std::strcmp(argv[1], "--probe") == 0) return Probe(argc, argv);
  QApplication app(argc, argv);
  selfPath = QCoreApplication::applicationFilePath().toStdString();
  QTemporaryDir dir;
  // With NORVIKA_BENCH_KEEP set the dictionary's folder is kept and named,
  // so a start-up can be probed by hand (perf, strace) afterwards.
  if (std::getenv("NORVIKA_BENCH_KEEP")) {
    dir.setAutoRemove(false);
    std::fprintf(stderr, "dictionary kept in %s\n", dir.path().toLocal8Bit().constData());
  }
  folder = &dir;
  WriteSyntheticDictionary(MakeSyntheticDictionary(), dir.path().toStdString());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  shared.reset();
  return 0;
}
