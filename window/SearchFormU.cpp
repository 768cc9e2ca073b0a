/*
 * Builds the criteria search dialog: a search glyph, a caption, three labelled edits and OK and
 * Cancel buttons on a fixed 260 by 168 Arial form. The plain constructor makes the controls at
 * once, while the StartupInstance one leaves them until the form is first shown. OK sets the modal
 * result to mrOk and Cancel sets it to mrCancel. Opening centres the dialog on the main window
 * when that window is visible.
 */
#include "window/SearchFormU.h"

#include "platform/qt/UiLook.h"
#include "resources/Artwork.h"
#include "platform/qt/ButtonGlyphs.h"
#include "window/MainLexU.h"

TSearchForm* SearchForm = nullptr;

TSearchForm::TSearchForm(QWidget* parent) : ModalForm(parent) { MakeControls(); }

// Only the object name is set now; MakeControls runs when the form is first shown and sets the
// name again.
TSearchForm::TSearchForm(StartupInstance, QWidget* parent) : ModalForm(parent) {
  MakeControlsWhenShown();
  setObjectName(QStringLiteral("SearchForm"));
}

void TSearchForm::MakeControls() {
  setObjectName(QStringLiteral("SearchForm"));
  setWindowTitle(QStringLiteral("Αναζητήσεις"));
  // A single border and no border icons: no close box, Escape cancels.
  SetDialogBorder(Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(260, 168);
  setFont(UiFont("Arial", 11));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAttribute(Qt::WA_TranslucentBackground);
  Image1->setPixmap(art::GlyphPixmap(art::Glyph::Search, 45, 37));
  Image1->setGeometry(20, 8, 45, 37);

  // Each label is sized to its own text before it is moved, so only its top-left corner is given.
  auto label = [this](const char* name, const char* text, int x, int y, bool bold) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(UiFont("Arial", 11, bold));
    l->adjustSize();
    l->move(x, y);
    return l;
  };
  auto edit = [this](const char* name, int y) {
    auto* e = new EditControl(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(32767 * 64);  // no limit of its own
    e->setGeometry(120, y, 121, 22);
    return e;
  };
  Label1 = label("Label1", "Αναζήτηση των Λημμάτων που:", 76, 12, false);
  Label2 = label("Label2", "Αρχίζουν με:", 20, 48, true);
  Start_Edit = edit("Start_Edit", 44);
  Label3 = label("Label3", "Περιέχουν:", 20, 76, true);
  Contain_edit = edit("Contain_edit", 72);
  Label4 = label("Label4", "Καταλήγουν σε:", 20, 104, true);
  End_Edit = edit("End_Edit", 100);

  BitBtn1 = GlyphButton("BitBtn1", glyphs::OkGlyph(), QStringLiteral("OK"), {16, 132, 101, 25});
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  BitBtn2 = GlyphButton("BitBtn2", glyphs::CancelGlyph(), QStringLiteral("Άκυρο"), {140, 132, 101, 25});
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

  // Tab runs through the edits from top to bottom, then to OK, then to Cancel.
  setTabOrder(Start_Edit, Contain_edit);
  setTabOrder(Contain_edit, End_Edit);
  setTabOrder(End_Edit, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  // The first edit takes the focus, so typing starts in the field for the text headwords start
  // with.
  Start_Edit->setFocus();
}

void TSearchForm::Opening() {
  // Centred on the main window.
  if (MainLex && MainLex->isVisible()) CentreOn(MainLex);
}
