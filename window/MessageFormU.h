#pragma once
// The full-text search dialog: the word to look for, a note that the search
// takes its time, OK and Cancel. The instance made at start-up is never
// shown: the search command makes one each time, so the edit starts empty.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/EditControl.h"
#include "platform/qt/ModalForm.h"

class TMessageForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TMessageForm(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
  EditControl* DescrSearch_Edit;
  QLabel* Label2;
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TMessageForm* MessageForm;
