#include "platform/qt/ClipboardViewer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <map>

namespace clipboard {
namespace {

struct Chain {
  std::map<WindowHandle, std::function<void(Message&)>> windows;
  WindowHandle nextHandle = 0x10000;
  WindowHandle head = 0;
  QMetaObject::Connection watch;
};
Chain& C() {
  static Chain c;
  return c;
}

void TellHead() {
  if (C().head != 0) SendMessage(C().head, WM_DRAWCLIPBOARD, 0, 0);
}

// The clipboard is watched exactly while the chain has a head.
void UpdateWatch() {
  Chain& c = C();
  if (c.head != 0 && !c.watch) {
    if (QGuiApplication::instance())
      if (QClipboard* cb = QGuiApplication::clipboard()) c.watch = QObject::connect(cb, &QClipboard::dataChanged, cb, &TellHead);
  } else if (c.head == 0 && c.watch) {
    QObject::disconnect(c.watch);
    c.watch = {};
  }
}

}  // namespace

ViewerWindow::ViewerWindow(std::function<void(Message&)> handler) : handle_(C().nextHandle++) {
  C().windows.emplace(handle_, std::move(handler));
}

ViewerWindow::~ViewerWindow() {
  Chain& c = C();
  c.windows.erase(handle_);
  // A window that vanished without leaving cannot stay the head: the watch
  // would tell nobody, and its follower would never hear again.
  if (c.head == handle_) {
    c.head = 0;
    UpdateWatch();
  }
}

WindowHandle SetClipboardViewer(WindowHandle viewer) {
  Chain& c = C();
  const WindowHandle before = c.head;
  c.head = viewer;
  UpdateWatch();
  TellHead();
  return before;
}

bool ChangeClipboardChain(WindowHandle remove, WindowHandle next) {
  Chain& c = C();
  if (c.head == 0) return false;
  if (c.head == remove) {
    // A follower that no longer exists cannot be told anything.
    c.head = c.windows.count(next) ? next : 0;
    UpdateWatch();
    return true;
  }
  SendMessage(c.head, WM_CHANGECBCHAIN, remove, next);
  return true;
}

void SendMessage(WindowHandle to, unsigned msg, WindowHandle wParam, WindowHandle lParam) {
  auto it = C().windows.find(to);
  if (it == C().windows.end()) return;
  // A copy: the handler may destroy its own window.
  std::function<void(Message&)> handler = it->second;
  Message m{msg, wParam, lParam};
  handler(m);
}

WindowHandle ClipboardViewer() { return C().head; }

bool ChangesOfOtherProgramsArriveOn(const QString& platformName) {
  return !platformName.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

namespace {
QString& Pretended() {
  static QString name;
  return name;
}
}  // namespace

void PretendPlatform(const QString& platformName) { Pretended() = platformName; }

bool ChangesOfOtherProgramsArrive() {
  return ChangesOfOtherProgramsArriveOn(Pretended().isEmpty() ? QGuiApplication::platformName() : Pretended());
}

}  // namespace clipboard
