/*
 * Draws the folder dialog's two pictures in code onto transparent pixmaps of the requested size.
 * Each function paints on a fixed grid of units (29 by 22, or 41 by 41) that one scale call maps
 * onto the pixmap, so the shapes stretch with the size and the default sizes draw one pixel per
 * unit.
 */
#include "setup/FolderDialogPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace folderart {
namespace {
// A new QPixmap's contents are undefined, so it is filled transparent before anything is painted
// on it.
QPixmap Blank(int w, int h) {
  QPixmap p(w, h);
  p.fill(Qt::transparent);
  return p;
}
}  // namespace

QPixmap Notebook(int w, int h) {
  QPixmap pm = Blank(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // At 29 by 22 the scale is 1, and at 58 by 44 each unit is two pixels; unequal ratios distort
  // the picture.
  p.scale(w / 29.0, h / 22.0);
  // The open notebook: two pages with ruled lines.
  p.setPen(QPen(QColor(40, 40, 90), 1));
  p.setBrush(QColor(250, 250, 236));
  p.drawRect(QRectF(1.5, 3.5, 10, 16));
  p.drawRect(QRectF(11.5, 3.5, 10, 16));
  p.setPen(QPen(QColor(120, 150, 210), 0.8));
  for (double y = 7; y < 19; y += 3) {
    p.drawLine(QPointF(3, y), QPointF(10, y));
    p.drawLine(QPointF(13, y), QPointF(20, y));
  }
  // The pen, slanting across the right page.
  p.translate(22, 6);
  // The rotation turns about the translated origin, so the barrel and tip below are drawn around
  // the point (22, 6).
  p.rotate(40);
  p.setPen(QPen(QColor(30, 30, 30), 0.8));
  p.setBrush(QColor(180, 30, 30));
  p.drawRect(QRectF(-1.5, -5, 3, 13));
  p.setBrush(QColor(220, 190, 80));
  QPainterPath tip;
  tip.moveTo(-1.5, 8);
  tip.lineTo(1.5, 8);
  tip.lineTo(0, 11);
  tip.closeSubpath();
  p.drawPath(tip);
  return pm;
}

QPixmap ComputerWithBox(int w, int h) {
  QPixmap pm = Blank(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(w / 41.0, h / 41.0);
  // The monitor with its screen and stand.
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(205, 205, 200));
  p.drawRoundedRect(QRectF(1.5, 2.5, 26, 20), 2, 2);
  p.setBrush(QColor(20, 70, 150));
  p.drawRect(QRectF(4.5, 5.5, 20, 14));
  p.setBrush(QColor(205, 205, 200));
  p.drawRect(QRectF(11.5, 22.5, 6, 4));
  p.drawRect(QRectF(6.5, 26.5, 16, 3));
  // The keyboard.
  p.drawRect(QRectF(2.5, 32.5, 24, 5));
  // The software box, standing on the right.
  p.setBrush(QColor(230, 160, 40));
  p.drawRect(QRectF(28.5, 14.5, 10, 23));
  p.setBrush(QColor(250, 210, 110));
  QPainterPath top;
  top.moveTo(28.5, 14.5);
  top.lineTo(31.5, 11.5);
  top.lineTo(40, 11.5);
  top.lineTo(38.5, 14.5);
  top.closeSubpath();
  p.drawPath(top);
  p.setPen(QPen(QColor(150, 30, 30), 1.2));
  p.drawLine(QPointF(30.5, 20), QPointF(36.5, 20));
  p.drawLine(QPointF(30.5, 24), QPointF(35, 24));
  return pm;
}


}  // namespace folderart
