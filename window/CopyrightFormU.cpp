#include "window/CopyrightFormU.h"

#include <QEvent>
#include <QFile>
#include <QPalette>
#include <QScrollBar>

#include "platform/Cp1253.h"
#include "platform/qt/JpegDecoder.h"
#include "platform/qt/MessageBoxes.h"
#include "platform/qt/ShellExecute.h"
#include "platform/qt/UiLook.h"
#include "resources/VelmoraLogo.h"

TCopyrightForm* CopyrightForm = nullptr;

namespace {

// The fixed client size; the right-aligned labels are placed against ClientWidth with an 8-pixel
// margin.
constexpr int ClientWidth = 255;
constexpr int ClientHeight = 288;

void ShowProblem(const char* utf8) {
  MessageBoxText(cp1253::FromUtf8(utf8), cp1253::FromUtf8("Πρόβλημα"), MsgKind::Warning, mbOk);
}

// Makes a label look like a link: underlined Arial, pure blue (0, 0, 255), pointing-hand cursor.
// The callers right-align it by the width it has once returned.
CaptionLabel* MakeLink(QWidget* parent, const char* name, const char* caption) {
  auto* l = new CaptionLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = UiFont("Arial", 13);
  f.setUnderline(true);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
  l->setPalette(pal);
  l->setCursor(Qt::PointingHandCursor);
  l->SetCaption(caption);
  return l;
}

// The picture is transparent: its white paper lets the box show through.
// A JPEG has no transparency of its own, so near-white is taken for paper.
QImage WithTransparentPaper(const QImage& picture) {
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    // A pixel counts as paper when all three channels are at least 240, so (245, 250, 242) becomes
    // fully transparent and (239, 255, 255) stays; this also clears the off-white noise a JPEG
    // leaves around pure white.
    for (int x = 0; x < out.width(); ++x)
      if (qRed(row[x]) >= 240 && qGreen(row[x]) >= 240 && qBlue(row[x]) >= 240) row[x] = qRgba(0, 0, 0, 0);
  }
  return out;
}

}  // namespace

TCopyrightForm::TCopyrightForm(QWidget* parent) : ModalForm(parent) { MakeControls(); }

// The start-up instance builds no controls now. Only the object name is set here, because
// MakeControls, which also sets it, has not run yet.
TCopyrightForm::TCopyrightForm(StartupInstance, QWidget* parent) : ModalForm(parent) {
  MakeControlsWhenShown();
  setObjectName(QStringLiteral("CopyrightForm"));
}

void TCopyrightForm::MakeControls() {
  setObjectName(QStringLiteral("CopyrightForm"));
  setWindowTitle(QStringLiteral("Norvika"));
  // A single border: the box keeps its size.
  setFixedSize(ClientWidth, ClientHeight);
  SetDialogBorder(Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(UiFont("Arial", 11));

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAttribute(Qt::WA_TranslucentBackground);
  Image1->setGeometry(8, 8, 81, 81);
  // If the built-in JPEG bytes do not decode, Image1 stays empty and the rest of the box is built
  // as usual.
  const QImage logo = DecodeJpeg(VelmoraLogoJpeg, VelmoraLogoJpegSize);
  if (!logo.isNull()) Image1->setPixmap(QPixmap::fromImage(WithTransparentPaper(logo)));

  Label1 = new QLabel(QStringLiteral("Έκδ.: 1.0"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(UiFont("MS Sans Serif", 16, true));
  Label1->adjustSize();
  // adjustSize first gives the label its text width, so its left edge lands at ClientWidth − 8 −
  // width.
  Label1->move(ClientWidth - 8 - Label1->width(), 14);

  SiteLabel = MakeLink(this, "SiteLabel", PublisherSite);
  SiteLabel->move(ClientWidth - 8 - SiteLabel->width(), 44);
  MailLabel = MakeLink(this, "MailLabel", PublisherMail);
  MailLabel->move(ClientWidth - 8 - MailLabel->width(), 66);

  CopyrightRTF = new RichTextControl(this);
  CopyrightRTF->setObjectName(QStringLiteral("CopyrightRTF"));
  CopyrightRTF->setReadOnly(true);
  CopyrightRTF->setFont(UiFont("Arial", 11));
  CopyrightRTF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CopyrightRTF->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CopyrightRTF->setFocusPolicy(Qt::NoFocus);
  {
    QPalette pal = CopyrightRTF->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    CopyrightRTF->setPalette(pal);
  }
  CopyrightRTF->setGeometry(7, 95, 241, 161);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setMinimumWidth(60);
  // Centred: (255 − 113) / 2 = 71 pixels from the left.
  BitBtn1->setGeometry((ClientWidth - 113) / 2, 259, 113, 25);
  BitBtn1->setDefault(true);
  BitBtn1->setAutoDefault(true);
  BitBtn1->setFocus();

  // OK ends the box with mrCancel; the box has nothing to accept.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(SiteLabel, &CaptionLabel::Click, this, &TCopyrightForm::SiteLabelClick);
  connect(MailLabel, &CaptionLabel::Click, this, &TCopyrightForm::MailLabelClick);
}

void TCopyrightForm::changeEvent(QEvent* event) {
  ModalForm::changeEvent(event);
  // Only gaining activation calls FormActivate, so the text is reloaded each time the box comes to
  // the front, not when it loses focus.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// The view scrolls back to the top only after a successful load. Any exception is swallowed, so a
// bad file cannot stop the box from showing.
void TCopyrightForm::FormActivate() {
  try {
    // A missing or unreadable file leaves the text as it was.
    if (CopyrightRTF->LoadFromFile(QFile::decodeName(CopyrightTextFile))) CopyrightRTF->verticalScrollBar()->setValue(0);
  } catch (...) {
  }
}

// If the browser cannot be started, OpenUrl calls the lambda, which ignores its int and shows a
// warning; exceptions are swallowed so none escapes the click.
void TCopyrightForm::SiteLabelClick() {
  try {
    shell::OpenUrl(PublisherSiteUrl, this,
                   [](int) { ShowProblem("Δεν είναι δυνατή η εκκίνηση του προγράμματος περιήγησης στο διαδίκτυο"); });
  } catch (...) {
  }
}

// Same as the site link, with the mail program's warning.
void TCopyrightForm::MailLabelClick() {
  try {
    shell::OpenUrl(PublisherMailUrl, this,
                   [](int) { ShowProblem("Δεν είναι δυνατή η εκκίνηση του προγράμματος διαχείρισης αλληλογραφίας"); });
  } catch (...) {
  }
}
