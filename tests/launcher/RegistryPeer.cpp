// A registered window for the registry tests: shows itself under the first
// argument's caption, registered with its current folder as its program
// folder (as the dictionary's is), changes to the second argument's caption
// when given, then prints "ready" and runs until it is asked to quit (exit
// code 0), killed, or ended by a signal as the dictionary is (exit code 128
// + the signal's number).
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "platform/qt/EndOnSignals.h"
#include "platform/qt/WindowRegistry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle(QString::fromUtf8(argc > 1 ? argv[1] : "Norvika"));
  app::EndOnSignals();
  if (!winreg::RegisterWindow(&w, QFile::encodeName(QDir::currentPath() + QLatin1Char('/')).toStdString())) return 3;
  w.show();
  QTimer::singleShot(0, &w, [&] {
    if (argc > 2) w.setWindowTitle(QString::fromUtf8(argv[2]));
    std::printf("ready\n");
    std::fflush(stdout);
  });
  return app.exec();
}
