/*
 * Shows a figure in a borderless modal window. Opening loads the picture named by FigFileName and
 * sizes the label, the framing panel and the window to it, then centres the window on the main
 * window. A mouse release anywhere ends the modal loop with mrCancel: on the form it arrives
 * through mouseReleaseEvent, on the panel or picture through the event filter.
 */
#include "window/FigFormU.h"

#include <QMouseEvent>

#include "platform/qt/PictureFile.h"
#include "window/MainLexU.h"

TFigForm* FigForm = nullptr;

TFigForm::TFigForm(QWidget* parent) : ModalForm(parent) {
  setObjectName(QStringLiteral("FigForm"));
  setWindowTitle(QStringLiteral("Norvika"));
  SetDialogBorder(Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));  // the colour of button faces
    setPalette(pal);
  }
  resize(688, 446);

  // A raised one-pixel bevel around a black one-pixel border: the picture
  // sits two pixels in.
  FigPanel = new QFrame(this);
  FigPanel->setObjectName(QStringLiteral("FigPanel"));
  FigPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  FigPanel->setLineWidth(1);
  FigPanel->setAutoFillBackground(true);
  {
    QPalette pal = FigPanel->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    FigPanel->setPalette(pal);
  }
  // The panel starts one pixel above the client area, so its top bevel line is hidden.
  FigPanel->setGeometry(0, -1, 280, 64);

  FigImage = new QLabel(FigPanel);
  FigImage->setObjectName(QStringLiteral("FigImage"));
  FigImage->setGeometry(2, 2, 276, 57);

  FigPanel->installEventFilter(this);
  FigImage->installEventFilter(this);
}

QPixmap TFigForm::LoadFigure(const std::string& fileName) {
  // A null image gives a null pixmap, which FormShow takes as "keep the design size".
  const QImage image = ReadPictureFile(fileName, "bmp");
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

void TFigForm::FormShow() {
  const QPixmap picture = LoadFigure(FigFileName);
  if (picture.isNull()) return;  // the design size stays
  FigImage->setPixmap(picture);
  FigImage->resize(picture.size());
  // The +4 is two pixels of frame on each side, so a 276×57 picture gives a 280×61 panel and
  // window.
  FigPanel->resize(FigImage->width() + 4, FigImage->height() + 4);
  resize(FigPanel->width(), FigPanel->height());
}

// FormShow must run before CentreOn, because centring uses the size FormShow has just set.
void TFigForm::Opening() {
  FormShow();
  // Centred on the main window at the new size.
  CentreOn(MainLex);
}

void TFigForm::FormClick() { SetModalResult(mrCancel); }
void TFigForm::FigImageClick() { SetModalResult(mrCancel); }
void TFigForm::FigPanelClick() { SetModalResult(mrCancel); }

void TFigForm::mouseReleaseEvent(QMouseEvent* event) {
  ModalForm::mouseReleaseEvent(event);
  FormClick();
}

bool TFigForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == FigImage) FigImageClick();
    else if (watched == FigPanel) FigPanelClick();
    // A release on the picture or the panel is consumed here and not passed on; other watched
    // objects and events go to ModalForm.
    return watched == FigImage || watched == FigPanel;
  }
  return ModalForm::eventFilter(watched, event);
}
