#include "platform/qt/ModalForm.h"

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
