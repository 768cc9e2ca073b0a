/*
 * Builds the full-text search dialog by hand: a fixed 239×158 form with an icon, a bold prompt,
 * the edit for the word, a read-only two-line note and OK and Cancel buttons that set the modal
 * result. The plain constructor makes the controls at once, while the start-up one leaves that to
 * MakeControlsWhenShown. Opening runs on each showing, centring the form on the main window and
 * focusing the edit.
 */
#include "window/MessageFormU.h"

#include <QScreen>

#include "platform/qt/ButtonGlyphs.h"
#include "platform/qt/UiLook.h"
#include "resources/Artwork.h"
#include "window/MainLexU.h"

TMessageForm* MessageForm = nullptr;


TMessageForm::TMessageForm(QWidget* parent) : ModalForm(parent) { MakeControls(); }

TMessageForm::TMessageForm(StartupInstance, QWidget* parent) : ModalForm(parent) {
  MakeControlsWhenShown();
  // Named here because MakeControls, which also sets the name, has not run yet for this instance.
  setObjectName(QStringLiteral("MessageForm"));
}

void TMessageForm::MakeControls() {
  setObjectName(QStringLiteral("MessageForm"));
  setWindowTitle(QStringLiteral("Norvika"));
  // A single border and no border icons: the dialog closes only by its buttons or Esc.
  SetDialogBorder(Qt::WindowTitleHint);
  setFixedSize(239, 158);
  setFont(UiFont("Arial", 11));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(art::GlyphPixmap(art::Glyph::DescrSearch, 45, 45));
  Image1->setAttribute(Qt::WA_TranslucentBackground);
  Image1->setGeometry(16, 12, 45, 45);

  Label1 = new QLabel(QStringLiteral("Λέξη προς Αναζήτηση:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(UiFont("Arial", 11, true));
  Label1->move(76, 12);
  Label1->adjustSize();

  DescrSearch_Edit = new EditControl(this);
  DescrSearch_Edit->setObjectName(QStringLiteral("DescrSearch_Edit"));
  // 32767 * 64 is 2,097,088 characters.
  DescrSearch_Edit->setMaxLength(32767 * 64);
  DescrSearch_Edit->setGeometry(72, 36, 137, 21);

  Label2 = new QLabel(QStringLiteral("Σημείωση:"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  QFont underlined = font();
  underlined.setUnderline(true);
  Label2->setFont(underlined);
  Label2->move(24, 64);
  Label2->adjustSize();

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFrameStyle(QFrame::NoFrame);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->document()->setDocumentMargin(0);
  {
    // The note's base takes the window colour, so with no frame and no scroll bars it reads as
    // text on the dialog rather than as an edit box.
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(pal);
  }
  Memo1->setPlainText(QStringLiteral("Η αναζήτηση αυτή ίσως χρειαστεί\nμερικά λεπτά για να ολοκληρωθεί."));
  Memo1->setGeometry(24, 80, 201, 33);

  BitBtn1 = GlyphButton("BitBtn1", glyphs::OkGlyph(), QStringLiteral("ΟΚ"), {12, 120, 101, 25});
  // Default, so Enter in the edit accepts the dialog.
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  BitBtn2 = GlyphButton("BitBtn2", glyphs::CancelGlyph(), QStringLiteral("Άκυρο"), {124, 120, 101, 25});
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

  // Tab goes edit, OK, Cancel, then the note.
  setTabOrder(DescrSearch_Edit, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, Memo1);
  DescrSearch_Edit->setFocus();
}

void TMessageForm::Opening() {
  // Centred on the main window.
  CentreOn(MainLex);
  // Focus is set again on every opening, not only when the controls are made.
  DescrSearch_Edit->setFocus();
}
