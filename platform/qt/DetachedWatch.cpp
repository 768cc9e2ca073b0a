#include "platform/qt/DetachedWatch.h"

#include <unistd.h>

#include <utility>

#include "platform/DetachedProcess.h"

void DetachedWatch::Watch(int watch, std::chrono::milliseconds time, QObject* asker, std::function<void()> failed) {
  if (watch < 0) return;
  new DetachedWatch(watch, time, asker, std::move(failed));
}

DetachedWatch::DetachedWatch(int watch, std::chrono::milliseconds time, QObject* asker, std::function<void()> failed)
    : QObject(asker), fd_(watch), notifier_(watch, QSocketNotifier::Read), failed_(std::move(failed)) {
  connect(&notifier_, &QSocketNotifier::activated, this, &DetachedWatch::Readable);
  // Still running then, it has taken the work over.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &DetachedWatch::TimeUp);
  timer_.start(time);
}

DetachedWatch::~DetachedWatch() { Close(); }

void DetachedWatch::Readable() {
  const DetachedOutcome outcome = DetachedEnd(fd_);
  if (outcome == DetachedOutcome::StillRunning) return;
  Close();
  if (outcome != DetachedOutcome::Failed || !failed_) {
    deleteLater();
    return;
  }
  // Told in a pass of its own, once this notifier's is over; the asker's
  // going before then takes the watch and the call with it.
  QMetaObject::invokeMethod(
      this,
      [this] {
        const std::function<void()> told = std::move(failed_);
        // What it shows runs an event loop of its own and may outlast the
        // asker; the watch then goes on its own.
        setParent(nullptr);
        deleteLater();
        told();
      },
      Qt::QueuedConnection);
}

void DetachedWatch::TimeUp() {
  Close();
  deleteLater();
}

void DetachedWatch::Close() {
  timer_.stop();
  notifier_.setEnabled(false);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
