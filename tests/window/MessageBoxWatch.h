#pragma once
// Message boxes as the user meets them: each one that comes up is handed to
// a look while it is shown (its text, its icon, a screenshot), then its
// first button is pressed, as a person answering it would. It watches while
// it lives.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QStringList>
#include <functional>
#include <utility>

#include "tests/window/WindowFixture.h"

namespace wf {

class MessageBoxWatch {
 public:
  explicit MessageBoxWatch(std::function<void(QMessageBox*)> look) : look_(std::move(look)) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (!box || !box->isVisible()) continue;
        look_(box);
        box->buttons().first()->click();
      }
    });
    poll_.start();
  }
  MessageBoxWatch(const MessageBoxWatch&) = delete;
  MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

 private:
  std::function<void(QMessageBox*)> look_;
  QTimer poll_;
};

// The texts of the message boxes shown while `act` runs, each answered; the
// first is saved as the screenshot `name`.
inline QStringList BoxesShownWhile(const std::function<void()>& act, const char* name) {
  QStringList boxes;
  const MessageBoxWatch watch([&](QMessageBox* box) {
    if (boxes.isEmpty()) Save(box, name);
    boxes << box->text();
  });
  act();
  return boxes;
}

}  // namespace wf
