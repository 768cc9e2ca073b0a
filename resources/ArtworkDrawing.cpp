/*
 * Draws each picture of the window into a premultiplied ARGB image, chosen by the kind and size in
 * a Picture: toolbar and menu glyphs, two waving flags, the title, the decorative line and the
 * small book picture. DrawPicture sends each kind to its drawing function; Artwork.cpp calls it
 * when FindBakedPicture has no copy of that picture. WindowPictures lists the pictures with the
 * sizes they are used at. The glyph helpers Sheet, Arrow and Magnifier outline with whatever pen
 * the painter holds, so DrawGlyph's Ink pen outlines every shape unless a case sets another.
 */
#include "resources/ArtworkDrawing.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace art {
namespace {

// Colours shared by the glyphs, the title and the line, so they match one another.
const QColor Ink(0x20, 0x2c, 0x48);
const QColor Accent(0x1f, 0x5f, 0xb0);
const QColor Gold(0xdb, 0xb3, 0x59);

// A new QImage's pixels are not cleared, so a picture with a transparent background must start
// from one filled here.
QImage Transparent(int w, int h) {
  QImage p(w, h, QImage::Format_ARGB32_Premultiplied);
  p.fill(Qt::transparent);
  return p;
}

// Nine stripes, blue first, each from i*h/9 to (i+1)*h/9: the first starts at 0 and the last ends
// at h, so every row is painted and the image needs no fill. The canton is a square of five
// stripes' height, with a cross whose bar is one stripe wide and never under 1 pixel.
QImage FlatGreek(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  const QColor blue(0x0d, 0x5e, 0xaf);
  QPainter p(&img);
  for (int i = 0; i < 9; ++i) {
    const int y0 = i * h / 9, y1 = (i + 1) * h / 9;
    p.fillRect(0, y0, w, y1 - y0, i % 2 == 0 ? blue : Qt::white);
  }
  const int ch = 5 * h / 9, cw = ch;
  p.fillRect(0, 0, cw, ch, blue);
  const int bar = std::max(1, h / 9);
  p.fillRect(cw / 2 - bar / 2, 0, bar, ch, Qt::white);
  p.fillRect(0, ch / 2 - bar / 2, cw, bar, Qt::white);
  return img;
}

// Layers painted in order, each over the last: white diagonals of width d = h/5, thinner red
// diagonals (d/2.5), a white cross 1.7d wide, then a red cross d wide. For h = 100: d = 20, red
// diagonals 8, white cross 34, red cross 20.
QImage FlatBritish(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  const QColor blue(0x01, 0x21, 0x69), red(0xc8, 0x10, 0x2e);
  img.fill(blue);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double d = h / 5.0;
  p.setPen(QPen(Qt::white, d, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(0, 0), QPointF(w, h));
  p.drawLine(QPointF(w, 0), QPointF(0, h));
  p.setPen(QPen(red, d / 2.5, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(0, 0), QPointF(w, h));
  p.drawLine(QPointF(w, 0), QPointF(0, h));
  p.setPen(Qt::NoPen);
  p.fillRect(QRectF(0, h / 2.0 - d * 0.85, w, d * 1.7), Qt::white);
  p.fillRect(QRectF(w / 2.0 - d * 0.85, 0, d * 1.7, h), Qt::white);
  p.fillRect(QRectF(0, h / 2.0 - d * 0.5, w, d), red);
  p.fillRect(QRectF(w / 2.0 - d * 0.5, 0, d, h), red);
  return img;
}

// Bends a flat flag into a wave: each column moves up or down along a sine
// and is shaded by the slope, like cloth in the wind; a pole on the left.
// Drawn four times larger and scaled down, so stripes stay smooth.
QImage Waving(QImage (*flat)(int, int), int w, int h) {
  // Worked for w = 42, h = 32: W = 168, H = 128, pole = 8, amp = max(4, 128/12 = 10) = 10, fx0 =
  // 12, fw = 152, fh = 100. The flat flag is drawn at fw by fh, leaving room for the pole and for
  // amp rows above and below.
  constexpr int k = 4;
  const int W = w * k, H = h * k;
  const int pole = 2 * k, amp = std::max(k, H / 12);
  const int fx0 = pole + k, fw = W - fx0 - k, fh = H - 2 * amp - 2 * k;
  const QImage img = flat(fw, fh);
  QImage out(W, H, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  for (int x = 0; x < fw; ++x) {
    const double t = static_cast<double>(x) / fw;
    const double phase = t * 2.0 * M_PI * 1.1;
    // The wave runs 1.1 periods across the flag, and its height grows from 35% of amp at the pole
    // to the full amp at the free end, so the cloth barely moves where it is held.
    const int dy = static_cast<int>(std::lround(amp * std::sin(phase) * (0.35 + 0.65 * t)));
    // Slopes facing one way are brightened by up to 18% and the other way darkened; sh clamps each
    // channel at 255. Alpha is set to 255 because both flat flags are opaque.
    const double shade = 1.0 + 0.18 * std::cos(phase);
    for (int y = 0; y < fh; ++y) {
      const int ty = y + amp + k + dy;
      // Row y lands at y + amp + k + dy, with dy within ±amp; the check keeps any rounding from
      // writing outside the image.
      if (ty < 0 || ty >= H) continue;
      const QRgb c = img.pixel(x, y);
      auto sh = [shade](int v) { return std::min(255, static_cast<int>(v * shade)); };
      out.setPixel(fx0 + x, ty, qRgba(sh(qRed(c)), sh(qGreen(c)), sh(qBlue(c)), 255));
    }
  }
  {
    // The painter lives only in this block, so its drawing is finished before out is scaled below.
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wood(0, 0, pole, 0);
    wood.setColorAt(0, QColor(0xa0, 0x78, 0x40));
    wood.setColorAt(1, QColor(0x5a, 0x40, 0x20));
    p.fillRect(0, k, pole, H - k, wood);
    p.setBrush(QColor(0xe0, 0xc0, 0x50));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(-k * 0.5, 0, pole + k, pole));
  }
  // Smooth scaling down from four times the size averages the hard edges between columns and
  // stripes.
  return out.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A page with its top-right corner folded down: fold is width/3.5 (about 4.6 for a 16-pixel
// sheet). The fold's two edges are drawn over the outline, and text lines every 3 pixels start
// below the fold, 2.5 pixels in from each side.
void Sheet(QPainter& p, const QRectF& r, const QColor& fill) {
  QPainterPath path;
  const double fold = r.width() / 3.5;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setBrush(fill);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
  for (double y = r.top() + fold + 3; y < r.bottom() - 2; y += 3)
    p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

// The head takes half the width and the full height; the shaft is 45% of the height, centred. The
// fill lightens from c at the bottom to 150% at the top.
void Arrow(QPainter& p, const QRectF& r, bool left, const QColor& c) {
  QPainterPath a;
  const double cy = r.center().y(), hh = r.height() / 2;
  if (left) {
    a.moveTo(r.left(), cy);
    a.lineTo(r.left() + r.width() * 0.5, cy - hh);
    a.lineTo(r.left() + r.width() * 0.5, cy - hh * 0.45);
    a.lineTo(r.right(), cy - hh * 0.45);
    a.lineTo(r.right(), cy + hh * 0.45);
    a.lineTo(r.left() + r.width() * 0.5, cy + hh * 0.45);
    a.lineTo(r.left() + r.width() * 0.5, cy + hh);
  } else {
    a.moveTo(r.right(), cy);
    a.lineTo(r.right() - r.width() * 0.5, cy - hh);
    a.lineTo(r.right() - r.width() * 0.5, cy - hh * 0.45);
    a.lineTo(r.left(), cy - hh * 0.45);
    a.lineTo(r.left(), cy + hh * 0.45);
    a.lineTo(r.right() - r.width() * 0.5, cy + hh * 0.45);
    a.lineTo(r.right() - r.width() * 0.5, cy + hh);
  }
  a.closeSubpath();
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, c.lighter(150));
  g.setColorAt(1, c);
  p.setBrush(g);
  p.drawPath(a);
}

// A half-transparent lens with a handle leaving it down and to the right, from 0.75 to 1.8 radii
// along each axis. The caller's pen is put back afterwards; the brush stays the lens colour.
void Magnifier(QPainter& p, const QPointF& c, double rad) {
  p.setBrush(QColor(0xd8, 0xec, 0xff, 200));
  p.drawEllipse(c, rad, rad);
  QPen old = p.pen();
  p.setPen(QPen(QColor(0x6a, 0x4a, 0x20), rad * 0.55, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(rad * 0.75, rad * 0.75), c + QPointF(rad * 1.8, rad * 1.8));
  p.setPen(old);
}

QImage DrawGlyph(Glyph g, int w, int h) {
  QImage pm = Transparent(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Ink, 1.0));
  // Inset by 1.5 so a 1-pixel outline drawn on the edge stays wholly inside the image.
  const QRectF r(1.5, 1.5, w - 3.0, h - 3.0);
  switch (g) {
    case Glyph::Prev: Arrow(p, r.adjusted(1, 3, -1, -3), true, QColor(0x2a, 0x8a, 0x3a)); break;
    case Glyph::Next: Arrow(p, r.adjusted(1, 3, -1, -3), false, QColor(0x2a, 0x8a, 0x3a)); break;
    case Glyph::PrevMenu:
    // Both menu pictures are the same small downward triangle, 6 by 3.5 pixels, centred; they are
    // listed at 9 by 9.
    case Glyph::NextMenu: {
      QPainterPath t;
      const double cx = w / 2.0, cy = h / 2.0;
      t.moveTo(cx - 3, cy - 1.5);
      t.lineTo(cx + 3, cy - 1.5);
      t.lineTo(cx, cy + 2);
      t.closeSubpath();
      p.setBrush(Ink);
      p.drawPath(t);
      break;
    }
    case Glyph::Copy:
      // Two sheets, the second shifted right and down so it overlaps the first's lower right.
      Sheet(p, QRectF(r.left(), r.top(), r.width() * 0.62, r.height() * 0.72), Qt::white);
      Sheet(p, QRectF(r.left() + r.width() * 0.36, r.top() + r.height() * 0.27, r.width() * 0.62, r.height() * 0.72),
            QColor(0xf4, 0xf8, 0xff));
      break;
    case Glyph::Paste: {
      p.setBrush(QColor(0xb8, 0x86, 0x4b));
      p.drawRoundedRect(QRectF(r.left() + 1, r.top() + 2, r.width() * 0.66, r.height() - 3), 2, 2);
      p.setBrush(QColor(0x90, 0x90, 0x98));
      p.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.3, 4), 1, 1);
      Sheet(p, QRectF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.3, r.width() * 0.58, r.height() * 0.68),
            Qt::white);
      break;
    }
    case Glyph::Print: {
      Sheet(p, QRectF(r.left() + r.width() * 0.22, r.top(), r.width() * 0.56, r.height() * 0.45), Qt::white);
      QLinearGradient body(0, r.top() + r.height() * 0.35, 0, r.bottom());
      body.setColorAt(0, QColor(0xc8, 0xcc, 0xd4));
      body.setColorAt(1, QColor(0x70, 0x76, 0x84));
      p.setBrush(body);
      p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.38, r.width(), r.height() * 0.42), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.7, r.width() * 0.6, r.height() * 0.3));
      p.setBrush(QColor(0x3c, 0xc0, 0x50));
      p.drawEllipse(QPointF(r.right() - 4, r.top() + r.height() * 0.5), 1.5, 1.5);
      break;
    }
    case Glyph::Search: {
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPixelSize(static_cast<int>(h * 0.42));
      f.setBold(true);
      p.setFont(f);
      p.setPen(Accent);
      p.drawText(QRectF(r.left(), r.top(), r.width(), r.height() * 0.55), Qt::AlignLeft | Qt::AlignTop,
                 QStringLiteral("Aα"));
      p.setPen(QPen(Ink, 1.0));
      Magnifier(p, QPointF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.6), r.height() * 0.2);
      break;
    }
    case Glyph::DescrSearch:
      Sheet(p, QRectF(r.left(), r.top(), r.width() * 0.7, r.height()), Qt::white);
      Magnifier(p, QPointF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.45), r.height() * 0.22);
      break;
    case Glyph::AutoTranslate:
    case Glyph::CancelAutoTranslate: {
      QPainterPath bolt;
      bolt.moveTo(r.left() + r.width() * 0.6, r.top());
      bolt.lineTo(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55);
      bolt.lineTo(r.left() + r.width() * 0.48, r.top() + r.height() * 0.55);
      bolt.lineTo(r.left() + r.width() * 0.35, r.bottom());
      bolt.lineTo(r.left() + r.width() * 0.82, r.top() + r.height() * 0.4);
      bolt.lineTo(r.left() + r.width() * 0.54, r.top() + r.height() * 0.4);
      bolt.closeSubpath();
      p.setBrush(QColor(0xf2, 0xc0, 0x20));
      p.drawPath(bolt);
      // The cancel picture is the same bolt crossed out by a red diagonal stroke.
      if (g == Glyph::CancelAutoTranslate) {
        p.setPen(QPen(QColor(0xc0, 0x10, 0x10), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
      }
      break;
    }
    case Glyph::CustomEntries:
    case Glyph::ModifyEntry: {
      Sheet(p, QRectF(r.left(), r.top(), r.width() * 0.72, r.height()), Qt::white);
      // The pencil is drawn in a frame turned 45° about a point low on the right of the sheet;
      // save and restore keep that turn from reaching later drawing. Its body runs from -len/2 to
      // 0.3 len, where the tip begins, reaching 0.5 len.
      p.save();
      p.translate(r.left() + r.width() * 0.62, r.top() + r.height() * 0.62);
      p.rotate(45);
      const double len = r.height() * 0.7, th = std::max(2.5, r.width() * 0.12);
      p.setBrush(QColor(0xf0, 0xa8, 0x30));
      p.drawRect(QRectF(-len / 2, -th / 2, len * 0.8, th));
      p.setBrush(QColor(0xf0, 0xd8, 0xb0));
      QPainterPath tip;
      tip.moveTo(len * 0.3, -th / 2);
      tip.lineTo(len * 0.5, 0);
      tip.lineTo(len * 0.3, th / 2);
      tip.closeSubpath();
      p.drawPath(tip);
      p.restore();
      break;
    }
    case Glyph::ShowCustom:
      Sheet(p, r.adjusted(1, 0, -2, 0), Qt::white);
      p.setBrush(Accent);
      p.drawEllipse(QPointF(r.left() + 4, r.top() + r.height() * 0.45), 1.3, 1.3);
      p.drawEllipse(QPointF(r.left() + 4, r.top() + r.height() * 0.7), 1.3, 1.3);
      break;
    case Glyph::InsertEntry: {
      Sheet(p, r.adjusted(0, 0, -3, 0), Qt::white);
      p.setPen(QPen(QColor(0x20, 0x90, 0x30), 2.2));
      const QPointF c(r.right() - 4, r.bottom() - 4);
      p.drawLine(c - QPointF(3, 0), c + QPointF(3, 0));
      p.drawLine(c - QPointF(0, 3), c + QPointF(0, 3));
      break;
    }
    case Glyph::DeleteEntry: {
      Sheet(p, r.adjusted(0, 0, -3, 0), Qt::white);
      p.setPen(QPen(QColor(0xc0, 0x10, 0x10), 2.2));
      const QPointF c(r.right() - 4, r.bottom() - 4);
      // The two strokes form an X: the second runs from (c.x + 3, c.y - 3) to (c.x - 3, c.y + 3).
      p.drawLine(c - QPointF(3, 3), c + QPointF(3, 3));
      p.drawLine(c - QPointF(-3, 3), c + QPointF(-3, 3));
      break;
    }
    // A table of four rows and three columns with a shaded header row.
    case Glyph::Pinakes: {
      const QRectF t = r.adjusted(1, 3, -1, -3);
      p.setBrush(Qt::white);
      p.drawRect(t);
      p.setBrush(QColor(0x9c, 0xc4, 0xee));
      p.drawRect(QRectF(t.left(), t.top(), t.width(), t.height() / 4));
      for (int i = 1; i < 4; ++i) p.drawLine(QPointF(t.left(), t.top() + t.height() * i / 4), QPointF(t.right(), t.top() + t.height() * i / 4));
      for (int i = 1; i < 3; ++i) p.drawLine(QPointF(t.left() + t.width() * i / 3, t.top()), QPointF(t.left() + t.width() * i / 3, t.bottom()));
      break;
    }
    case Glyph::Help: {
      // A circle as wide as the smaller side allows, less 2, with the question mark at 72% of that
      // diameter.
      const double d = std::min(r.width(), r.height()) - 2;
      const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
      QLinearGradient gr(c.topLeft(), c.bottomLeft());
      gr.setColorAt(0, Accent.lighter(160));
      gr.setColorAt(1, Accent);
      p.setBrush(gr);
      p.drawEllipse(c);
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPixelSize(static_cast<int>(d * 0.72));
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(c, Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case Glyph::Pin: {
      p.setBrush(QColor(0xd0, 0x30, 0x30));
      p.drawEllipse(QPointF(w * 0.38, h * 0.4), h * 0.24, h * 0.24);
      p.setPen(QPen(QColor(0x60, 0x60, 0x68), 1.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(w * 0.45, h * 0.52), QPointF(w * 0.72, h * 0.88));
      break;
    }
    case Glyph::Exit: {
      // A door on the left, its knob near its right edge, and a red arrow pointing out of it to
      // the right.
      const QRectF door(r.left() + r.width() * 0.1, r.top(), r.width() * 0.5, r.height());
      p.setBrush(QColor(0x8a, 0x5a, 0x2a));
      p.drawRect(door);
      p.setBrush(QColor(0xf0, 0xd0, 0x60));
      p.drawEllipse(QPointF(door.right() - 3, door.center().y()), 1.3, 1.3);
      Arrow(p, QRectF(r.left() + r.width() * 0.45, r.center().y() - r.height() * 0.22, r.width() * 0.55, r.height() * 0.44),
            false, QColor(0xc0, 0x20, 0x20));
      break;
    }
  }
  return pm;
}

QImage DrawTitle(int w, int h) {
  QImage pm = Transparent(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A ship's wheel on the left, the name beside it, a line of waves under it.
  const QPointF c(h * 0.5, h * 0.5);
  // Spokes run from 0.25 to 1.3 radii, so they stand out past the rim as handles. For h = 60 the
  // centre is at 30 and rad is 21.6, so the spokes reach 28.08 from it, which stays inside the
  // 60-pixel height.
  const double rad = h * 0.36;
  p.setPen(QPen(Gold, 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, rad, rad);
  p.setPen(QPen(Gold, 2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(c + QPointF(std::cos(a) * rad * 0.25, std::sin(a) * rad * 0.25),
               c + QPointF(std::cos(a) * rad * 1.3, std::sin(a) * rad * 1.3));
  }
  p.setBrush(Gold);
  p.drawEllipse(c, rad * 0.22, rad * 0.22);

  QFont f(QStringLiteral("Liberation Serif"));
  f.setPixelSize(static_cast<int>(h * 0.62));
  f.setBold(true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(f);
  // The name starts at 1.05h, just right of the wheel; a translucent black copy offset by (2, 2)
  // is drawn first, as a shadow under the gold text.
  const QRectF textBox(h * 1.05, 0, w - h * 1.1, h * 0.8);
  p.setPen(QColor(0, 0, 0, 110));
  p.drawText(textBox.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Norvika"));
  QLinearGradient gold(0, 0, 0, h * 0.8);
  gold.setColorAt(0, QColor(0xff, 0xe8, 0xa0));
  gold.setColorAt(1, Gold.darker(120));
  p.setPen(QPen(QBrush(gold), 1));
  p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Norvika"));

  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(static_cast<int>(h * 0.17));
  p.setFont(small);
  p.setPen(QColor(0xf0, 0xe0, 0xc0));
  // The subtitle sits in the right half of the text box, in its top 30% of the height.
  p.drawText(QRectF(textBox.left() + textBox.width() * 0.5, h * 0.05, textBox.width() * 0.5, h * 0.3),
             Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Ναυτιλιακό Λεξικό"));

  QPainterPath wave;
  wave.moveTo(h * 1.05, h * 0.86);
  // A wave along the bottom from the name's left edge to 4 pixels from the right, sampled every 2
  // pixels, 2.5 pixels up and down around 0.86h.
  for (double x = h * 1.05; x < w - 4; x += 2)
    wave.lineTo(x, h * 0.86 + std::sin((x - h) / 9.0) * 2.5);
  p.setPen(QPen(QColor(0x9c, 0xc8, 0xf0), 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
  return pm;
}

QImage DrawLine(int w, int h) {
  // No transparent fill is needed here: the gradient covers every pixel.
  QImage pm(w, h, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&pm);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, Gold.lighter(130));
  g.setColorAt(0.5, Gold);
  g.setColorAt(1, Gold.darker(170));
  p.fillRect(0, 0, w, h, g);
  return pm;
}

QImage DrawVelmora(int w, int h) {
  QImage pm = Transparent(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // An open book.
  p.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1));
  p.setBrush(QColor(0xf4, 0xf0, 0xe4));
  QPainterPath left, right;
  // Two pages meeting at the spine in the middle, each curving up to its outer edge, with three
  // text lines drawn on each.
  left.moveTo(w / 2.0, h * 0.25);
  left.quadTo(w * 0.25, h * 0.1, 1, h * 0.22);
  left.lineTo(1, h - 2);
  left.quadTo(w * 0.25, h * 0.8, w / 2.0, h - 1);
  left.closeSubpath();
  right.moveTo(w / 2.0, h * 0.25);
  right.quadTo(w * 0.75, h * 0.1, w - 1, h * 0.22);
  right.lineTo(w - 1, h - 2);
  right.quadTo(w * 0.75, h * 0.8, w / 2.0, h - 1);
  right.closeSubpath();
  p.drawPath(left);
  p.drawPath(right);
  p.setPen(QPen(QColor(0x80, 0x80, 0x90), 0.8));
  for (int i = 0; i < 3; ++i) {
    const double y = h * (0.42 + i * 0.15);
    p.drawLine(QPointF(3, y), QPointF(w / 2.0 - 2, y + 1));
    p.drawLine(QPointF(w / 2.0 + 2, y + 1), QPointF(w - 3, y));
  }
  return pm;
}

}  // namespace

// The glyph field is read only for Kind::Glyph. The final return gives a null image, reached only
// by a kind outside the enumerators.
QImage DrawPicture(const Picture& p) {
  switch (p.kind) {
    case Picture::Kind::Glyph: return DrawGlyph(p.glyph, p.w, p.h);
    case Picture::Kind::GreekFlag: return Waving(FlatGreek, p.w, p.h);
    case Picture::Kind::BritishFlag: return Waving(FlatBritish, p.w, p.h);
    case Picture::Kind::Title: return DrawTitle(p.w, p.h);
    case Picture::Kind::Line: return DrawLine(p.w, p.h);
    case Picture::Kind::Velmora: return DrawVelmora(p.w, p.h);
  }
  return {};
}

// Built once on the first call and kept. Glyphs default to 26 by 26; the other kinds fill the
// glyph field with Glyph::Prev, which DrawPicture ignores for them. One kind may appear at several
// sizes, as the British flag does at 43 by 33 and 42 by 32.
const std::vector<Picture>& WindowPictures() {
  using K = Picture::Kind;
  auto glyph = [](Glyph g, int w = 26, int h = 26) { return Picture{K::Glyph, g, w, h}; };
  static const std::vector<Picture> pictures{
      {K::BritishFlag, Glyph::Prev, 43, 33},   {K::GreekFlag, Glyph::Prev, 42, 32},
      {K::BritishFlag, Glyph::Prev, 42, 32},   glyph(Glyph::Prev),
      glyph(Glyph::PrevMenu, 9, 9),            glyph(Glyph::Next),
      glyph(Glyph::NextMenu, 9, 9),            glyph(Glyph::Copy),
      glyph(Glyph::Paste),                     glyph(Glyph::Print),
      glyph(Glyph::Search),                    glyph(Glyph::DescrSearch),
      glyph(Glyph::AutoTranslate),             glyph(Glyph::CancelAutoTranslate),
      glyph(Glyph::CustomEntries, 30, 28),     glyph(Glyph::Pinakes, 28, 28),
      glyph(Glyph::Help),                      glyph(Glyph::Pin, 16, 16),
      glyph(Glyph::Exit, 30, 28),              glyph(Glyph::ShowCustom, 16, 16),
      glyph(Glyph::InsertEntry, 16, 16),       glyph(Glyph::ModifyEntry, 16, 16),
      glyph(Glyph::DeleteEntry, 16, 16),       {K::Line, Glyph::Prev, 642, 4},
      {K::Line, Glyph::Prev, 382, 4},          {K::Title, Glyph::Prev, 347, 60},
      {K::Velmora, Glyph::Prev, 21, 18},
      // The pictures of the full-text search's message and of the criteria
      // dialog, whose forms are made at start-up too.
      glyph(Glyph::DescrSearch, 45, 45),       glyph(Glyph::Search, 45, 37),
  };
  return pictures;
}

}  // namespace art
