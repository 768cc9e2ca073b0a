#include "platform/qt/ModalForm.h"

#include <QIcon>
#include <QPushButton>

ModalForm::ModalForm(QWidget* parent) : QDialog(parent) { setModal(true); }

int ModalForm::ShowModal() {
  modalResult_ = mrNone;
  exec();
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
