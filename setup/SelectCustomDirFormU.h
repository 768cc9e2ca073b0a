#pragma once
// The folder dialog. The instance made at start-up is never shown: the
// commands that ask for a folder make one each time.
#include "platform/qt/ModalForm.h"

class TSelectCustomDirForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TSelectCustomDirForm(QWidget* parent = nullptr);
};

extern TSelectCustomDirForm* SelectCustomDirForm;
