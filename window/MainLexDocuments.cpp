// The documents of the "content" folder, the copyright box and the link to
// the presentation program: each hands its file to the desktop and says in a
// box when that failed.
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <string>

#include "platform/Cp1253.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/ShellExecute.h"
#include "setup/PelmarkLib.h"
#include "window/CopyrightFormU.h"
#include "window/MainLexU.h"

namespace {

void ShowProblemText(const std::string& cp1253Text) {
  MessageBoxText(cp1253Text, cp1253::FromUtf8("Πρόβλημα"), MsgKind::Warning, mbOk);
}

void ShowProblem(const char* utf8) { ShowProblemText(cp1253::FromUtf8(utf8)); }

// A missing document gets its own message; one that is there but that the
// desktop could not open is named, so that the user can open it by hand.
// The desktop may tell that a moment after the call.
void OpenContentDocument(QObject* asker, const char* file, const char* missingUtf8) {
  try {
    const std::string path = shell::Absolute(file);
    shell::OpenDocument(file, asker, [path, missingUtf8](int result) {
      if (result == shell::FileNotFound)
        ShowProblem(missingUtf8);
      else
        ShowProblemText(cp1253::FromUtf8("Η επιφάνεια εργασίας δεν μπόρεσε να ανοίξει το έγγραφο\n") +
                        cp1253::FromUtf8(QFile::decodeName(QByteArray::fromStdString(path)).toStdString()));
    });
  } catch (...) {
  }
}

// Clicks on a picture, as a label's click: the left button released over it.
class PictureClick : public QObject {
 public:
  PictureClick(QWidget* picture, TMainLex* window) : QObject(picture), window_(window) {
    picture->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(event);
      auto* w = static_cast<QWidget*>(watched);
      if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) window_->Velmora_LabelClick();
    }
    return false;
  }

 private:
  TMainLex* window_;
};

}  // namespace

void TMainLex::ConnectDocuments() {
  connect(Help_Button, &BitmapButton::Click, this, &TMainLex::Help_ButtonClick);
  connect(Pinakes_Button, &BitmapButton::Click, this, &TMainLex::Pinakes_ButtonClick);
  connect(PrefaceMenu, &QAction::triggered, this, &TMainLex::PrefaceMenuClick);
  connect(SIMenu, &QAction::triggered, this, &TMainLex::SIMenuClick);
  connect(ChemicalMenu, &QAction::triggered, this, &TMainLex::ChemicalMenuClick);
  connect(CopyrightLabel, &CaptionLabel::Click, this, &TMainLex::CopyrightLabelClick);
  connect(Velmora_Label, &CaptionLabel::Click, this, &TMainLex::Velmora_LabelClick);
  new PictureClick(VelmImage, this);
}

void TMainLex::Help_ButtonClick() { OpenContentDocument(this, "content/Norvika.htm", "Το αρχείο βοήθειας δε βρέθηκε"); }

void TMainLex::PrefaceMenuClick() { OpenContentDocument(this, "content/Preface.htm", "Το αρχείο προλόγου δε βρέθηκε"); }

void TMainLex::SIMenuClick() {
  OpenContentDocument(this, "content/PinSI.htm", "Το αρχείο του Διεθνούς Συστήματος Μονάδων δε βρέθηκε");
}

void TMainLex::ChemicalMenuClick() {
  OpenContentDocument(this, "content/PinChem.htm", "Ο Πίνακας Χημικών Στοιχείων δε βρέθηκε");
}

QPoint TMainLex::PinakesMenuPoint() const { return ToolbarPopupPoint(Pinakes_Button); }

void TMainLex::Pinakes_ButtonClick() {
  try {
    PinakesMenu->popup(PinakesMenuPoint());
  } catch (...) {
  }
}

void TMainLex::CopyrightLabelClick() {
  TCopyrightForm* box = nullptr;
  try {
    box = new TCopyrightForm(nullptr);
    box->ShowModal();
    activateWindow();
  } catch (...) {
  }
  delete box;
  try {
    Entry_Text->setFocus();
    Entry_Text->selectAll();  // as the search box does when it gains the focus
  } catch (...) {
  }
}

void TMainLex::Velmora_LabelClick() {
  try {
    // The one argument is the program folder with its trailing "/", whatever
    // it holds; no shell reads it. No working folder is given, so the
    // presentation starts in ours and finds its content files from there.
    const QStringList arguments{QFile::decodeName(QByteArray::fromStdString(AppDir))};
    if (shell::StartProgram(PresentationProgramFile, arguments) <= 32)
      ShowProblem("Το πρόγραμμα της παρουσίασης δε βρέθηκε");
  } catch (...) {
  }
}
