/*
 * Keeps its own pixmap and paints it in paintEvent, stretched to the control or unscaled, and not
 * through QLabel's pixmap; with auto size on it takes the picture's size.
 */
#include "platform/qt/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget* parent) : QLabel(parent) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
}

void ImageControl::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  if (autoSize_ && !picture_.isNull()) resize(picture_.size());
  update();
}

void ImageControl::SetStretch(bool on) {
  stretch_ = on;
  update();
}

void ImageControl::SetAutoSize(bool on) {
  autoSize_ = on;
  if (autoSize_ && !picture_.isNull()) resize(picture_.size());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A click counts only when the left button is released over the control, so a release outside it
  // calls nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click(this);
}

void ImageControl::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter p(this);
  if (stretch_) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), picture_);
  } else {
    p.drawPixmap(0, 0, picture_);
  }
}
