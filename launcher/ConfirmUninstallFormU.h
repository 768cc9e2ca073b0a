#pragma once
// The question before an uninstallation: "Ναι" answers OK, "Όχι" and Esc
// Cancel.
#include <QPushButton>

#include "platform/qt/ImageControl.h"
#include "platform/qt/ModalForm.h"

class QPlainTextEdit;

class TConfirmUninstallForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TConfirmUninstallForm(QWidget* parent = nullptr);

  ImageControl* Image1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPlainTextEdit* Memo1;
};

// Made at start-up and never shown: the uninstallation makes its own.
extern TConfirmUninstallForm* ConfirmUninstallForm;
