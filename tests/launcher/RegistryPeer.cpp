// A registered window for the registry tests: shows itself under the first
// argument's caption, registered with its current folder as its program
// folder (as the dictionary's is), changes to the second argument's caption
// when given, then prints "ready" and runs until it is asked to quit (exit
// code 0), killed, or ended by a signal as the dictionary is (exit code 128
// + the signal's number). With "--dialog" it is ready with a modal dialog
// open in its loop, with "--dialog-first" with one open before its loop
// began, and with "--busy" it is ready and then holds its loop up for a
// minute, as a long operation would.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/qt/EndOnSignals.h"
#include "platform/qt/WindowRegistry.h"

namespace {
void Ready() {
  std::printf("ready\n");
  std::fflush(stdout);
}

// A modal dialog that says it is ready once its own loop runs.
void ShowDialog(QWidget* parent) {
  QDialog dialog(parent);
  QTimer::singleShot(0, &dialog, Ready);
  dialog.exec();
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<const char*> captions;
  const char* mode = "";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--", 2) == 0)
      mode = argv[i];
    else
      captions.push_back(argv[i]);
  }
  QWidget w;
  w.setWindowTitle(QString::fromUtf8(captions.empty() ? "Norvika" : captions[0]));
  app::EndOnSignals();
  if (!winreg::RegisterWindow(&w, QFile::encodeName(QDir::currentPath() + QLatin1Char('/')).toStdString())) return 3;
  w.show();
  if (std::strcmp(mode, "--dialog-first") == 0) ShowDialog(&w);
  QTimer::singleShot(0, &w, [&] {
    if (captions.size() > 1) w.setWindowTitle(QString::fromUtf8(captions[1]));
    if (std::strcmp(mode, "--dialog") == 0) return ShowDialog(&w);
    if (std::strcmp(mode, "--dialog-first") == 0) return;
    Ready();
    // A signal cuts a sleep short; an operation runs on.
    if (std::strcmp(mode, "--busy") == 0)
      for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
           std::chrono::steady_clock::now() < end;)
        ::usleep(100000);
  });
  return app.exec();
}
