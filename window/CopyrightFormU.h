#pragma once
// The copyright box. The instance made at start-up is never shown: the
// copyright link makes one each time.
#include "platform/qt/ModalForm.h"

class TCopyrightForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TCopyrightForm(QWidget* parent = nullptr);
};

extern TCopyrightForm* CopyrightForm;
