/*
 * A zero-delay timer ends the event loop after the current handler returns; a test hook replaces
 * this.
 */
#include "platform/qt/ApplicationTerminate.h"

#include <QCoreApplication>
#include <QTimer>

namespace app {
namespace {
TerminateHook hook = nullptr;
}

void Terminate() {
  if (hook) {
    hook();
    return;
  }
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void SetTerminateHook(TerminateHook h) { hook = h; }

}  // namespace app
