#pragma once
// The end of a program started by StartDetachedWatched, watched from the
// event loop for a while, so that nothing waits for it.
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <functional>

class DetachedWatch : public QObject {
  Q_OBJECT

 public:
  // Takes the descriptor `watch`. When the program ends with a failure
  // within `time`, `failed` is called from the event loop. At the program's
  // end or when the time is up, whichever comes first, the watch closes its
  // descriptor and goes. It belongs to `asker` (none: to nobody): once the
  // asker has gone, so has the watch, and nothing is called.
  static void Watch(int watch, std::chrono::milliseconds time, QObject* asker, std::function<void()> failed);
  ~DetachedWatch() override;

 private:
  DetachedWatch(int watch, std::chrono::milliseconds time, QObject* asker, std::function<void()> failed);
  void Readable();
  void TimeUp();
  void Close();

  int fd_;
  QSocketNotifier notifier_;
  QTimer timer_;
  std::function<void()> failed_;
};
