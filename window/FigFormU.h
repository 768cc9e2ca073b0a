#pragma once
// The figure viewer: a borderless window that fits itself to its picture,
// framed by two pixels, and closes at any click. The instance made at
// start-up is never shown: the figure command makes one each time.
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <string>

#include "platform/qt/ModalForm.h"

class TFigForm : public ModalForm {
  Q_OBJECT
 public:
  explicit TFigForm(QWidget* parent = nullptr);

  // The picture to show (a path in the file system's bytes), set before the form shows.
  std::string FigFileName;

  QFrame* FigPanel;
  QLabel* FigImage;

  void FormShow();
  void FormClick();
  void FigImageClick();
  void FigPanelClick();

  // The picture of a figure file, read as a Windows bitmap; a null pixmap
  // when the file is missing, no regular file, cut off or no readable bitmap.
  static QPixmap LoadFigure(const std::string& fileName);

 protected:
  void Opening() override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TFigForm* FigForm;
