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
#include "window/StartupInstance.h"

class TSelectCustomDirForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TSelectCustomDirForm(QWidget* parent = nullptr);
  explicit TSelectCustomDirForm(StartupInstance, QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QTextEdit* MsgMemo = nullptr;
  EditControl* Dir_Edit = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  DriveComboBox* DriveComboBox1 = nullptr;
  DirectoryListBox* DirectoryListBox1 = nullptr;
  QLabel* Image2 = nullptr;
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
  void Opening() override;

 private:
  void MakeControls() override;
};

extern TSelectCustomDirForm* SelectCustomDirForm;

// The running Windows version's code for the default folder (0 to 9); there
// is no Windows version here, so it answers 0, as a failed query does.
int GetWindowsVersionCode();
