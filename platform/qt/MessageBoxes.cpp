#include "platform/qt/MessageBoxes.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "platform/Cp1253.h"
#include "platform/qt/ApplicationTitle.h"
#include "platform/qt/QtText.h"

namespace {
MessageResponder responder = nullptr;

// Qt sizes a message box to its text and leaves its caption a little room
// in the plain font; window managers draw captions in a bold title font
// beside an icon and three buttons, and cut what does not fit. The box is
// made at least as wide as its caption needs there.
class CaptionWideBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    Widen();
  }
  bool event(QEvent* event) override {
    const bool done = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest) Widen();
    return done;
  }

 private:
  void Widen() {
    const int needed = MessageBoxWidthForCaption(windowTitle());
    if (width() >= needed) return;
    QLayout* l = layout();
    const int height = l && l->hasHeightForWidth() ? l->totalHeightForWidth(needed) : this->height();
    setFixedSize(needed, std::max(height, this->height()));
  }
};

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
  CaptionWideBox box(plain ? QMessageBox::NoIcon : IconOf(kind), caption.empty() ? ApplicationTitle() : ToQ(caption),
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

namespace {
QFont CaptionFont() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  f.setBold(true);
  return f;
}
}  // namespace

int MessageBoxWidthForCaption(const QString& caption) {
  const QFontMetrics title(CaptionFont());
  QFont plain = QApplication::font();
  plain.setBold(true);
  const QFontMetrics bold(plain);
  const int text = std::max(title.horizontalAdvance(caption), bold.horizontalAdvance(caption));
  // The window's icon and its minimise, maximise and close buttons, each a
  // square a little taller than the font, and the caption's margins.
  const int button = std::max(title.height(), bold.height()) + 8;
  return text + 4 * button + 16;
}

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
