/*
 * Draws the dialog buttons' tick and cross with an antialiased QPainter onto transparent pixmaps,
 * placing every point as a fraction of width and height so the shapes scale with the size asked
 * for.
 */
#include "resources/DialogGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace art {

namespace {
QPixmap Blank(int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  return pm;
}
}  // namespace

QPixmap OkTick(int w, int h) {
  QPixmap pm = Blank(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath tick;
  tick.moveTo(w * 0.15, h * 0.55);
  tick.lineTo(w * 0.40, h * 0.80);
  tick.lineTo(w * 0.88, h * 0.20);
  // The pen is a sixth of the width, so 16 pixels give about 2.7, and round joins soften the
  // tick's corner.
  p.setPen(QPen(QColor(0x00, 0x80, 0x00), w / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tick);
  return pm;
}

QPixmap CancelCross(int w, int h) {
  QPixmap pm = Blank(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xC0, 0x00, 0x00), w / 7.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(w * 0.22, h * 0.22), QPointF(w * 0.78, h * 0.78));
  p.drawLine(QPointF(w * 0.78, h * 0.22), QPointF(w * 0.22, h * 0.78));
  return pm;
}

}  // namespace art
