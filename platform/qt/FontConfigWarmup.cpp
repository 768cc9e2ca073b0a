#include "platform/qt/FontConfigWarmup.h"

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <thread>

namespace {
// Joined at the latest when the program ends, so a return from main before
// EndFontConfigWarmup never leaves the thread running.
struct WarmupThread {
  std::thread t;
  ~WarmupThread() {
    if (t.joinable()) t.join();
  }
};
std::thread& Warmup() {
  static WarmupThread w;
  return w.t;
}
}  // namespace

void BeginFontConfigWarmup() {
  if (Warmup().joinable()) return;
  // The application object sets the user's locale as it is made, and
  // fontconfig reads its numbers in the current locale (a Greek locale's
  // decimal point is a comma). Set here first, the locale is already the
  // one the configuration would be read in, and the application's setting
  // of it changes nothing under the thread.
  std::setlocale(LC_ALL, "");
  try {
    // FcInit sets the process's current configuration once, atomically: Qt's
    // own call returns at once when this one finished first, and loads its
    // own copy (the slower start of before) when it did not.
    Warmup() = std::thread([] { FcInit(); });
  } catch (...) {
  }
}

void EndFontConfigWarmup() {
  if (Warmup().joinable()) Warmup().join();
}
