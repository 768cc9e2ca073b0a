#include "platform/qt/EndEveryLoop.h"

#include <QCoreApplication>
#include <QTimer>

namespace app {
namespace {
// How often the loops are told again to end.
constexpr int AgainMs = 50;
}  // namespace

void EndEveryLoop(int code) {
  if (!qApp) return;
  QCoreApplication::exit(code);
  auto* again = new QTimer(qApp);
  QObject::connect(again, &QTimer::timeout, qApp, [code] { QCoreApplication::exit(code); });
  again->start(AgainMs);
}

}  // namespace app
