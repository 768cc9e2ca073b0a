#pragma once
// The full-text search dialog: the word to look for, a note that the search
// takes its time, OK and Cancel. The instance made at start-up is never
// shown: the search command makes one each time, so the edit starts empty.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/EditControl.h"
#include "platform/qt/ModalForm.h"
#include "window/StartupInstance.h"

class TMessageForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TMessageForm(QWidget* parent = nullptr);
  explicit TMessageForm(StartupInstance, QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  EditControl* DescrSearch_Edit = nullptr;
  QLabel* Label2 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 protected:
  void Opening() override;

 private:
  void MakeControls() override;
};

extern TMessageForm* MessageForm;
