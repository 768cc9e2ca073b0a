#include "setup/SelectCustomDirFormU.h"

TSelectCustomDirForm* SelectCustomDirForm = nullptr;

TSelectCustomDirForm::TSelectCustomDirForm(QWidget* parent) : ModalForm(parent) {
  setObjectName(QStringLiteral("SelectCustomDirForm"));
  setWindowTitle(QStringLiteral("Norvika"));
}
