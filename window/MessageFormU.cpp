#include "window/MessageFormU.h"

TMessageForm* MessageForm = nullptr;

TMessageForm::TMessageForm(QWidget* parent) : ModalForm(parent) {
  setObjectName(QStringLiteral("MessageForm"));
  setWindowTitle(QStringLiteral("Norvika"));
}
