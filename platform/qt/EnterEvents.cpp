/*
 * One event filter serves every watched control: Watch stores the control's handler and installs
 * the filter, and each FocusIn on a control other than inside_ calls its handler. Entries go when
 * their control is destroyed.
 */
#include "platform/qt/EnterEvents.h"

#include <QFocusEvent>

void EnterEvents::Watch(QWidget* control, std::function<void()> handler) {
  handlers_[control] = std::move(handler);
  control->installEventFilter(this);
  connect(control, &QObject::destroyed, this, [this](QObject* o) { handlers_.erase(o); });
}

bool EnterEvents::eventFilter(QObject* target, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t != QEvent::FocusIn && t != QEvent::FocusOut) return false;
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  const bool windowOrPopup = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
  if (t == QEvent::FocusOut) {
    // Focus lost to window deactivation or a popup keeps inside_, so getting the focus back is no
    // enter.
    if (!windowOrPopup && inside_ == target) inside_ = nullptr;
    return false;
  }
  if (inside_ == target) return false;
  inside_ = target;
  auto it = handlers_.find(target);
  if (it != handlers_.end()) {
    // A copy: the handler may move the focus, which calls here again.
    std::function<void()> handler = it->second;
    handler();
  }
  return false;
}
