#pragma once
// The criteria search dialog: three edits for the texts the headwords start
// with, contain and end with. It has no code of its own; the main window's
// search command reads the edits. The instance made at start-up is never
// shown: the command makes one each time, so the edits always open empty.
#include <QLabel>
#include <QPushButton>

#include "platform/qt/EditControl.h"
#include "platform/qt/ModalForm.h"

class TSearchForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TSearchForm(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  EditControl* Start_Edit;
  QLabel* Label3;
  EditControl* Contain_edit;
  QLabel* Label4;
  EditControl* End_Edit;
  QPushButton* BitBtn1;  // OK: the default button
  QPushButton* BitBtn2;  // Cancel: Escape

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TSearchForm* SearchForm;
