#include "platform/qt/EndOnSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/qt/EndEveryLoop.h"

namespace app {
namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

int wakeRead = -1, wakeWrite = -1;
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free flag");

// Runs on whatever thread the signal finds; only async-signal-safe calls.
void OnSignal(int sig) {
  if (pending.exchange(sig) != 0) {
    // Asked again before the first was done: end now. The signal is
    // blocked while its handler runs, so it is delivered on return.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
    return;
  }
  const int saved = errno;
  const char byte = 1;
  (void)!::write(wakeWrite, &byte, 1);
  errno = saved;
}

void EndLoops() {
  char drain[16];
  while (::read(wakeRead, drain, sizeof drain) > 0) {
  }
  EndEveryLoop(128 + pending.load());
}

}  // namespace

void EndOnSignals() {
  if (wakeRead >= 0 || !qApp) return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeRead = fds[0];
  wakeWrite = fds[1];
  auto* notifier = new QSocketNotifier(static_cast<qintptr>(wakeRead), QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
    notifier->setEnabled(false);
    EndLoops();
  });
  for (const int sig : Signals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction on {};
    on.sa_handler = OnSignal;
    ::sigemptyset(&on.sa_mask);
    for (const int other : Signals) ::sigaddset(&on.sa_mask, other);
    on.sa_flags = SA_RESTART;
    ::sigaction(sig, &on, nullptr);
  }
}

}  // namespace app
