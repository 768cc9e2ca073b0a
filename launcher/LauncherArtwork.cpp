/*
 * Draws the launcher's pictures at run time with QPainter and loads its background from a Qt
 * resource. Drawn gives each glyph a transparent, antialiased canvas, and the shared colours keep
 * the banner, the line and the glyphs alike. Background registers the library's resources before
 * opening the embedded JPEG, then hands its bytes to DecodeJpeg.
 */
#include "launcher/LauncherArtwork.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/qt/JpegDecoder.h"
#include "platform/qt/UiLook.h"

// The resources of a static library are registered by hand.
static void InitLauncherResources() { Q_INIT_RESOURCE(Quorbel); }

namespace launcherart {
namespace {
// Shared by the banner, the gradient line, the close glyph and the confirmation picture.
const QColor Navy(0x10, 0x20, 0x60);
const QColor Gold(0xdb, 0xb3, 0x59);
const QColor Sea(0x28, 0x46, 0x96);

// A transparent w x h picture, drawn by `draw` with an antialiasing painter.
template <typename Draw>
QPixmap Drawn(int w, int h, Draw draw) {
  QPixmap pm(w, h);
  // A new QPixmap's pixels are undefined; filling with transparent leaves undrawn corners
  // see-through.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  draw(p);
  // Ended before returning, so the painter no longer holds the pixmap.
  p.end();
  return pm;
}

// An anchor scaled by r about c: a ring of radius 0.15r at 0.75r above, a shank from 0.6r above to
// 0.8r below, a stock 0.9r wide, and a crown arc.
void Anchor(QPainter& p, QPointF c, double r, const QColor& col, double width) {
  p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(c.x(), c.y() - r * 0.75), r * 0.15, r * 0.15);
  p.drawLine(QPointF(c.x(), c.y() - r * 0.6), QPointF(c.x(), c.y() + r * 0.8));
  p.drawLine(QPointF(c.x() - r * 0.45, c.y() - r * 0.35), QPointF(c.x() + r * 0.45, c.y() - r * 0.35));
  // Qt angles are in sixteenths of a degree, so this is 140 degrees starting at 200: the lower
  // curve of the crown.
  p.drawArc(QRectF(c.x() - r * 0.7, c.y() + r * 0.1 - r * 0.7, r * 1.4, r * 1.4), 200 * 16, 140 * 16);
}
}  // namespace

QPixmap Banner(int w, int h) {
  return Drawn(w, h, [&](QPainter& p) {
    // The anchor fills the left h × h square; for h = 57 its r is about 23.9 and the text starts
    // at x 57.
    Anchor(p, QPointF(h / 2.0, h / 2.0), h * 0.42, Navy, 3);
    QFont big = UiFont("Arial", 26, true);
    p.setFont(big);
    p.setPen(Navy);
    const QString word = QStringLiteral("ΕΚΔΟΣΕΙΣ");
    // The title takes the top 62 percent of the height and the subtitle the rest: for h = 57,
    // about 35 and 22 pixels.
    p.drawText(QRectF(h, 2, w - h, h * 0.62), Qt::AlignLeft | Qt::AlignVCenter, word + QStringLiteral(" Velmora"));
    QFont small = UiFont("Arial", 12, false);
    small.setItalic(true);
    p.setFont(small);
    p.setPen(Sea);
    p.drawText(QRectF(h + 2, h * 0.62, w - h, h * 0.38), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Ναυτικά βιβλία και λεξικά"));
  });
}

QPixmap Line(int w, int h) {
  // No transparent fill here: fillRect covers every pixel with the gradient.
  QPixmap pm(w, h);
  QPainter p(&pm);
  QLinearGradient g(0, 0, w, 0);
  g.setColorAt(0, Navy);
  g.setColorAt(0.6, Gold);
  g.setColorAt(1, Gold.lighter(140));
  p.fillRect(0, 0, w, h, g);
  return pm;
}

QPixmap UninstallIcon(int s) {
  return Drawn(s, s, [&](QPainter& p) {
    // A disk with a red cross over it.
    p.setPen(QPen(QColor(0x50, 0x50, 0x60), 1));
    p.setBrush(QColor(0xd8, 0xdc, 0xe4));
    // The disk body; the cross is drawn over it afterwards so it stays on top.
    p.drawRoundedRect(QRectF(1.5, 4.5, s - 3, s - 8), 2, 2);
    p.setBrush(QColor(0x40, 0xa0, 0x40));
    p.drawEllipse(QPointF(s - 5.0, s - 6.0), 1.3, 1.3);
    p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 2), QPointF(s - 4, s - 8));
    p.drawLine(QPointF(s - 4, 2), QPointF(4, s - 8));
  });
}

QPixmap CloseGlyph(int s) {
  return Drawn(s, s, [&](QPainter& p) {
    // An open door.
    p.setPen(QPen(QColor(0x40, 0x30, 0x20), 1));
    p.setBrush(QColor(0xf0, 0xe8, 0xd8));
    p.drawRect(QRectF(3.5, 1.5, s - 7, s - 3));
    QPainterPath door;
    door.moveTo(3.5, 1.5);
    // The door panel runs from the frame's left edge to 62 percent of the width.
    door.lineTo(s * 0.62, 3.5);
    door.lineTo(s * 0.62, s - 0.5);
    door.lineTo(3.5, s - 1.5);
    door.closeSubpath();
    p.setBrush(QColor(0x9a, 0x60, 0x30));
    p.drawPath(door);
    p.setBrush(Gold);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(s * 0.52, s / 2.0), 1.0, 1.0);
  });
}

QPixmap ConfirmPicture(int s) {
  return Drawn(s, s, [&](QPainter& p) {
    // A computer with the dictionary's book leaving it.
    p.setPen(QPen(QColor(0x40, 0x40, 0x50), 1.2));
    p.setBrush(QColor(0xe0, 0xe0, 0xe6));
    p.drawRoundedRect(QRectF(3, 6, s - 14, s * 0.5), 2, 2);
    p.setBrush(QColor(0x30, 0x60, 0xa0));
    p.drawRect(QRectF(6, 9, s - 20, s * 0.5 - 6));
    p.setBrush(QColor(0xc8, 0xc8, 0xd0));
    p.drawRect(QRectF(s * 0.25, s * 0.5 + 6, s * 0.25, 4));
    p.drawRect(QRectF(s * 0.12, s * 0.5 + 10, s * 0.5, 4));
    p.setBrush(Navy);
    p.setPen(QPen(Gold, 1));
    // The book sits in the lower right corner, with a red stroke drawn across it last.
    p.drawRect(QRectF(s - 16, s - 22, 13, 17));
    p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s - 18, s - 24), QPointF(s - 1, s - 3));
  });
}

QImage Background() {
  // Registered before the resource path is opened; without it the open fails and the result is a
  // null image.
  InitLauncherResources();
  QFile f(QStringLiteral(":/launcher/Background.jpg"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = f.readAll();
  return DecodeJpeg(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()));
}

}  // namespace launcherart
