#include "platform/qt/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/Cp1253.h"
#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/QtText.h"

namespace {
MessageResponder responder = nullptr;

QMessageBox::Icon IconOf(MsgKind kind) {
  switch (kind) {
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Confirmation: return QMessageBox::Question;
    case MsgKind::Plain: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

int Run(std::string_view text, std::string_view caption, MsgKind kind, unsigned buttons, bool plain) {
  if (responder) return responder(text, buttons);
  QMessageBox box(plain ? QMessageBox::NoIcon : IconOf(kind), caption.empty() ? ApplicationTitle() : ToQ(caption),
                  ToQ(text), QMessageBox::NoButton, nullptr);
  struct Pair { MsgButton b; QMessageBox::ButtonRole role; int result; };
  const Pair all[] = {{mbYes, QMessageBox::YesRole, mrYes},
                      {mbNo, QMessageBox::NoRole, mrNo},
                      {mbOk, QMessageBox::AcceptRole, mrOk},
                      {mbCancel, QMessageBox::RejectRole, mrCancel}};
  std::vector<std::pair<QAbstractButton*, int>> made;
  for (const Pair& p : all) {
    if (!(buttons & p.b)) continue;
    QPushButton* btn = box.addButton(QString::fromUtf8(ButtonCaptionUtf8(p.b)), p.role);
    made.emplace_back(btn, p.result);
  }
  if (made.empty()) made.emplace_back(box.addButton(QString::fromUtf8(ButtonCaptionUtf8(mbOk)), QMessageBox::AcceptRole), mrOk);
  box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
  ExecModalDialog(box);  // a dialog of the window it answers
  for (auto& [btn, result] : made)
    if (box.clickedButton() == btn) return result;
  // Closed without a button: the cancel answer, or the only answer there is.
  return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
}
}  // namespace

const char* ButtonCaptionUtf8(MsgButton b) {
  switch (b) {
    case mbOk: return "OK";
    case mbCancel: return "Άκυρο";
    case mbYes: return "Ναι";
    case mbNo: return "Όχι";
  }
  return "OK";
}

void ShowMessage(std::string_view text) { Run(text, {}, MsgKind::Information, mbOk, true); }

void ShowUncaught(const std::exception& e) { ShowMessage(cp1253::FromUtf8(e.what())); }

int MessageDlg(std::string_view text, MsgKind kind, unsigned buttons) { return Run(text, {}, kind, buttons, false); }

int MessageBoxText(std::string_view text, std::string_view caption, MsgKind kind, unsigned buttons) {
  return Run(text, caption, kind, buttons, false);
}

void SetMessageResponder(MessageResponder r) { responder = r; }
