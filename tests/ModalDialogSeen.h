#pragma once
// What a modal dialog looked like to the window system while it was open:
// whose dialog it was, its window flags and its modality. Both programs'
// tests read it from inside the dialog's own modal loop.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace modal {

struct Seen {
  bool any = false;
  QString name;                // the dialog's object name (a message box has none)
  QWidget* parent = nullptr;   // its parent widget while it was shown
  QWindow* transientFor = nullptr;
  Qt::WindowFlags flags;
  Qt::WindowModality modality = Qt::NonModal;
};

// Arms a look at the next modal dialog: it is read when the modal loop
// runs, then closed (done(0): the close box's answer).
inline void LookAtNextDialog(Seen& seen, QPointer<QDialog>* keep = nullptr) {
  QTimer::singleShot(0, [&seen, keep] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    seen.any = true;
    seen.name = d->objectName();
    seen.parent = d->parentWidget();
    seen.transientFor = d->windowHandle() ? d->windowHandle()->transientParent() : nullptr;
    seen.flags = d->windowFlags();
    seen.modality = d->windowModality();
    if (keep) *keep = d;
    d->done(0);
  });
}

// The rule every modal dialog keeps: a dialog of `owner`'s window,
// application-modal, with no minimise or maximise button. Its parent widget
// is whatever its maker gave it: the owner, or none.
inline bool KeepsRule(const Seen& s, QWidget* owner, QString* why) {
  auto fail = [why](const char* what) {
    if (why) *why = QString::fromLatin1(what);
    return false;
  };
  if (!s.any) return fail("no modal dialog opened");
  if (s.parent && s.parent != owner) return fail("a child of another window than its owner");
  if (!owner->windowHandle() || s.transientFor != owner->windowHandle()) return fail("not transient for its owner");
  if ((s.flags & Qt::WindowType_Mask) != Qt::Dialog) return fail("not a dialog window");
  if (s.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) return fail("has a minimise or maximise button");
  if (!(s.flags & Qt::CustomizeWindowHint)) return fail("leaves its buttons to the window system");
  if (s.modality != Qt::ApplicationModal) return fail("not modal");
  return true;
}

}  // namespace modal
