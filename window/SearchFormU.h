#pragma once
// The criteria search dialog: three edits for the texts the headwords start
// with, contain and end with. It has no code of its own; the main window's
// search command reads the edits. The instance made at start-up is never
// shown: the command makes one each time, so the edits always open empty.
#include <QLabel>
#include <QPushButton>

#include "platform/qt/EditControl.h"
#include "platform/qt/ModalForm.h"
#include "window/StartupInstance.h"

class TSearchForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TSearchForm(QWidget* parent = nullptr);
  explicit TSearchForm(StartupInstance, QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  EditControl* Start_Edit = nullptr;
  QLabel* Label3 = nullptr;
  EditControl* Contain_edit = nullptr;
  QLabel* Label4 = nullptr;
  EditControl* End_Edit = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK: the default button
  QPushButton* BitBtn2 = nullptr;  // Cancel: Escape

 protected:
  void Opening() override;

 private:
  void MakeControls() override;
};

extern TSearchForm* SearchForm;
