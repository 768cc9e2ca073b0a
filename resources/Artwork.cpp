#include "resources/Artwork.h"

#include "resources/BakedPictures.h"

namespace art {
namespace {

// Drawing the pictures took longer than making every control of the window;
// the build draws them once and the window only copies their pixels.
QPixmap PictureOf(const Picture& p) {
  if (const BakedPicture* b = FindBakedPicture(p)) {
    const QImage view(reinterpret_cast<const uchar*>(b->pixels), p.w, p.h, p.w * 4,
                      QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(view.copy());
  }
  return QPixmap::fromImage(DrawPicture(p));
}

}  // namespace

QPixmap GlyphPixmap(Glyph g, int w, int h) { return PictureOf({Picture::Kind::Glyph, g, w, h}); }
QPixmap GreekFlag(int w, int h) { return PictureOf({Picture::Kind::GreekFlag, Glyph::Prev, w, h}); }
QPixmap BritishFlag(int w, int h) { return PictureOf({Picture::Kind::BritishFlag, Glyph::Prev, w, h}); }
QPixmap TitlePicture(int w, int h) { return PictureOf({Picture::Kind::Title, Glyph::Prev, w, h}); }
QPixmap LinePicture(int w, int h) { return PictureOf({Picture::Kind::Line, Glyph::Prev, w, h}); }
QPixmap VelmoraPicture(int w, int h) { return PictureOf({Picture::Kind::Velmora, Glyph::Prev, w, h}); }

}  // namespace art
