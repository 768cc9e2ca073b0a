#pragma once
// The folder dialog: the one dialog for choosing a folder, in three modes set
// through ShowMode before it is shown: "INSTALL" (the installation's target
// folder; OK installs), "NULL" (the first choice of the user-entries folder)
// and "INVALID" (the remembered user-entries folder is missing). OK creates
// the chosen folder with its "Data" subfolder. The instance made at start-up
// is never shown: the commands that ask for a folder make one each time, and
// make the program folder current again afterwards, since the folder list
// makes the folder it shows the current one.
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <string>

#include "platform/qt/DirectoryListBox.h"
#include "platform/qt/DriveComboBox.h"
#include "platform/qt/EditControl.h"
#include "platform/qt/ModalForm.h"

class TSelectCustomDirForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TSelectCustomDirForm(QWidget* parent = nullptr);

  QLabel* Image1;
  QTextEdit* MsgMemo;
  EditControl* Dir_Edit;
  QLabel* Label1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  DriveComboBox* DriveComboBox1;
  DirectoryListBox* DirectoryListBox1;
  QLabel* Image2;
  // "INSTALL", "NULL" or "INVALID"; empty in a new dialog.
  std::string ShowMode;

  void FormShow();
  void DirectoryListBox1Change();
  void BitBtn1Click();
  // Installs into the folder of Dir_Edit; true when it ran to its end,
  // whatever became of its single steps (it reports them itself).
  bool Install_Files();

  // The chosen folder in the file system's bytes.
  std::string ChosenFolder() const;

 protected:
  void showEvent(QShowEvent* event) override;
};

extern TSelectCustomDirForm* SelectCustomDirForm;

// The running Windows version's code for the default folder (0 to 9); there
// is no Windows version here, so it answers 0, as a failed query does.
int GetWindowsVersionCode();
