/*
 * A fixed-size modal dialog asking whether to go on with the uninstallation, with its picture, its
 * question text and two buttons, all built in the constructor. Each button only records a modal
 * result: "Ναι" sets mrOk and "Όχι" sets mrCancel. The code that calls ShowModal reads that result
 * and decides what happens next.
 */
#include "launcher/ConfirmUninstallFormU.h"

#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>

#include "launcher/LauncherArtwork.h"
#include "platform/qt/ButtonGlyphs.h"
#include "platform/qt/UiLook.h"

// Null until something assigns it; nothing in this file does.
TConfirmUninstallForm* ConfirmUninstallForm = nullptr;

TConfirmUninstallForm::TConfirmUninstallForm(QWidget* parent) : ModalForm(parent) {
  setObjectName(QStringLiteral("ConfirmUninstallForm"));
  setWindowTitle(QStringLiteral("Απεγκατάσταση Λεξικού"));
  // A fixed border and no border icons.
  SetDialogBorder(Qt::WindowTitleHint);
  setFixedSize(292, 158);
  QFont font = UiFont("MS Sans Serif", 11);
  setFont(font);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  Image1 = new ImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(16, 12, 45, 45);
  Image1->SetPicture(launcherart::ConfirmPicture(45));

  BitBtn1 = new QPushButton(QIcon(glyphs::OkGlyph()), QStringLiteral("Ναι"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(28, 118, 101, 25);
  // The default button, so in a dialog Return answers OK without moving focus.
  BitBtn1->setDefault(true);
  BitBtn1->setAutoDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });

  BitBtn2 = new QPushButton(QIcon(glyphs::CancelGlyph()), QStringLiteral("Όχι"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(156, 118, 101, 25);
  // Not auto-default, so taking focus does not make it the default in place of BitBtn1.
  BitBtn2->setAutoDefault(false);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(72, 16, 217, 81);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont bold = font;
  bold.setBold(true);
  Memo1->setFont(bold);
  QPalette memo = Memo1->palette();
  // The text area takes the window's button colour and has no frame, so the question reads as part
  // of the dialog rather than as an edit box.
  memo.setColor(QPalette::Base, palette().color(QPalette::Button));
  memo.setColor(QPalette::Text, Qt::black);
  Memo1->setPalette(memo);
  Memo1->setPlainText(QStringLiteral("Πρόκειται να απεγκατασταθεί \n"
                                     "το Norvika \n"
                                     "από το \n"
                                     "σκληρό σας δίσκο. \n"
                                     "\n"
                                     "Να συνεχιστεί η διαδικασία;"));
  // Tab runs Yes, No, then the read-only text.
  setTabOrder(BitBtn1, BitBtn2);
  setTabOrder(BitBtn2, Memo1);
  BitBtn1->setFocus();
}
