#include "platform/qt/ModalForm.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

Qt::WindowFlags ModalDialogFlags(Qt::WindowFlags border) {
  const Qt::WindowFlags kept = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint;
  // Without the customise hint the window system adds the buttons it likes.
  return Qt::Dialog | Qt::CustomizeWindowHint | (border & kept);
}

QWidget* ModalOwner(const QWidget* dialog) {
  auto usable = [dialog](QWidget* w) {
    if (!w) return false;
    w = w->window();
    const Qt::WindowType type = w->windowType();
    return w != dialog && w->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
  };
  if (QWidget* modal = QApplication::activeModalWidget(); usable(modal)) return modal->window();
  if (QWidget* active = QApplication::activeWindow(); usable(active)) return active->window();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() == Qt::Window && usable(w)) return w;
  return nullptr;
}

int ExecModalDialog(QDialog& dialog) {
  const Qt::WindowFlags flags = ModalDialogFlags(dialog.windowFlags());
  if (dialog.windowFlags() != flags) dialog.setWindowFlags(flags);
  dialog.setWindowModality(Qt::ApplicationModal);
  // A dialog made without an owner stays without one (whoever made it frees
  // it); only its window is given to the owner's, which also centres it there.
  QPointer<QWindow> lent;
  if (!dialog.parentWidget()) {
    QWidget* owner = ModalOwner(&dialog);
    if (owner && owner->windowHandle()) {
      dialog.winId();  // the window exists before it is shown
      if (QWindow* window = dialog.windowHandle()) {
        window->setTransientParent(owner->windowHandle());
        lent = window;
      }
    }
  }
  const int result = dialog.exec();
  if (lent) lent->setTransientParent(nullptr);  // gone with the dialog, if it went
  return result;
}

ModalForm::ModalForm(QWidget* parent)
    : QDialog(parent, ModalDialogFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)) {
  setModal(true);
}

void ModalForm::SetDialogBorder(Qt::WindowFlags border) { setWindowFlags(ModalDialogFlags(border)); }

int ModalForm::ShowModal() {
  modalResult_ = mrNone;
  ExecModalDialog(*this);
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
}

void ModalForm::SetModalResult(int result) {
  modalResult_ = result;
  if (result != mrNone && isVisible()) done(result);
}

void ModalForm::reject() {
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  QDialog::reject();
}

void ModalForm::setVisible(bool visible) {
  if (visible && controlsPending_) {
    controlsPending_ = false;
    MakeControls();
  }
  // Only the program hides a form through here (closing it ends this
  // opening); a minimise hides the window without it.
  if (!visible) opened_ = false;
  QDialog::setVisible(visible);
}

void ModalForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (opened_) return;
  opened_ = true;
  Opening();
}

void ModalForm::CentreOn(const QWidget* owner) {
  if (!owner || owner == this) return;
  const QRect o = owner->frameGeometry();
  const QSize outer = frameGeometry().size();
  move(o.x() + (o.width() - outer.width()) / 2, o.y() + (o.height() - outer.height()) / 2);
}

QPushButton* ModalForm::GlyphButton(const char* name, const QPixmap& glyph, const QString& caption,
                                    const QRect& geometry) {
  auto* b = new QPushButton(QIcon(glyph), caption, this);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(geometry);
  b->setAutoDefault(false);
  return b;
}
