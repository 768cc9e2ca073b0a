#pragma once
// The enter event of input controls: a control is entered when the keyboard
// focus comes to it from another control of its window (a click, the Tab key,
// a command that focuses it). The window itself losing and regaining the
// focus, or a popup menu closing, is no enter: the control never left.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>

class EnterEvents : public QObject {
  Q_OBJECT
 public:
  explicit EnterEvents(QObject* parent = nullptr) : QObject(parent) {}

  // Calls `handler` each time `control` is entered.
  void Watch(QWidget* control, std::function<void()> handler);

 protected:
  bool eventFilter(QObject* target, QEvent* event) override;

 private:
  std::map<QObject*, std::function<void()>> handlers_;
  QPointer<QObject> inside_;  // the watched control that has the focus
};
