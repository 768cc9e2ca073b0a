#pragma once
// The program's message form. The instance made at start-up is never shown.
#include "platform/qt/ModalForm.h"

class TMessageForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TMessageForm(QWidget* parent = nullptr);
};

extern TMessageForm* MessageForm;
