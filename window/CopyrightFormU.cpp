#include "window/CopyrightFormU.h"

TCopyrightForm* CopyrightForm = nullptr;

TCopyrightForm::TCopyrightForm(QWidget* parent) : ModalForm(parent) {
  setObjectName(QStringLiteral("CopyrightForm"));
  setWindowTitle(QStringLiteral("Copyright"));
}
