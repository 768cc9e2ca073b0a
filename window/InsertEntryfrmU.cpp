/*
 * Runs the entry editor used both to insert a new entry and to update one, chosen by EditMode
 * being "INSERT" or "UPDATE". MakeControls builds two headword fields, a description memo and two
 * buttons; Opening centres the form and calls FormShow, which clears or fills the fields. The OK
 * handler validates the input, copies it into the Insert… or Update… strings, consults the
 * optional Limits and Save callbacks, and closes with mrOk only when both accept. Focus entering a
 * headword field switches the program's keyboard layout to that field's language.
 */
#include "window/InsertEntryfrmU.h"

#include <QApplication>

#include "platform/Cp1253.h"
#include "platform/qt/LayoutTyping.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UiLook.h"
#include "platform/qt/ButtonGlyphs.h"
#include "window/MainLexU.h"
#include "window/UserEntryHandover.h"

TInsertEntryFrm* InsertEntryFrm = nullptr;

namespace {

const QColor FieldColour = ColorFromString("$00FFFFFA");
const QColor Teal(0x00, 0x80, 0x80);

// Monospace at 13 pixels: the two listed families are tried in order, then any fixed-pitch face.
QFont FixedPitchFont() {
  QFont f;
  f.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPixelSize(13);
  return f;
}

void SetBase(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

}  // namespace

TInsertEntryFrm::TInsertEntryFrm(QWidget* parent) : ModalForm(parent) { MakeControls(); }

// The start-up instance defers building its controls until it is shown; only the object name is
// set now.
TInsertEntryFrm::TInsertEntryFrm(StartupInstance, QWidget* parent) : ModalForm(parent) {
  MakeControlsWhenShown();
  setObjectName(QStringLiteral("InsertEntryFrm"));
}

void TInsertEntryFrm::MakeControls() {
  setObjectName(QStringLiteral("InsertEntryFrm"));
  // A single border without border icons: no system menu and no close box.
  SetDialogBorder(Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Εισαγωγή Νέου Λήμματος"));
  setFixedSize(367, 233);
  setFont(UiFont("Arial", 11));

  // label places a bold copy of the form's font, sized to its caption, at (x, y).
  auto label = [this](const char* name, const char* caption, int x, int y) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = font();
    f.setBold(true);
    l->setFont(f);
    l->adjustSize();
    l->move(x, y);
    return l;
  };
  // edit places an 80-character field at x = 112, 242×21. Its text is teal when active or inactive
  // and grey when disabled.
  auto edit = [this](const char* name, int y) {
    auto* e = new EditControl(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(112, y, 242, 21);
    e->setMaxLength(80);
    QPalette p = e->palette();
    p.setColor(QPalette::Active, QPalette::Text, Teal);
    p.setColor(QPalette::Inactive, QPalette::Text, Teal);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    e->setPalette(p);
    return e;
  };
  // Fields and labels are created in mixed order; the setTabOrder calls below fix the order
  // English, Greek, description, Cancel, OK.
  InsertEntry_Text = edit("InsertEntry_Text", 8);
  Label1 = label("Label1", "Λήμμα (Αγγλικά)", 8, 12);
  Label2 = label("Label2", "Περιγραφή", 8, 68);
  InsertEntry_Descr = new QPlainTextEdit(this);
  InsertEntry_Descr->setObjectName(QStringLiteral("InsertEntry_Descr"));
  InsertEntry_Descr->setGeometry(112, 56, 242, 129);
  InsertEntry_Descr->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  InsertEntry_Descr->setTabChangesFocus(true);
  InsertEntry_Descr->setFont(FixedPitchFont());
  // A description or an addition mixes both languages, and the memo has no
  // field of its own language to switch to (for a dictionary entry the
  // headword fields are disabled): it types through the program's layouts,
  // and Alt+Shift in it switches them while typing.
  keyboard::TypeWithProgramLayouts(InsertEntry_Descr);
  InsertEntry_Trans = edit("InsertEntry_Trans", 32);
  Label3 = label("Label3", "Λήμμα (Ελληνικά)", 8, 36);

  InsertCancel_Button = GlyphButton("InsertCancel_Button", glyphs::CancelGlyph(), QStringLiteral("Ακύρωση"),
                                    {244, 192, 113, 25});
  InsertOk_Button = GlyphButton("InsertOk_Button", glyphs::OkGlyph(), QStringLiteral("Εισαγωγή"), {112, 192, 113, 25});
  InsertOk_Button->setDefault(true);

  setTabOrder(InsertEntry_Text, InsertEntry_Trans);
  setTabOrder(InsertEntry_Trans, InsertEntry_Descr);
  setTabOrder(InsertEntry_Descr, InsertCancel_Button);
  setTabOrder(InsertCancel_Button, InsertOk_Button);

  // Only the headword fields are filtered; the memo already types through the program's layouts,
  // set up above.
  InsertEntry_Text->installEventFilter(this);
  InsertEntry_Trans->installEventFilter(this);

  connect(InsertCancel_Button, &QPushButton::clicked, this, &TInsertEntryFrm::InsertCancel_ButtonClick);
  connect(InsertOk_Button, &QPushButton::clicked, this, &TInsertEntryFrm::InsertOk_ButtonClick);
}

// Lines are joined with CR LF before FromQ converts them; this is the counterpart of
// SetDescriptionText, which turns CR LF back into LF. An empty memo gives an empty string, which
// the OK check treats as no description.
std::string TInsertEntryFrm::DescriptionText() const {
  QString t = InsertEntry_Descr->toPlainText();
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return FromQ(t);
}

void TInsertEntryFrm::SetDescriptionText(const std::string& cp1253) {
  QString t = ToQ(cp1253);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  InsertEntry_Descr->setPlainText(t);
}

void TInsertEntryFrm::Opening() {
  // Centred on the main form, the window that opened it.
  CentreOn(parentWidget() ? parentWidget() : QApplication::activeWindow());
  FormShow();
}

bool TInsertEntryFrm::eventFilter(QObject* watched, QEvent* event) {
  // Typing goes through the program's own keyboard layouts: each headword
  // field brings its language's.
  if (event->type() == QEvent::FocusIn && watched != InsertEntry_Descr) {
    // The Greek field brings GreekKeyboardLayout; any other watched field brings
    // EnglishKeyboardLayout. A zero handle switches nothing.
    const keyboard::LayoutHandle layout = watched == InsertEntry_Trans ? GreekKeyboardLayout : EnglishKeyboardLayout;
    if (layout != 0) keyboard::Activate(layout);
  }
  return ModalForm::eventFilter(watched, event);
}

void TInsertEntryFrm::FormShow() {
  try {
    SetBase(InsertEntry_Text, FieldColour);
    SetBase(InsertEntry_Trans, FieldColour);
    SetBase(InsertEntry_Descr, FieldColour);
    // Insert mode clears all three fields and starts at the English headword. The field colours
    // are set again at every show.
    if (EditMode == "INSERT") {
      InsertEntry_Text->SetText("");
      InsertEntry_Trans->SetText("");
      InsertEntry_Descr->clear();
      InsertEntry_Text->setFocus();
    } else if (EditMode == "UPDATE") {
      // Kinds 'A' and 'L' lock both headwords and open at the description; any other kind opens
      // with every field editable, starting at the English headword.
      const bool dictionaryEntry = EditKind == 'A' || EditKind == 'L';
      InsertEntry_Text->setEnabled(!dictionaryEntry);
      InsertEntry_Trans->setEnabled(!dictionaryEntry);
      // The headwords filled from the display may be longer than what the
      // user may type: they are shown whole.
      InsertEntry_Text->setMaxLength(std::max<int>(80, static_cast<int>(UpdateEnglish.size())));
      // For example, a 95-byte Greek headword raises the Greek limit to 95, while a 30-byte one
      // keeps 80.
      InsertEntry_Trans->setMaxLength(std::max<int>(80, static_cast<int>(UpdateGreek.size())));
      InsertEntry_Text->SetText(UpdateEnglish);
      InsertEntry_Trans->SetText(UpdateGreek);
      SetDescriptionText(UpdateDescription);
      if (dictionaryEntry)
        InsertEntry_Descr->setFocus();
      else
        InsertEntry_Text->setFocus();
      // Only update mode calls ShowMode here; insert mode keeps the title and caption set in
      // MakeControls.
      ShowMode();
    }
  } catch (...) {
  }
}

// The title and the OK caption follow EditMode. This is also called after a refused save, so both
// match EditMode as it then stands.
void TInsertEntryFrm::ShowMode() {
  const bool update = EditMode == "UPDATE";
  setWindowTitle(update ? QStringLiteral("Τροποποίηση Λήμματος") : QStringLiteral("Εισαγωγή Νέου Λήμματος"));
  InsertOk_Button->setText(update ? QStringLiteral("Ok") : QStringLiteral("Εισαγωγή"));
}

void TInsertEntryFrm::InsertOk_ButtonClick() {
  try {
    const std::string english = InsertEntry_Text->Text();
    const std::string greek = InsertEntry_Trans->Text();
    const std::string description = DescriptionText();
    // The checks run in order: an English headword is required, then either a Greek headword or a
    // description. Each failure shows a message and leaves the editor open.
    if (english.empty()) {
      ShowMessage(cp1253::FromUtf8("Πρέπει να συμπληρωθεί το Αγγλικό Λήμμα"));
      return;
    }
    if (greek.empty() && description.empty()) {
      ShowMessage(cp1253::FromUtf8("Πρέπει να συμπληρωθεί το Ελληνικό Λήμμα ή η Περιγραφή"));
      return;
    }
    // What the files or the display cannot hold is refused here, before
    // anything is written.
    if (Limits) {
      // Limits is consulted only when set; an empty answer means the input fits, anything else is
      // the warning shown.
      const std::string problem = Limits(greek, description);
      if (!problem.empty()) {
        MessageDlg(problem, MsgKind::Warning, mbOk);
        return;
      }
    }
    // The typed values go into the Insert… strings in insert mode and the Update… strings
    // otherwise, and are stored before Save is called.
    if (EditMode == "INSERT") {
      InsertEnglish = english;
      InsertGreek = greek;
      InsertDescription = description;
    } else {
      UpdateEnglish = english;
      UpdateGreek = greek;
      UpdateDescription = description;
    }
    // A save refused keeps what was typed: the editor stays open.
    if (Save && !Save()) {
      ShowMode();
      return;
    }
    // Reached only when every check passed and Save, when set, returned true.
    SetModalResult(mrOk);
  } catch (...) {
    // Nothing was written: the editor stays open with what was typed.
  }
}

// Cancel empties all three fields, then closes with mrCancel. The close sits outside the try, so
// it happens even if clearing throws.
void TInsertEntryFrm::InsertCancel_ButtonClick() {
  try {
    InsertEntry_Text->SetText("");
    InsertEntry_Trans->SetText("");
    InsertEntry_Descr->clear();
  } catch (...) {
  }
  SetModalResult(mrCancel);
}
