#pragma once
// The entry editor of the user's own entries: an English headword, a Greek
// headword and a description. It talks to the main window through the
// hand-over strings (UserEntryHandover.h). The instance made at start-up is
// never shown: the user-entry commands make one each time.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "platform/qt/EditControl.h"
#include "platform/qt/ModalForm.h"
#include "window/StartupInstance.h"

class TInsertEntryFrm : public ModalForm {
  Q_OBJECT
 public:
  explicit TInsertEntryFrm(QWidget* parent = nullptr);
  explicit TInsertEntryFrm(StartupInstance, QWidget* parent = nullptr);

  EditControl* InsertEntry_Text = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QPlainTextEdit* InsertEntry_Descr = nullptr;
  EditControl* InsertEntry_Trans = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* InsertCancel_Button = nullptr;
  QPushButton* InsertOk_Button = nullptr;

  void InsertCancel_ButtonClick();
  void FormShow();
  void InsertOk_ButtonClick();

  // Set by the command that opens the editor. Why the typed Greek headword
  // and description cannot be stored (empty when they can), asked before
  // OK hands them over: the editor then stays open.
  std::function<std::string(const std::string& greek, const std::string& description)> Limits;
  // Writes what OK handed over, while the editor is still open; false when
  // the save was refused, which the user has been told: the editor stays
  // open holding what was typed, in the mode the save left (EditMode).
  std::function<bool()> Save;

  // The memo's text as Windows-1253 with CR LF line breaks, and back.
  std::string DescriptionText() const;
  void SetDescriptionText(const std::string& cp1253);

 protected:
  void Opening() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeControls() override;
  // The caption and OK's text of EditMode.
  void ShowMode();
};

extern TInsertEntryFrm* InsertEntryFrm;
