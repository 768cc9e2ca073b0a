#pragma once
// Stands in for the desktop in the window tests: an opener that records what
// would have been opened or started, and a watcher that reads and closes the
// next message box.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/DetachedWatch.h"
#include "platform/qt/ShellExecute.h"

namespace sf {

struct RecordingOpener : shell::Opener {
  std::vector<QUrl> urls;
  std::vector<QObject*> askers;  // who asked for each URL
  struct Start {
    QString program;
    QStringList arguments;
  };
  std::vector<Start> starts;
  bool accepts = true;  // what the desktop answers

  bool OpenUrl(const QUrl& url, QObject* asker, std::function<void()>) override {
    urls.push_back(url);
    askers.push_back(asker);
    return accepts;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    starts.push_back({program, arguments});
    return accepts;
  }
};

// Puts a recording opener in place for its lifetime.
struct FakeDesktop {
  RecordingOpener opener;
  FakeDesktop() { shell::SetOpener(&opener); }
  ~FakeDesktop() { shell::SetOpener(nullptr); }
  FakeDesktop(const FakeDesktop&) = delete;
  FakeDesktop& operator=(const FakeDesktop&) = delete;
};

struct Box {
  bool shown = false;
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

// Runs `action`; a message box it shows is read and closed with its first
// button. At most one box is expected. A box may come after `action`, from
// the event loop: the events then go on until `until` holds (at most 10 s).
inline Box WatchBox(const std::function<void()>& action, const std::function<bool()>& until = {}) {
  Box seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible() || seen.shown) continue;
      seen.shown = true;
      seen.caption = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      seen.buttons = static_cast<int>(box->buttons().size());
      box->buttons().first()->click();
    }
  });
  poll.start();
  action();
  if (until) (void)QTest::qWaitFor(until, 10000);  // the caller checks what it waited for
  poll.stop();
  return seen;
}

// Whether `asker` has no desktop opener watched for it any more: what it
// will be told, it has been told.
inline bool OpenerAnswered(const QObject* asker) { return asker->findChildren<DetachedWatch*>().isEmpty(); }

}  // namespace sf
