/*
 * Paints each glyph with thick antialiased strokes on a transparent square pixmap. Coordinates are
 * fractions of the size, so any size scales alike.
 */
#include "platform/qt/ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace glyphs {
namespace {

QPixmap Canvas(int size) {
  QPixmap p(size, size);
  p.fill(Qt::transparent);
  return p;
}

}  // namespace

QPixmap OkGlyph(int size) {
  QPixmap pm = Canvas(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The stroke is a sixth of the size, so a 16-pixel glyph gets about 2.7 pixels.
  QPen pen(QColor(0x1a, 0x8a, 0x2e), size / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  QPainterPath tick;
  tick.moveTo(size * 0.18, size * 0.55);
  tick.lineTo(size * 0.42, size * 0.78);
  tick.lineTo(size * 0.84, size * 0.24);
  p.drawPath(tick);
  return pm;
}

QPixmap CancelGlyph(int size) {
  QPixmap pm = Canvas(size);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xc0, 0x1c, 0x1c), size / 6.0, Qt::SolidLine, Qt::RoundCap));
  // At size 16 the cross runs from 3.52 to 12.48 on both axes.
  const double a = size * 0.22, b = size * 0.78;
  p.drawLine(QPointF(a, a), QPointF(b, b));
  p.drawLine(QPointF(b, a), QPointF(a, b));
  return pm;
}

}  // namespace glyphs
